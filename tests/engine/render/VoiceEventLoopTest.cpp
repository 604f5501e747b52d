#include "engine/render/VoiceEventLoop.h"
#include "support/MidiTestSupport.h"
#include "support/SoundEngineFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace tarvelo::dsp
{
namespace
{
using testing::RecordingVoiceBank;
constexpr double kRate = 48000.0;
constexpr int kMaxBlock = 512;
constexpr float kLevel = RecordingVoiceBank::kLevel;

// The event loop alone over the recording bank, whose voices each add a constant level into
// bus 0: the output is the sounding count x level x the loop's gains.
struct LoopRig
{
    LoopRig()
    {
        bank.reserve (4096);
        poly.prepare (kRate, kMaxBlock);
        mono.prepare (kRate, kMaxBlock);
        loop.prepare (kRate, kMaxBlock);
        loop.setVoices (&bank);
        loop.setPatch (&patch);
        loop.resetEngine (1, VoiceMode::poly);
    }

    // One block as the engine runs it: the block's patch update, the mode request, the render.
    void run (const std::vector<testing::Msg>& messages, int n, VoiceMode wanted = VoiceMode::poly)
    {
        auto midi = testing::makeBuffer (messages);
        std::fill (left.begin(), left.end(), 0.0f);
        std::fill (right.begin(), right.end(), 0.0f);
        loop.beginBlock (false);
        loop.updateVoicesAtControlPoint (0);
        loop.requestMode (wanted);
        VoiceBuses buses;
        buses.left[0] = left.data();
        buses.right[0] = right.data();
        loop.render (midi, buses, n);
    }

    [[nodiscard]] int startsOf (int note) const
    {
        int count = 0;
        for (const auto& s : bank.starts)
            count += s.note == note ? 1 : 0;
        return count;
    }

    PolyNoteInput poly;
    MonoNoteInput mono;
    VoiceEventLoop loop { poly, mono };
    RecordingVoiceBank bank;
    VoicePatch patch;
    std::vector<float> left = std::vector<float> (kMaxBlock), right = std::vector<float> (kMaxBlock);
};

double crossfadeCurve (int i, int length, bool fadingIn)
{
    const double angle = (i + 1) * 3.14159265358979323846 / (2.0 * length);
    return fadingIn ? std::sin (angle) * std::sin (angle) : std::cos (angle) * std::cos (angle);
}
} // namespace

TEST (VoiceEventLoop, TheVoiceSumFollowsTheVoiceCountGainSampleBySample)
{
    auto rig = std::make_unique<LoopRig>();
    rig->run ({ testing::noteOn (1, 60, 100), testing::noteOn (1, 64, 100) }, kMaxBlock); // the gain settles at 1/sqrt(2)
    rig->run ({ testing::noteOn (1, 67, 100, 100) }, kMaxBlock);

    const double two = 1.0 / std::sqrt (2.0), three = 1.0 / std::sqrt (3.0);
    for (int i = 0; i < kMaxBlock; ++i)
    {
        double expected = 2.0 * kLevel * two;
        if (i >= 100) // a third voice: 1/sqrt(2) moves to 1/sqrt(3) over 240 samples
            expected = 3.0 * kLevel * (i - 100 < 240 ? two + (three - two) * (i - 100 + 1) / 240.0 : three);
        ASSERT_NEAR (rig->left[static_cast<std::size_t> (i)], expected, 1e-5) << i;
    }
}

TEST (VoiceEventLoop, APolyToMonoSwitchFadesByTheSquaredCosineThenTheSquaredSine)
{
    auto rig = std::make_unique<LoopRig>();
    rig->run ({ testing::noteOn (1, 60, 100), testing::noteOn (1, 64, 100) }, kMaxBlock);
    rig->run ({ testing::noteOn (1, 72, 100, 10) }, kMaxBlock, VoiceMode::mono); // pressed during the fade-out

    const int n = rig->loop.crossfadeLength();
    ASSERT_EQ (n, 120);
    const double held = 2.0 * kLevel / std::sqrt (2.0);
    for (int i = 0; i < kMaxBlock; ++i)
    {
        double expected = kLevel; // the mono voice at full gain
        if (i < n)
            expected = held * crossfadeCurve (i, n, false);
        else if (i < 2 * n)
            expected = kLevel * crossfadeCurve (i - n, n, true);
        ASSERT_NEAR (rig->left[static_cast<std::size_t> (i)], expected, 1e-5) << i;
    }
    EXPECT_EQ (rig->left[static_cast<std::size_t> (n - 1)], 0.0f);
    EXPECT_EQ (rig->loop.currentMode(), VoiceMode::mono);
    EXPECT_EQ (rig->startsOf (72), 1);
}

TEST (VoiceEventLoop, EventsAtTheBlockEndGoOnlyToTheSwitchStartingThere)
{
    auto rig = std::make_unique<LoopRig>();
    rig->run ({}, 120, VoiceMode::mono); // fade-out over the whole block, mono from the midpoint
    ASSERT_EQ (rig->loop.switchState(), 2);
    rig->bank.starts.clear();
    // Toggled back during the fade-in: the second switch starts exactly at the block end.
    rig->run ({ testing::noteOn (1, 64, 100, 120) }, 120, VoiceMode::poly);
    ASSERT_EQ (rig->loop.switchState(), 1);
    EXPECT_EQ (rig->startsOf (64), 0); // the outgoing mono engine never plays it
    rig->run ({}, 120, VoiceMode::poly);
    EXPECT_EQ (rig->loop.currentMode(), VoiceMode::poly);
    EXPECT_EQ (rig->startsOf (64), 1); // recorded by the poly input, started at the midpoint
}

TEST (VoiceEventLoop, AMonoReleaseTakesThePendingPatchFirst)
{
    auto rig = std::make_unique<LoopRig>();
    rig->loop.resetEngine (1, VoiceMode::mono);
    rig->mono.setChannelRelease (1, 48000); // the release event comes long before its end
    rig->run ({ testing::noteOn (1, 60, 100) }, 256, VoiceMode::mono);
    rig->bank.sounding[0] = false; // the voice fell silent while its key is held
    rig->run ({}, 256, VoiceMode::mono);
    rig->patch.filter1Cutoff = 555.0;
    rig->run ({ testing::noteOff (1, 60, 10) }, 256, VoiceMode::mono);
    EXPECT_EQ (rig->bank.voicePatches[0].filter1Cutoff, 555.0);
}

TEST (VoiceEventLoop, TheBlockLoopHandsTheWholeBlockToTheNoteInput)
{
    // Outside the block the note input counts every event and keeps only what ends notes.
    auto rig = std::make_unique<LoopRig>();
    rig->run ({ testing::noteOn (1, 60, 100) }, 256);
    ASSERT_EQ (rig->poly.outOfOrderEvents(), 0u);
    rig->run ({ testing::noteOn (1, 62, 100, 300), testing::controller (1, 64, 127, 300), testing::noteOff (1, 60, 300) }, 256);
    EXPECT_EQ (rig->poly.outOfOrderEvents(), 3u);
    EXPECT_EQ (rig->startsOf (62), 0);
    EXPECT_FALSE (rig->bank.sounding[0]); // released at the block end
}
} // namespace tarvelo::dsp
