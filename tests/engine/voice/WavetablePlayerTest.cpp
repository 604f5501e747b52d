/*
 * Drives the wavetable player one sample at a time and compares its state and output with direct
 * reads of the bank or of a custom table. The frequency picks a band level and a blend with the
 * next one, the position picks two neighbouring frames, and a table change fades in over a fixed
 * number of samples. Setup order matters: a table chosen before the frequency is set sounds in
 * full at once, while one chosen afterwards fades in. The later tests cover malformed custom
 * tables, aliasing, and allocations or locks while rendering.
 */
#include "engine/voice/WavetablePlayer.h"

#include "engine/voice/CustomWavetableFixture.h"
#include "engine/voice/AliasProbe.h"
#include "engine/voice/WavetableBank.h"
#include "support/RealtimeGuard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace tarvelo::dsp
{
namespace
{
constexpr double kRate = 48000.0;

struct PreparedPlayer
{
    PreparedPlayer()
    {
        player.prepare (bank.get(), kRate);
    }

    std::vector<float> render (std::size_t n)
    {
        std::vector<float> out (n);
        for (auto& v : out)
            v = player.nextSample();
        return out;
    }

    // The player is handed a raw pointer, so the bank is declared first and is therefore destroyed
    // after it.
    std::shared_ptr<const WavetableBank> bank = builtInWavetableBank();
    WavetablePlayer player;
};
} // namespace

TEST (WavetablePlayerTest, LevelKeepsHarmonicsBelowTheBandEdge)
{
    struct Case
    {
        double hz;
        int level;
        float fraction;
    };
    // The level is the richest one whose top harmonic stays within 21600 Hz, and the fraction is
    // 21600 / top - 1, limited to 1. At 100 Hz, level 1 would reach 25600 Hz, so level 2 is used
    // with its top at 12800 Hz: 21600 / 12800 - 1 = 0.6875. At 11000 Hz two harmonics would reach
    // 22000 Hz, which leaves level 9, where there is no poorer level to blend with and the
    // fraction is 1.
    for (const auto& c : { Case { 100.0, 2, 0.6875f }, Case { 5000.0, 7, 0.08f }, Case { 10000.0, 8, 0.08f },
                           Case { 11000.0, 9, 1.0f }, Case { 21.0, 0, 1.0f }, Case { 0.0, 9, 1.0f } })
    {
        PreparedPlayer p;
        p.player.setFrequency (c.hz);
        EXPECT_EQ (p.player.getLevel(), c.level) << c.hz;
        EXPECT_NEAR (p.player.getLevelFraction(), c.fraction, 1e-5f) << c.hz;
    }
}

TEST (WavetablePlayerTest, FrequencyIsLimitedAndNonFiniteIsSilent)
{
    PreparedPlayer p;
    // The cap is 0.45 of the sample rate: 0.45 * 48000 = 21600.
    p.player.setFrequency (30000.0);
    EXPECT_DOUBLE_EQ (p.player.getFrequency(), 21600.0);
    p.player.setFrequency (NAN);
    EXPECT_EQ (p.player.getFrequency(), 0.0);
    // The sine is far from zero at phase 0.3, so the zero sample below comes from the rejected
    // frequency and not from a zero crossing.
    p.player.resetPhase (0.3);
    EXPECT_EQ (p.player.nextSample(), 0.0f);
    p.player.setFrequency (-5.0);
    EXPECT_EQ (p.player.getFrequency(), 0.0);

    WavetablePlayer withoutBank;
    withoutBank.prepare (nullptr, kRate);
    withoutBank.setFrequency (440.0);
    EXPECT_EQ (withoutBank.nextSample(), 0.0f);
}

TEST (WavetablePlayerTest, PositionSelectsTwoFrames)
{
    PreparedPlayer p;
    // Five frames make four steps: 0.3 * 4 = 1.2, which is frame 1 with 0.2 of frame 2. At 1.0
    // both indices stay on frame 4, so no sixth frame is read.
    p.player.setPosition (0.3f);
    EXPECT_EQ (p.player.getFrameA(), 1);
    EXPECT_EQ (p.player.getFrameB(), 2);
    EXPECT_NEAR (p.player.getFrameFraction(), 0.2f, 1e-6f);
    p.player.setPosition (1.0f);
    EXPECT_EQ (p.player.getFrameA(), 4);
    EXPECT_EQ (p.player.getFrameB(), 4);
    EXPECT_EQ (p.player.getFrameFraction(), 0.0f);
    p.player.setPosition (NAN);
    EXPECT_EQ (p.player.getFrameA(), 0);
}

TEST (WavetablePlayerTest, PlaysTheBankAtItsPhase)
{
    PreparedPlayer p;
    // Chosen ahead of the frequency, table 5 is heard in full from the first sample. With the
    // frequency set first, as in the fade test below, the expected value would not hold.
    p.player.selectTable (5);
    p.player.setPosition (0.5f);
    p.player.setFrequency (100.0);
    p.player.resetPhase (1.25);
    EXPECT_DOUBLE_EQ (p.player.getPhase(), 0.25);
    // Position 0.5 falls exactly on frame 2, which leaves just the blend of levels 2 and 3 for 100
    // Hz.
    const auto expected = 0.6875f * p.bank->readSample (5, 2, 2, 0.25) + 0.3125f * p.bank->readSample (5, 2, 3, 0.25);
    EXPECT_NEAR (p.player.nextSample(), expected, 1e-6f);
    EXPECT_NEAR (p.player.getPhase(), 0.25 + 100.0 / kRate, 1e-12);
}

TEST (WavetablePlayerTest, TableChangeFadesLinearlyOverFiveMilliseconds)
{
    PreparedPlayer p;
    p.player.setFrequency (440.0);
    EXPECT_EQ (p.player.getFadeLength(), 240u);
    p.player.selectTable (3);
    p.render (120);
    EXPECT_NEAR (p.player.getTableWeight (0), 0.5, 1e-9);
    EXPECT_NEAR (p.player.getTableWeight (3), 0.5, 1e-9);
    p.player.selectTable (3); // again during the fade: nothing changes
    // That makes 239 of 240 samples. Had the repeated call restarted the fade, the weight would be
    // 119 / 240.
    p.render (119);
    EXPECT_TRUE (p.player.isTableFading());
    EXPECT_NEAR (p.player.getTableWeight (3), 239.0 / 240.0, 1e-9);
    p.render (1);
    EXPECT_FALSE (p.player.isTableFading());
    EXPECT_EQ (p.player.getTableWeight (3), 1.0);
    EXPECT_EQ (p.player.getTableWeight (0), 0.0);
    p.player.selectTable (12);
    // The index names the new table at once, before any sample of its fade is rendered.
    EXPECT_EQ (p.player.getTableIndex(), 0);
}

TEST (WavetablePlayerTest, CustomTableCrossfadesFromTheBuiltInTable)
{
    const auto custom = fixture::makeCustomWavetable (2, [] (std::int64_t f, int k) { return f == 0 && k == 1 ? 0.5 : 0.0; });
    PreparedPlayer p;
    // The step is 1 / 2048 of a cycle. The bank's sine is the same at each level, so the level
    // blend does not disturb the comparison.
    p.player.setFrequency (kRate / 2048.0); // one table sample per output sample
    p.player.setCustomTable (custom.get(), true);
    const auto first = p.player.nextSample(); // the fade starts on the bank's sine
    EXPECT_NEAR (first, p.bank->readSample (0, 0, 0, 0.0), 1e-6f);
    // Together with the first sample this makes 240, the whole fade, so the next sample is the
    // custom table alone.
    p.render (239);
    // The phase has to be taken before nextSample, which moves it on.
    const auto phase = p.player.getPhase();
    const auto last = p.player.nextSample();
    EXPECT_NEAR (last, custom->sampleAt (0.0f, 0, phase), 1e-6f);

    p.player.setCustomTable (nullptr, false); // back to the bank at once
    const auto now = p.player.getPhase();
    EXPECT_NEAR (p.player.nextSample(), p.bank->readSample (0, 0, 0, now), 1e-6f);
}

TEST (WavetablePlayerTest, MalformedCustomTablePlaysTheBank)
{
    auto truncated = fixture::makeCustomWavetable (2, [] (std::int64_t, int k) { return k == 2 ? 1.0 : 0.0; });
    truncated->frameCount = 3; // claims a frame it does not hold
    PreparedPlayer p, plain;
    for (auto* q : { &p, &plain })
    {
        q->player.setFrequency (200.0);
        // Position 1 points at the last frame, the one the table claims but lacks, so a player
        // trusting frameCount would read past the data.
        q->player.setPosition (1.0f);
    }
    // Without a fade the custom table would be heard from the first sample, so any use of it shows
    // in the comparison.
    p.player.setCustomTable (truncated.get(), false);
    EXPECT_EQ (p.render (100), plain.render (100));
}

// Aliasing near the top of a wavetable's range, below the fundamental and anywhere off the
// harmonics: about -100 and -87 dB measured. Reading one level too rich (what an off-by-one
// level choice would do) or the full-band level fails both bounds by far.
TEST (WavetablePlayerTest, BandLevelsRejectAliasing)
{
    const auto readLevel = [] (const WavetableBank& bank, int level, double hz) {
        std::vector<float> tone (spectrum::kSpectrumSize);
        // The phase is worked out afresh from n, so no rounding error builds up over the tone.
        for (std::size_t n = 0; n < tone.size(); ++n)
            tone[n] = bank.readSample (2, 0, level, std::fmod (static_cast<double> (n) * hz / kRate, 1.0));
        return tone;
    };
    for (const auto hz : { 5000.0, 9500.0, 10700.0 })
    {
        PreparedPlayer p;
        p.player.selectTable (2); // saw to square
        p.player.resetPhase (0.0);
        p.player.setFrequency (hz);
        const auto tone = p.render (spectrum::kSpectrumSize);
        EXPECT_LT (spectrum::foldedBelowFundamentalDb (tone, hz, kRate), -70.0) << hz;
        EXPECT_LT (spectrum::inharmonicDb (tone, hz, kRate), -70.0) << hz;

        // Shows that the measurement can detect a wrong level. At 9500 Hz the player uses level 8;
        // level 7 keeps four harmonics, and the third, at 28500 Hz, folds to 19500 Hz, off the
        // harmonic series.
        const auto tooRich = readLevel (*p.bank, p.player.getLevel() - 1, hz);
        EXPECT_GT (spectrum::inharmonicDb (tooRich, hz, kRate), -70.0) << hz;
        const auto fullBand = readLevel (*p.bank, 0, hz);
        EXPECT_GT (spectrum::foldedBelowFundamentalDb (fullBand, hz, kRate), -70.0) << hz;
    }
}

TEST (WavetablePlayerTest, RenderingNeitherAllocatesNorLocks)
{
    const auto custom = fixture::makeCustomWavetable (4, [] (std::int64_t f, int k) { return 1.0 / (k + f); });
    PreparedPlayer p;
    p.player.setFrequency (330.0);
    // The guard comes after the fixture and the player, whose construction allocates. Each run of
    // 500 samples outlasts the 240-sample fade, so both fading and steady playback are covered.
    tarvelo::test::RealtimeGuard guard;
    p.player.selectTable (7);
    float sum = 0.0f;
    for (int i = 0; i < 500; ++i)
        sum += p.player.nextSample();
    p.player.setCustomTable (custom.get(), true);
    for (int i = 0; i < 500; ++i)
        sum += p.player.nextSample();
    EXPECT_EQ (guard.counts().allocations, 0u);
    EXPECT_EQ (guard.counts().locks, 0u);
    // A single NaN or infinity would stay in the sum to the end, so one check covers every sample.
    EXPECT_TRUE (std::isfinite (sum));
}
} // namespace tarvelo::dsp
