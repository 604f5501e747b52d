/*
 * Drives the lo-fi effect through its public calls: parameters go in first, prepare fixes the rate
 * and block size, and audio is then processed in place. Silence detection is measured by feeding
 * quiet blocks and counting samples until the effect reports it. The sound itself is judged by
 * exact comparison, either with the untouched input or with a separately built drift stage given
 * the same settings.
 */
#include "engine/effects/LofiEffect.h"

#include "support/RealtimeGuard.h"
#include "tests/engine/effects/EffectTestSignals.h"

#include <gtest/gtest.h>

#include <limits>

namespace tarvelo::dsp
{
namespace
{
using test::StereoBuffer;

constexpr double kRate = 48000.0;
constexpr std::size_t kBlock = 256;
constexpr std::size_t kSilenceLimit = 12000; // 0.25 s at 48 kHz

void prepareLofi (LofiEffect& lofi, const LofiParams& p)
{
    lofi.setParams (p);
    // gtest allows ASSERT only in void functions; a failure here leaves this helper, and the
    // calling test carries on.
    ASSERT_TRUE (lofi.prepare (kRate, kBlock));
}

// Blocks of silence until the effect reports silence.
std::size_t silentSamplesUntilSilent (LofiEffect& lofi)
{
    // Gives up after 187 blocks, about one second. The 0 returned then fails the lower bounds of
    // both callers.
    for (std::size_t done = kBlock; done <= 4 * kSilenceLimit; done += kBlock)
    {
        StereoBuffer quiet (kBlock);
        lofi.process (quiet.left.data(), quiet.right.data(), kBlock);
        if (lofi.isSilent())
            return done;
    }
    return 0;
}

TEST (LofiEffectTest, CountsAsSilentUntilItHearsSomething)
{
    LofiEffect lofi;
    EXPECT_TRUE (lofi.isSilent()) << "unprepared";
    prepareLofi (lofi, { 0.0f, 80.0f, 100.0f, 0.0f, 0.0f });
    EXPECT_TRUE (lofi.isSilent()) << "just prepared";

    StereoBuffer loud = test::noise (kBlock, 0.5f);
    lofi.process (loud.left.data(), loud.right.data(), kBlock);
    EXPECT_FALSE (lofi.isSilent());
    // Silence is checked once per block, so 12000 samples round up to 47 blocks, which is 12032.
    EXPECT_EQ (silentSamplesUntilSilent (lofi), (kSilenceLimit + kBlock - 1) / kBlock * kBlock);

    lofi.process (loud.left.data(), loud.right.data(), kBlock);
    EXPECT_FALSE (lofi.isSilent());
    lofi.reset();
    EXPECT_TRUE (lofi.isSilent()) << "reset";

    // A block at or below 1e-7 counts as quiet.
    lofi.process (loud.left.data(), loud.right.data(), kBlock);
    StereoBuffer whisper (kBlock, 1e-7f);
    // This makes 47 blocks again, so counting even one of them as loud would leave the effect not
    // silent at the end.
    for (std::size_t done = 0; done < kSilenceLimit; done += kBlock)
        lofi.process (whisper.left.data(), whisper.right.data(), kBlock);
    EXPECT_TRUE (lofi.isSilent());
}

TEST (LofiEffectTest, DriftedTailDiesIntoSilence)
{
    LofiEffect lofi;
    prepareLofi (lofi, { 100.0f, 15.0f, 100.0f, 100.0f, 100.0f });
    StereoBuffer loud = test::noise (kBlock, 0.8f);
    lofi.process (loud.left.data(), loud.right.data(), kBlock);
    const std::size_t samples = silentSamplesUntilSilent (lofi);
    EXPECT_GE (samples, kSilenceLimit);
    // The upper bound is 24000 samples: the 12000 quiet ones the flag needs, plus 12000 more in
    // which a 200 ms ring (9600 samples) must run out.
    EXPECT_LE (samples, kSilenceLimit + static_cast<std::size_t> (0.25 * kRate)) << "the 200 ms ring empties";
    EXPECT_DOUBLE_EQ (LofiEffect::tailSeconds(), 0.25);
}

TEST (LofiEffectTest, BlockLongerThanMaxBlockIsLeftUntouched)
{
    LofiEffect lofi;
    prepareLofi (lofi, { 80.0f, 50.0f, 100.0f, 0.0f, 60.0f });
    StereoBuffer b = test::noise (kBlock + 1, 1.0f);
    const StereoBuffer in = b;
    lofi.process (b.left.data(), b.right.data(), b.size());
    EXPECT_EQ (b.left, in.left);
    // The oversized block must not touch the silence state either, not just leave the audio alone.
    EXPECT_TRUE (lofi.isSilent()) << "nothing was heard";
}

TEST (LofiEffectTest, PassesInputUnchangedAtDriftAndColourZero)
{
    for (float mix : { 0.0f, 50.0f, 100.0f })
    {
        LofiEffect lofi;
        // Rate 40 and spread 70 stay nonzero to show that they have no effect without drift and
        // colour.
        prepareLofi (lofi, { 0.0f, 40.0f, mix, 70.0f, 0.0f });
        const StereoBuffer in = test::noise (4096, 1.5f);
        StereoBuffer out = in;
        test::processInBlocks (lofi, out, kBlock);
        EXPECT_EQ (out.left, in.left) << "mix " << mix;
        EXPECT_EQ (out.right, in.right) << "mix " << mix;
    }
}

TEST (LofiEffectTest, RunsItsStageOnTheLofiRateCurve)
{
    const LofiParams p { 60.0f, 50.0f, 100.0f, 50.0f, 20.0f };
    // Values are matched by position, so this line depends on the field order of DriftSettings.
    const DriftSettings s { p.driftPercent, p.ratePercent, p.mixPercent, p.spreadPercent, p.colorPercent };
    LofiEffect lofi;
    prepareLofi (lofi, p);

    DriftStage lofiCurve;
    lofiCurve.setLofiRateCurve (true);
    lofiCurve.setSettings (s);
    ASSERT_TRUE (lofiCurve.prepare (kRate, kBlock));
    DriftStage standardCurve;
    standardCurve.setSettings (s);
    ASSERT_TRUE (standardCurve.prepare (kRate, kBlock));

    const StereoBuffer in = test::noise (24000, 0.5f);
    StereoBuffer a = in, b = in, c = in;
    test::processInBlocks (lofi, a, kBlock);
    test::processInBlocks (lofiCurve, b, kBlock);
    test::processInBlocks (standardCurve, c, kBlock);
    EXPECT_EQ (a.left, b.left);
    EXPECT_EQ (a.right, b.right);
    // Without this check the equalities above would also hold if both curves were the same.
    EXPECT_NE (a.left, c.left);
}

TEST (LofiEffectTest, PrepareAndSettingsBounds)
{
    for (const test::PrepareCase& c : test::prepareCases (8000.0, 768000.0))
    {
        LofiEffect lofi;
        EXPECT_EQ (lofi.prepare (c.rate, c.maxBlock), c.ok) << c.rate;
    }

    LofiEffect lofi;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // NaN is replaced per field, giving 0 for drift but 100 for mix, while finite values go to the
    // nearest limit: 200 becomes 100 and -5 becomes 0.
    lofi.setParams ({ nan, 200.0f, nan, -5.0f, 101.0f });
    const LofiParams& p = lofi.getParams();
    EXPECT_EQ (p.driftPercent, 0.0f);
    EXPECT_EQ (p.ratePercent, 100.0f);
    EXPECT_EQ (p.mixPercent, 100.0f);
    EXPECT_EQ (p.spreadPercent, 0.0f);
    EXPECT_EQ (p.colorPercent, 100.0f);
}

TEST (LofiEffectTest, ProcessNeitherAllocatesNorLocks)
{
    LofiEffect lofi;
    prepareLofi (lofi, { 90.0f, 20.0f, 70.0f, 100.0f, 50.0f });
    StereoBuffer b = test::noise (kBlock * 8, 1.0f);
    // Created after the buffer and prepare, so that their allocations stay out of the counts.
    tarvelo::test::RealtimeGuard guard;
    test::processInBlocks (lofi, b, kBlock);
    lofi.reset();
    test::processInBlocks (lofi, b, kBlock);
    EXPECT_EQ (guard.counts().allocations, 0u);
    EXPECT_EQ (guard.counts().locks, 0u);
}
} // namespace
} // namespace tarvelo::dsp
