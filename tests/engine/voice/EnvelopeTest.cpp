/*
 * Tests the envelope as a state machine that runs from Idle through Attack, Decay, Sustain and
 * Release back to Idle, moved on by nextSample or render. Stage lengths are counted in samples and
 * levels checked against closed formulas, exactly where the code promises exact end points. The
 * rest covers settings changed during a note, the calculators that predict lengths without
 * playing, and render against nextSample. Prepare comes before noteOn, since the sample rate fixes
 * the stage lengths.
 */
#include "engine/voice/Envelope.h"

#include "support/BitsOf.h"
#include "support/RealtimeGuard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace tarvelo::dsp
{
namespace
{
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// The curves default to 0, which makes linear stages; -1 and 1 are the strongest bends either way.
EnvelopeSettings makeSettings (float attack, float decay, float sustain, float release,
                               float attackCurve = 0.0f, float decayCurve = 0.0f, float releaseCurve = 0.0f)
{
    return { attack, decay, sustain, release, attackCurve, decayCurve, releaseCurve };
}

Envelope makeEnvelope (const EnvelopeSettings& settings, double rate)
{
    Envelope envelope (settings);
    envelope.prepare (rate);
    return envelope;
}

// Samples until the envelope leaves the given stage (the sample that leaves it counts).
std::uint64_t samplesIn (Envelope& envelope, EnvelopeStage stage, float* last = nullptr)
{
    std::uint64_t count = 0;
    // The cap ends the count for a stage that does not end by itself, such as Sustain. If the
    // envelope is in another stage already, the result is 0 and last is not written.
    while (envelope.getStage() == stage && count < 100'000'000u)
    {
        const float value = envelope.nextSample();
        if (last != nullptr)
            *last = value;
        ++count;
    }
    return count;
}

// An envelope that reached level 1 (sustain 1) and has just been released.
Envelope releasedFromFullLevel (float releaseSeconds)
{
    // With no decay time and no distance from 1 to the sustain level, the attack's last sample
    // leads straight to Sustain, so the release starts from exactly 1.
    auto envelope = makeEnvelope (makeSettings (0.0f, 0.0f, 1.0f, releaseSeconds), 48000.0);
    envelope.noteOn();
    samplesIn (envelope, EnvelopeStage::Attack);
    envelope.noteOff();
    return envelope;
}
} // namespace

TEST (Envelope, ConstructorsHoldTheTwoDefaultSets)
{
    const Envelope amp;
    EXPECT_FLOAT_EQ (amp.getSettings().decay, 0.02f);
    EXPECT_FLOAT_EQ (amp.getSettings().sustain, 0.7f);
    EXPECT_EQ (amp.getStage(), EnvelopeStage::Idle);

    const Envelope mod (kModEnvelopeDefaults);
    EXPECT_FLOAT_EQ (mod.getSettings().decay, 0.2f);
    EXPECT_FLOAT_EQ (mod.getSettings().sustain, 0.0f);
    EXPECT_FLOAT_EQ (mod.getSettings().release, 0.2f);
}

TEST (Envelope, AttackLengthsInSamplesAtSeveralRates)
{
    struct Case
    {
        double rate;
        float attack;
        float curve;
        std::uint64_t samples;
    };
    // The zero-time rows fit a floor of 1 + 4 |curve| milliseconds, ending above the exact length:
    // curve 0.5 gives 3 ms, 144 samples at 48 kHz, and 145 are expected; at 44.1 kHz the 44.1
    // samples of 1 ms become 45. A set time longer than the floor is used as it is, so 0.25 s at
    // 44.1 kHz gives 11025.
    const Case cases[] = {
        { 48000.0, 0.0f, 0.0f, 49 },     // 1 ms floor, one above a whole millisecond
        { 48000.0, 0.0f, 1.0f, 241 },    // curved: 5 ms per unit
        { 48000.0, 0.0f, -1.0f, 241 },
        { 48000.0, 0.0f, 0.5f, 145 },
        { 44100.0, 0.0f, 0.0f, 45 },
        { 44100.0, 0.0f, 1.0f, 221 },
        { 96000.0, 0.0f, 0.0f, 97 },
        { 8000.0, 0.0f, 0.0f, 9 },
        { 48000.0, 1.0f, 0.0f, 48000 },
        { 44100.0, 0.25f, 0.0f, 11025 },
        { 192000.0, 0.5f, 1.0f, 96000 }, // time beats the curve floor
        { std::numeric_limits<double>::quiet_NaN(), 0.0f, 0.0f, 49 }, // invalid rate: 48 kHz
        { -1.0, 0.0f, 0.0f, 49 },
    };
    for (const auto& c : cases)
    {
        auto envelope = makeEnvelope (makeSettings (c.attack, 0.1f, 0.5f, 0.1f, c.curve), c.rate);
        envelope.noteOn();
        float last = 0.0f;
        EXPECT_EQ (samplesIn (envelope, EnvelopeStage::Attack, &last), c.samples) << c.rate << " " << c.attack << " " << c.curve;
        // The last attack sample is the target itself, not a sum that comes close to it.
        EXPECT_EQ (last, 1.0f);
    }
}

TEST (Envelope, CurvedAttackFollowsTheCurveMap)
{
    auto envelope = makeEnvelope (makeSettings (0.01f, 0.1f, 0.5f, 0.1f, 1.0f), 48000.0);
    envelope.noteOn(); // 480 samples
    float value = 0.0f;
    for (int i = 0; i < 240; ++i)
        value = envelope.nextSample();
    EXPECT_NEAR (value, shapeEnvelopeCurve (0.5, 1.0f), 1e-7); // slow start: 1/6 at half time
}

TEST (Envelope, RetriggeredAttackIsShortenedByTheDistanceLeft)
{
    auto envelope = makeEnvelope (makeSettings (1.0f, 0.1f, 0.5f, 0.1f), 48000.0);
    envelope.noteOn();
    for (int i = 0; i < 36000; ++i)
        envelope.nextSample();
    ASSERT_NEAR (envelope.getLevel(), 0.75, 1e-12);
    // The new attack starts from the level held, 0.75, and keeps the slope: a quarter of the
    // distance takes a quarter of 48000 samples. Starting from 0 would click.
    envelope.noteOn();
    float last = 0.0f;
    EXPECT_EQ (samplesIn (envelope, EnvelopeStage::Attack, &last), 12000u);
    EXPECT_EQ (last, 1.0f);
    EXPECT_EQ (envelope.getLevel(), 1.0);
}

TEST (Envelope, DecayTakesItsFullTimeEvenWithoutDistance)
{
    // Sustain 1 leaves the decay nothing to travel, yet a set time of 0.1 s is still spent in
    // full, 4800 samples at level 1. Unlike the attack, it is not shortened by the distance.
    auto envelope = makeEnvelope (makeSettings (0.0f, 0.1f, 1.0f, 0.1f), 48000.0);
    envelope.noteOn();
    EXPECT_EQ (samplesIn (envelope, EnvelopeStage::Attack), 49u);
    std::uint64_t decay = 0;
    while (envelope.getStage() == EnvelopeStage::Decay)
    {
        EXPECT_EQ (envelope.nextSample(), 1.0f);
        ++decay;
    }
    EXPECT_EQ (decay, 4800u);
    EXPECT_EQ (envelope.getStage(), EnvelopeStage::Sustain);

    auto noDecay = makeEnvelope (makeSettings (0.0f, 0.0f, 1.0f, 0.1f), 48000.0);
    noDecay.noteOn();
    for (int i = 0; i < 49; ++i)
        noDecay.nextSample();
    EXPECT_EQ (noDecay.getStage(), EnvelopeStage::Sustain); // at the attack's last sample
}

TEST (Envelope, ReleaseFromSilenceAndNoteOffInIdle)
{
    auto instant = makeEnvelope (makeSettings (0.0f, 0.0f, 1.0f, 0.0f), 48000.0);
    instant.noteOff();
    EXPECT_EQ (instant.getStage(), EnvelopeStage::Idle);
    instant.noteOn();
    // The minimum length scales with the distance to travel, so silence with a zero release time
    // needs no samples at all.
    instant.noteOff(); // level still 0, no time: Idle in the same call
    EXPECT_EQ (instant.getStage(), EnvelopeStage::Idle);

    // A set release time is kept even from level 0: 0.5 s gives 24000 silent samples before Idle.
    auto timed = makeEnvelope (makeSettings (0.0f, 0.0f, 1.0f, 0.5f), 48000.0);
    timed.noteOn();
    timed.noteOff();
    ASSERT_EQ (timed.getStage(), EnvelopeStage::Release);
    std::uint64_t count = 0;
    while (timed.getStage() == EnvelopeStage::Release)
    {
        EXPECT_EQ (timed.nextSample(), 0.0f);
        ++count;
    }
    EXPECT_EQ (count, 24000u);
}

TEST (Envelope, SustainChangeGlidesLinearlyIn5Ms)
{
    auto envelope = makeEnvelope (makeSettings (0.0f, 0.0f, 0.7f, 0.1f), 48000.0);
    envelope.noteOn();
    samplesIn (envelope, EnvelopeStage::Attack);
    // The drop from 1 to 0.7 is 0.3 of the range, and 0.3 x 48 = 14.4 samples round up to 15.
    samplesIn (envelope, EnvelopeStage::Decay); // 15-sample distance floor
    ASSERT_EQ (envelope.getStage(), EnvelopeStage::Sustain);
    EXPECT_FLOAT_EQ (envelope.nextSample(), 0.7f);

    envelope.setSettings (makeSettings (0.0f, 0.0f, 0.2f, 0.1f));
    for (int i = 1; i <= 240; ++i)
    {
        const float value = envelope.nextSample();
        EXPECT_EQ (envelope.getStage(), EnvelopeStage::Sustain);
        // The glide takes 240 samples whatever the distance, so sample 120 is expected at 0.45.
        // The stage stays Sustain throughout.
        EXPECT_NEAR (value, 0.7 - 0.5 * i / 240.0, 1e-6) << i;
    }
    // The glide must end on the float setting itself, without leftover rounding, and hold it from
    // then on.
    EXPECT_EQ (envelope.getLevel(), static_cast<double> (0.2f));
    EXPECT_EQ (envelope.nextSample(), 0.2f);
}

TEST (Envelope, ReleaseRetimedWhileRunningContinuesWithoutAJump)
{
    auto envelope = releasedFromFullLevel (1.0f);
    for (int i = 0; i < 24000; ++i)
        envelope.nextSample();
    ASSERT_NEAR (envelope.getLevel(), 0.5, 1e-9);

    // A new release time keeps the fraction already done. Half of the release is left, so it takes
    // half of 480000 samples, and the level falls by 0.5 / 240000 in each.
    envelope.setSettings (makeSettings (0.0f, 0.0f, 1.0f, 10.0f));
    const float first = envelope.nextSample();
    EXPECT_NEAR (first, 0.5 - 0.5 / 240000.0, 1e-7);
    // 24000 samples before the change, the one read above and those still counted make 24000 +
    // 240000.
    EXPECT_EQ (24001u + samplesIn (envelope, EnvelopeStage::Release), 264000u);
    EXPECT_EQ (envelope.getLevel(), 0.0);
}

TEST (Envelope, ReleaseCurveChangeRestartsTheRelease)
{
    auto envelope = releasedFromFullLevel (0.1f);
    for (int i = 0; i < 2400; ++i)
        envelope.nextSample();
    const double level = envelope.getLevel();
    // A new curve cannot be joined halfway without a jump, so the release starts over from the
    // current level, about 0.5, with its whole 4800 samples.
    envelope.setSettings (makeSettings (0.0f, 0.0f, 1.0f, 0.1f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ (samplesIn (envelope, EnvelopeStage::Release), 4800u); // full time again, from the level held
    // Makes sure that the restart began at an audible level and not near the end of the release.
    EXPECT_GT (level, 0.4);
}

TEST (Envelope, CalculatorsGiveThePlannedLengths)
{
    const auto durations = envelopeStageDurations (makeSettings (0.0f, 0.0f, 1.0f, 0.0f), 48000.0);
    EXPECT_DOUBLE_EQ (durations.attack, 49.0 / 48000.0);
    EXPECT_DOUBLE_EQ (durations.decay, 0.0);
    EXPECT_DOUBLE_EQ (durations.release, 49.0 / 48000.0);

    // Here the release is planned from the sustain level 0.3, which scales its minimum length,
    // while the decay's set time of 0.5 s stands unscaled.
    const auto curved = envelopeStageDurations (makeSettings (0.0f, 0.5f, 0.3f, 0.0f, -1.0f, 0.0f, 1.0f), 44100.0);
    EXPECT_DOUBLE_EQ (curved.attack, 221.0 / 44100.0);
    EXPECT_DOUBLE_EQ (curved.decay, 22050.0 / 44100.0);
    EXPECT_DOUBLE_EQ (curved.release, 67.0 / 44100.0); // ceil(0.3 x 44.1 x 5)

    // This calculator plans from full level and ignores the sustain: with sustain 0.7 and no time
    // it gives 49 samples, where a distance of 0.7 would give 34. A rate of 0 is taken as 48 kHz.
    EXPECT_EQ (envelopeReleaseSamples (makeSettings (0.01f, 0.02f, 0.7f, 1.0f), 48000.0), 48000u);
    EXPECT_EQ (envelopeReleaseSamples (makeSettings (0.01f, 0.02f, 0.7f, 0.0f), 48000.0), 49u);
    EXPECT_EQ (envelopeReleaseSamples (makeSettings (0.01f, 0.02f, 0.7f, 0.0f, 0.0f, 0.0f, 1.0f), 48000.0), 241u);
    EXPECT_EQ (envelopeReleaseSamples (makeSettings (0.01f, 0.02f, 0.7f, 0.0f), 0.0), 49u);
    EXPECT_EQ (envelopeReleaseSamples (makeSettings (0.01f, 0.02f, 0.7f, 2.0f), 44100.0), 88200u);
}

TEST (Envelope, CalculatorsMatchAPlayingEnvelope)
{
    // Sustain is 1 in all three sets, so the played release starts from full level, as
    // envelopeReleaseSamples assumes. The first release, 0.7 ms, is shorter than the minimum, so
    // that path is compared as well.
    const EnvelopeSettings cases[] = {
        makeSettings (0.003f, 0.05f, 1.0f, 0.0007f, 0.3f, 0.0f, -0.6f),
        makeSettings (0.0f, 0.0f, 1.0f, 0.25f, 0.0f, 0.0f, 1.0f),
        makeSettings (0.02f, 0.1f, 1.0f, 0.0f, -1.0f, 0.5f, 0.2f),
    };
    for (const double rate : { 44100.0, 48000.0, 96000.0 })
        for (const auto& settings : cases)
        {
            auto envelope = makeEnvelope (settings, rate);
            envelope.noteOn();
            const auto attack = samplesIn (envelope, EnvelopeStage::Attack);
            samplesIn (envelope, EnvelopeStage::Decay);
            ASSERT_EQ (envelope.getLevel(), 1.0);
            envelope.noteOff();
            const auto release = samplesIn (envelope, EnvelopeStage::Release);
            EXPECT_EQ (release, envelopeReleaseSamples (settings, rate));
            EXPECT_DOUBLE_EQ (envelopeStageDurations (settings, rate).attack, attack / rate);
        }
}

TEST (Envelope, SettingsAreSanitised)
{
    // NaN becomes 0 and other values are clamped: times to at most 10 s and at least 0, sustain to
    // 0..1 and curves to -1..1.
    const auto s = sanitizeEnvelopeSettings (makeSettings (kNaN, 20.0f, -1.0f, -3.0f, 2.0f, kNaN, -7.0f));
    EXPECT_EQ (s.attack, 0.0f);
    EXPECT_EQ (s.decay, 10.0f);
    EXPECT_EQ (s.sustain, 0.0f);
    EXPECT_EQ (s.release, 0.0f);
    EXPECT_EQ (s.attackCurve, 1.0f);
    EXPECT_EQ (s.decayCurve, 0.0f);
    EXPECT_EQ (s.releaseCurve, -1.0f);

    Envelope envelope;
    // setSettings applies the same limits, so callers may pass raw values.
    envelope.setSettings (makeSettings (kNaN, 0.0f, 2.0f, 0.0f));
    EXPECT_EQ (envelope.getSettings().sustain, 1.0f);
}

TEST (Envelope, CurveMapValuesAndInverse)
{
    // Opposite curves undo each other and mirror about the middle: 0.5 maps to 1/6 under curve 1
    // and to 5/6 under curve -1.
    EXPECT_DOUBLE_EQ (shapeEnvelopeCurve (0.5, 1.0f), 0.5 / 3.0);
    EXPECT_DOUBLE_EQ (shapeEnvelopeCurve (0.5, -1.0f), 0.5 / 0.6);
    // A NaN position gives 0, a NaN curve leaves the position as it is, and positions above 1 stop
    // at 1.
    EXPECT_EQ (shapeEnvelopeCurve (std::numeric_limits<double>::quiet_NaN(), 1.0f), 0.0);
    EXPECT_EQ (shapeEnvelopeCurve (0.3, kNaN), 0.3);
    EXPECT_EQ (shapeEnvelopeCurve (1.7, 0.5f), 1.0);
    for (const float c : { 0.25f, 0.7f, 1.0f })
        for (const double x : { 0.1, 0.4, 0.9 })
            EXPECT_NEAR (shapeEnvelopeCurve (shapeEnvelopeCurve (x, c), -c), x, 1e-12);
}

// Each sample of a curved stage is start + (target - start) * the curve map at k / length, to the bit.
TEST (Envelope, CurvedStagesFollowTheCurveMapExactly)
{
    for (const float curve : { -1.0f, -0.35f, 0.6f, 1.0f })
    {
        SCOPED_TRACE (curve);
        // At 0.01 s and 48 kHz all three stages last 480 samples, longer than the minimum of even
        // the strongest curve.
        auto envelope = makeEnvelope (makeSettings (0.01f, 0.01f, 0.25f, 0.01f, curve, curve, curve), 48000.0);
        const auto expectStage = [&envelope, curve] (double start, double target) {
            constexpr int kLength = 480;
            for (int k = 1; k < kLength; ++k)
            {
                envelope.nextSample();
                // Multiplying by the reciprocal can differ in the last bit from dividing by the
                // length, and the comparison below is exact, so the form of this expression
                // matters.
                const double x = static_cast<double> (k) * (1.0 / kLength);
                ASSERT_EQ (envelope.getLevel(), start + (target - start) * shapeEnvelopeCurve (x, curve)) << k;
            }
            // The last sample is checked apart because it is set to the target rather than
            // computed from the curve.
            envelope.nextSample();
            ASSERT_EQ (envelope.getLevel(), target);
        };
        // The calls depend on this order: each one uses up exactly 480 samples and leaves the
        // envelope at the start level of the next. The note-off comes right after the decay, so
        // the release starts at 0.25.
        envelope.noteOn();
        expectStage (0.0, 1.0);
        expectStage (1.0, 0.25);
        envelope.noteOff();
        expectStage (0.25, 0.0);
        EXPECT_FALSE (envelope.isActive());
    }
}

// render takes nextSample's values and leaves its state, bit for bit, over runs of several lengths:
// linear and curved stages either way, a curve and a linear release that drop the level below the
// flush level, a retimed release and a sustain glide, with and without stopping at idle.
TEST (Envelope, RenderTakesTheSamplesOfNextSample)
{
    struct Case
    {
        const char* name;
        EnvelopeSettings settings;
    };
    const Case cases[] {
        { "linear", makeSettings (0.004f, 0.006f, 0.5f, 0.003f) },
        { "curved", makeSettings (0.004f, 0.006f, 0.5f, 0.003f, 0.7f, -0.45f, 1.0f) },
        { "release below the flush level", makeSettings (0.001f, 0.0f, 1e-14f, 0.002f, -1.0f, 1.0f, -1.0f) },
        { "linear release below the flush level", makeSettings (0.001f, 0.0f, 1e-14f, 0.001f) },
        { "one-sample stages", makeSettings (0.0f, 0.0f, 0.3f, 0.0f, 0.5f, 0.5f, 0.5f) },
    };
    for (const auto& c : cases)
        for (const std::size_t run : { 1u, 7u, 64u, 200u })
            for (const bool untilIdle : { false, true })
            {
                SCOPED_TRACE (testing::Message() << c.name << ", runs of " << run << (untilIdle ? ", until idle" : ""));
                auto stepped = makeEnvelope (c.settings, 48000.0);
                auto rendered = stepped;
                // Applies a change to both envelopes before the next run, so that they can differ
                // only in how they are stepped.
                const auto both = [&] (auto&& change) {
                    change (stepped);
                    change (rendered);
                };
                std::vector<float> out (run);
                for (int s = 0; s < 1600;)
                {
                    if (s == 0)
                        both ([] (Envelope& e) { e.noteOn(); });
                    // The window is one run wide, so full-length runs hit it once, whatever their
                    // length. Runs of 200 start at 600 for this change and at 800 for both the
                    // note-off and the longer release.
                    if (s >= 500 && s < 500 + static_cast<int> (run))
                        both ([&c] (Envelope& e) { auto lower = c.settings; lower.sustain *= 0.5f; e.setSettings (lower); });
                    if (s >= 700 && s < 700 + static_cast<int> (run))
                        both ([] (Envelope& e) { e.noteOff(); });
                    if (s >= 760 && s < 760 + static_cast<int> (run))
                        both ([&c] (Envelope& e) { auto longer = c.settings; longer.sustain *= 0.5f; longer.release = 0.02f; e.setSettings (longer); });
                    const auto taken = rendered.render (out.data(), run, untilIdle);
                    // At least one sample must come back even from an idle envelope, or s would
                    // stop advancing and the loop would not end.
                    ASSERT_GE (taken, 1u);
                    ASSERT_LE (taken, run);
                    // The reference steps only as many samples as render took, which keeps the two
                    // in line after a short run.
                    for (std::size_t t = 0; t < taken; ++t)
                        ASSERT_EQ (test::bitsOf (out[t]), test::bitsOf (stepped.nextSample())) << s + static_cast<int> (t);
                    ASSERT_EQ (test::bitsOf (rendered.getLevel()), test::bitsOf (stepped.getLevel())) << s;
                    ASSERT_EQ (rendered.getStage(), stepped.getStage()) << s;
                    ASSERT_EQ (rendered.samplesUntilIdle(), stepped.samplesUntilIdle()) << s;
                    // Reaching Idle is the only reason for a run to come back short.
                    if (untilIdle && taken < run)
                        ASSERT_FALSE (rendered.isActive()) << s;
                    s += static_cast<int> (taken);
                }
            }
}

// samplesUntilIdle counts the release to its end, through sustain 0 and 1, a sustain glide and a
// retimed release, and is unbounded before the release.
TEST (Envelope, IdleCountEndsWithTheRelease)
{
    for (const float sustain : { 0.0f, 1.0f })
    {
        SCOPED_TRACE (sustain);
        auto envelope = makeEnvelope (makeSettings (0.003f, 0.004f, sustain, 0.005f, 0.5f, -0.5f, 0.0f), 48000.0);
        EXPECT_EQ (envelope.samplesUntilIdle(), 0u);
        const auto advance = [&envelope] (std::size_t samples) {
            for (std::size_t i = 0; i < samples; ++i)
                envelope.nextSample();
        };
        envelope.noteOn();
        // Before the note-off the end is unknown, and the largest 32-bit value stands for that.
        EXPECT_EQ (envelope.samplesUntilIdle(), std::numeric_limits<std::uint32_t>::max());
        // 1000 samples outlast the attack and decay, so the new sustain below starts a glide, and
        // the 300 after it outlast its 240.
        advance (1000);
        envelope.setSettings (makeSettings (0.003f, 0.004f, 0.5f, 0.005f, 0.5f, -0.5f, 0.0f));
        advance (300);
        envelope.noteOff();
        advance (100);
        envelope.setSettings (makeSettings (0.003f, 0.004f, 0.5f, 0.02f, 0.5f, -0.5f, 0.0f));
        // The release was 240 samples long with 100 done; stretched to 960 it has 7/12 left, about
        // 560 samples.
        const auto left = envelope.samplesUntilIdle();
        ASSERT_GT (left, 1u);
        // Stopping one sample early catches a count that is off by one in either direction.
        advance (left - 1);
        EXPECT_TRUE (envelope.isActive());
        advance (1);
        EXPECT_FALSE (envelope.isActive());
    }
}

TEST (Envelope, ResetAndPrepareReturnToIdle)
{
    auto envelope = makeEnvelope (makeSettings (0.1f, 0.1f, 0.5f, 0.1f), 48000.0);
    envelope.noteOn();
    envelope.nextSample();
    envelope.reset();
    EXPECT_EQ (envelope.getStage(), EnvelopeStage::Idle);
    EXPECT_EQ (envelope.getLevel(), 0.0);
    EXPECT_EQ (envelope.nextSample(), 0.0f);
    // Reset clears the playing state but keeps the settings.
    EXPECT_FLOAT_EQ (envelope.getSettings().attack, 0.1f);
}

TEST (Envelope, PlayingAllocatesAndLocksNothing)
{
    auto envelope = makeEnvelope (makeSettings (0.01f, 0.02f, 0.5f, 0.05f, 0.4f, -0.3f, 0.8f), 48000.0);
    // Created after the envelope, so that only playing is counted and not the setup.
    test::RealtimeGuard guard;
    envelope.noteOn();
    for (int i = 0; i < 4000; ++i)
    {
        envelope.nextSample();
        // Attack and decay take 480 + 960 samples, so at 1500 the new sustain starts a glide. The
        // change at 2500 falls within the release and retimes it, which puts both kinds of live
        // change under the guard.
        if (i == 1500)
            envelope.setSettings (makeSettings (0.01f, 0.02f, 0.3f, 0.5f, 0.4f, -0.3f, 0.8f));
        if (i == 2000)
            envelope.noteOff();
        if (i == 2500)
            envelope.setSettings (makeSettings (0.01f, 0.02f, 0.3f, 0.1f, 0.4f, -0.3f, 0.8f));
    }
    EXPECT_EQ (guard.counts().allocations, 0u);
    EXPECT_EQ (guard.counts().locks, 0u);
}
} // namespace tarvelo::dsp
