#include "support/PlayingEngineRig.h"

#include "engine/voice/CustomWavetableFixture.h"
#include "engine/voice/oneshot/Sample.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

// What prepare takes ahead of the first block (the published phrase, the parameters, the idle
// tables) leaves the engine rendering exactly what it renders when the first block takes it.
namespace tarvelo::dsp
{
namespace
{
constexpr double kRate = 48000.0;
constexpr int kBlock = 256;
constexpr int kBlocks = 120;
constexpr std::uint64_t kOneNoteSeed = 5;

// An engine over its own inputs, a real One Note engine and bundle exchanges the test publishes to.
struct Rig : testing::PlayingEngineRig
{
    Rig() : PlayingEngineRig (kOneNoteSeed) {}

    void prepare() { PlayingEngineRig::prepare (kRate, kBlock); }
};

std::shared_ptr<oneshot::Sample> makeSample()
{
    auto audio = std::make_shared<oneshot::AudioData>();
    for (int n = 0; n < 24000; ++n)
    {
        audio->left.push_back (static_cast<float> (0.5 * std::sin (0.03 * n)));
        audio->right.push_back (static_cast<float> (0.4 * std::sin (0.021 * n)));
    }
    auto sample = std::make_shared<oneshot::Sample>();
    sample->audio = audio;
    sample->rate = kRate;
    return sample;
}

using Step = std::function<void (Rig&)>;

// Before a block: the rig, the block index and whether it is the second rig.
using Between = std::function<void (Rig&, int, bool)>;

// Two rigs, each set up by its own steps around prepare, play the same key presses; true when
// every block has the same bits.
bool playAlike (const Step& setUpA, const Step& setUpB, std::string& where, const Between& between = {})
{
    Rig a, b;
    setUpA (a);
    setUpB (b);
    juce::AudioBuffer<float> outA (2, kBlock), outB (2, kBlock);
    for (int block = 0; block < kBlocks; ++block)
    {
        if (between)
        {
            between (a, block, false);
            between (b, block, true);
        }
        juce::MidiBuffer midiA, midiB;
        for (auto* midi : { &midiA, &midiB })
        {
            if (block == 0)
                midi->addEvent (juce::MidiMessage::noteOn (1, 60, 0.8f), 17);
            if (block == kBlocks / 2)
                midi->addEvent (juce::MidiMessage::noteOn (1, 64, 0.7f), 3);
        }
        a.engine->process (outA.getArrayOfWritePointers(), 2, kBlock, midiA, {});
        b.engine->process (outB.getArrayOfWritePointers(), 2, kBlock, midiB, {});
        for (int c = 0; c < 2; ++c)
            if (std::memcmp (outA.getReadPointer (c), outB.getReadPointer (c), sizeof (float) * kBlock) != 0)
            {
                where = "block " + std::to_string (block) + ", channel " + std::to_string (c);
                return false;
            }
    }
    return true;
}

float peakOf (Rig& rig)
{
    juce::AudioBuffer<float> out (2, kBlock);
    float peak = 0.0f;
    for (int block = 0; block < 40; ++block)
    {
        juce::MidiBuffer midi;
        if (block == 0)
            midi.addEvent (juce::MidiMessage::noteOn (1, 60, 0.8f), 0);
        rig.engine->process (out.getArrayOfWritePointers(), 2, kBlock, midi, {});
        peak = std::max (peak, out.getMagnitude (0, kBlock));
    }
    return peak;
}
} // namespace

// The phrase taken in prepare plays as the one the first block takes; a phrase published after
// prepare replaces it at once; a reset keeps the taken copy and starts it again as new.
TEST (SoundEngineFirstBlock, APhrasePublishedBeforeOrAfterPrepareRendersTheSameBits)
{
    const Step enableThenPrepare = [] (Rig& r) { r.oneNote.setEnabled (true); r.prepare(); };
    const Step prepareThenEnable = [] (Rig& r) { r.prepare(); r.oneNote.setEnabled (true); };
    const Step moodAfterPrepare = [] (Rig& r) { r.oneNote.setEnabled (true); r.prepare(); r.oneNote.setMood (3); };
    const Step moodBeforePrepare = [] (Rig& r) { r.oneNote.setEnabled (true); r.oneNote.setMood (3); r.prepare(); };
    const Step enableOffAfterPrepare = [] (Rig& r) { r.oneNote.setEnabled (true); r.prepare(); r.oneNote.setEnabled (false); };
    const Step neverEnabled = [] (Rig& r) { r.prepare(); };
    struct Case
    {
        const char* name;
        const Step* a;
        const Step* b;
    };
    const Case cases[] { { "enabled before / after prepare", &enableThenPrepare, &prepareThenEnable },
                         { "new phrase after / before prepare", &moodAfterPrepare, &moodBeforePrepare },
                         { "switched off after prepare / never on", &enableOffAfterPrepare, &neverEnabled } };
    for (const auto& c : cases)
    {
        std::string where;
        EXPECT_TRUE (playAlike (*c.a, *c.b, where)) << c.name << ": " << where;
    }

    Rig phrase;
    enableThenPrepare (phrase);
    Rig plain;
    neverEnabled (plain);
    EXPECT_NE (peakOf (phrase), peakOf (plain)) << "the phrase plays from the first block";
}

// Custom wavetables and one-shots published before prepare are taken in prepare; the voices
// play them as those published after prepare, which the first block takes.
TEST (SoundEngineFirstBlock, BundlesPublishedBeforeOrAfterPrepareRenderTheSameBits)
{
    const auto table = fixture::makeCustomWavetable (2, [] (std::int64_t f, int k) { return k <= 3 + 4 * f ? 0.4 / k : 0.0; });
    const auto sample = makeSample();
    const auto publish = [&] (Rig& r)
    {
        BundleLanes tables, samples;
        tables.lanes[0].wavetable = table.get();
        samples.lanes[1].head = sample.get();
        r.wavetables.published = tables;
        r.oneShots.published = samples;
    };
    const auto patch = [] (Rig& r)
    {
        r.inputs.set ("osc1.mode", 1.0f);
        r.inputs.set ("osc2.oneshot.enabled", 1.0f);
    };
    const Step before = [&] (Rig& r) { patch (r); publish (r); r.prepare(); };
    const Step after = [&] (Rig& r) { patch (r); r.prepare(); publish (r); };
    const Step none = [&] (Rig& r) { patch (r); r.prepare(); };
    std::string where;
    EXPECT_TRUE (playAlike (before, after, where)) << where;
    EXPECT_FALSE (playAlike (before, none, where)) << "the bundles sound";
}

// A reset keeps the taken copy and starts it again as new, as if it took the same phrase anew
// (republished: the next block copies it).
TEST (SoundEngineFirstBlock, AResetRequestStartsTheTakenPhraseAsAFreshCopyDoes)
{
    const Step enableThenPrepare = [] (Rig& r) { r.oneNote.setEnabled (true); r.prepare(); };
    const Step republished = [] (Rig& r)
    {
        r.oneNote.setEnabled (true);
        r.prepare();
        r.oneNote.restorePerformanceSnapshot (r.oneNote.getPerformanceSnapshotJson());
    };
    std::string where;
    EXPECT_TRUE (playAlike (enableThenPrepare, republished, where)) << "after prepare: " << where;

    const Between resetAt30 = [] (Rig& r, int block, bool republish)
    {
        if (block != 30)
            return;
        r.inputs.resetRequest.store (0);
        if (republish)
            r.oneNote.restorePerformanceSnapshot (r.oneNote.getPerformanceSnapshotJson());
    };
    EXPECT_TRUE (playAlike (enableThenPrepare, enableThenPrepare, where, resetAt30)) << "after a reset: " << where;
}
} // namespace tarvelo::dsp
