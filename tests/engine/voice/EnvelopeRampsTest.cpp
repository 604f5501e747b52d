#include "engine/voice/EnvelopeRamps.h"

#include "support/BitsOf.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace tarvelo::dsp
{
namespace
{
constexpr double kRate = 48000.0;

struct Case
{
    const char* name;
    EnvelopeSettings settings;
    int releaseAt; // samples after the note-on, -1 for never
    int retimeAt = -1; // a longer release from here, -1 for none
};

// Linear and curved stages of several lengths, a retimed release, a release that falls below the
// flush level, a sustain glide, one-sample stages and an envelope left idle.
const std::array<Case, 7> kCases { {
    { "linear attack and decay", { 0.004f, 0.006f, 0.5f, 0.003f }, 900, 940 },
    { "slow linear attack", { 0.03f, 0.2f, 0.3f, 0.05f }, -1 },
    { "curved stages", { 0.004f, 0.006f, 0.5f, 0.003f, 0.7f, -0.45f, 1.0f }, 600 },
    { "release below the flush level", { 0.001f, 0.0f, 1e-14f, 0.002f }, 200 },
    { "sustain glide", { 0.0f, 0.0f, 0.7f, 0.01f }, 1000 },
    { "one-sample stages", { 0.0f, 0.0f, 0.3f, 0.0f }, 100 },
    { "idle", { 0.004f, 0.006f, 0.5f, 0.003f }, 0 },
} };

std::vector<Envelope> startedEnvelopes()
{
    std::vector<Envelope> envelopes;
    for (const auto& c : kCases)
    {
        Envelope e (c.settings);
        e.prepare (kRate);
        if (c.releaseAt != 0)
            e.noteOn();
        envelopes.push_back (e);
    }
    return envelopes;
}

void expectSameEnvelope (const Envelope& a, const Envelope& b, const char* name, int sample)
{
    EXPECT_EQ (test::bitsOf (a.getLevel()), test::bitsOf (b.getLevel())) << name << " at " << sample;
    EXPECT_EQ (a.getStage(), b.getStage()) << name << " at " << sample;
    EXPECT_EQ (a.samplesUntilIdle(), b.samplesUntilIdle()) << name << " at " << sample;
}

// The envelopes' events within a run of k samples from sample s, at its start: a lower sustain,
// the note-off and a longer release.
void changeAt (std::vector<Envelope>& envelopes, int s, std::size_t k)
{
    for (std::size_t i = 0; i < envelopes.size(); ++i)
    {
        const auto& c = kCases[i];
        const auto within = [s, k] (int at) { return at >= s && at < s + static_cast<int> (k); };
        if (c.releaseAt > 0 && within (c.releaseAt))
            envelopes[i].noteOff();
        auto changed = c.settings;
        changed.sustain *= 0.5f;
        if (within (500))
            envelopes[i].setSettings (changed);
        changed.release *= 3.0f;
        if (c.retimeAt > 0 && within (c.retimeAt))
            envelopes[i].setSettings (changed);
    }
}
} // namespace

// Stepped together, every envelope the group takes gives render's samples and ends as render
// leaves it; the ones it refuses are rendered alone, as the voice does.
TEST (EnvelopeRamps, TakenEnvelopesStepAsRenderDoes)
{
    for (const std::size_t k : { 1u, 7u, 64u })
    {
        SCOPED_TRACE (testing::Message() << "runs of " << k);
        auto grouped = startedEnvelopes();
        auto alone = grouped;
        std::vector<std::vector<float>> out (grouped.size(), std::vector<float> (k)), expected = out;
        int taken = 0;
        for (int s = 0; s < 2400; s += static_cast<int> (k))
        {
            changeAt (grouped, s, k);
            changeAt (alone, s, k);
            EnvelopeRamps ramps;
            std::vector<bool> inGroup (grouped.size());
            for (std::size_t i = 0; i < grouped.size(); ++i)
            {
                inGroup[i] = ramps.add (grouped[i], out[i].data(), k);
                taken += inGroup[i] ? 1 : 0;
            }
            ramps.run (k);
            ramps.commit (k);
            for (std::size_t i = 0; i < grouped.size(); ++i)
            {
                if (! inGroup[i])
                    ASSERT_EQ (grouped[i].render (out[i].data(), k, false), k);
                ASSERT_EQ (alone[i].render (expected[i].data(), k, false), k);
                for (std::size_t t = 0; t < k; ++t)
                    ASSERT_EQ (test::bitsOf (out[i][t]), test::bitsOf (expected[i][t])) << kCases[i].name << " at " << s + static_cast<int> (t);
                expectSameEnvelope (grouped[i], alone[i], kCases[i].name, s);
            }
        }
        EXPECT_GT (taken, 0);
    }
}

// A group refuses what render must step itself: curved stages, a stage that ends within the run,
// a held level, a run of no samples, and more envelopes than it holds.
TEST (EnvelopeRamps, RefusesWhatItCannotStepThrough)
{
    const auto started = [] (const EnvelopeSettings& settings) {
        Envelope e (settings);
        e.prepare (kRate);
        e.noteOn();
        return e;
    };
    float out[64] {};
    auto linear = started ({ 0.004f, 0.006f, 0.5f, 0.003f }); // a 192-sample attack
    auto curved = started ({ 0.004f, 0.006f, 0.5f, 0.003f, 0.5f, 0.0f, 0.0f });
    Envelope idle;
    idle.prepare (kRate);
    EnvelopeRamps ramps;
    EXPECT_FALSE (ramps.add (curved, out, 8));
    EXPECT_FALSE (ramps.add (idle, out, 8));
    EXPECT_FALSE (ramps.add (linear, out, 0));
    EXPECT_FALSE (ramps.add (linear, out, 192)); // its last step ends the attack
    EXPECT_TRUE (ramps.add (linear, out, 191));

    EnvelopeRamps full;
    std::array<Envelope, EnvelopeRamps::kMaxRamps + 1> many;
    many.fill (linear);
    for (std::size_t i = 0; i < EnvelopeRamps::kMaxRamps; ++i)
        EXPECT_TRUE (full.add (many[i], out, 8));
    EXPECT_FALSE (full.add (many.back(), out, 8));
}

// Until commit the envelopes stay as they were: a voice that refuses the samples keeps them.
TEST (EnvelopeRamps, RunLeavesTheEnvelopesUntilCommit)
{
    auto envelopes = startedEnvelopes();
    const auto before = envelopes;
    std::vector<std::vector<float>> out (envelopes.size(), std::vector<float> (16));
    EnvelopeRamps ramps;
    for (std::size_t i = 0; i < envelopes.size(); ++i)
        ramps.add (envelopes[i], out[i].data(), 16);
    ramps.run (16);
    for (std::size_t i = 0; i < envelopes.size(); ++i)
        expectSameEnvelope (envelopes[i], before[i], kCases[i].name, 0);
}
} // namespace tarvelo::dsp
