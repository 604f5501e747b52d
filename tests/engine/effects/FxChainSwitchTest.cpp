#include "engine/effects/FxChain.h"

#include "tests/engine/effects/FxChainTestSetup.h"

#include <gtest/gtest.h>

namespace tarvelo::dsp
{
namespace
{
using test::StereoBuffer;
using test::allOff;
using test::kBlock;
using test::kRate;
using test::kSwitchFade;
using test::prepareWith;
using test::run;

// Reverb on for a while, then off: wet to dry over 240 samples, then only the dry signal is
// heard while the reverb is fed silence. Its ring stays above its silence level for longer
// than its tail time plus 0.25 s, so the tail count ends the flush with a reset.
TEST (FxChainTest, ReverbSwitchOffFadesToDryThenFlushesToIdle)
{
    FxSettings s = allOff();
    s.reverbOn = 1;
    s.reverb.mixPercent = 50.0f;
    s.reverb.decaySeconds = 0.2f;
    s.reverb.predelayMs = 0.0f;
    FxChain chain;
    prepareWith (chain, s);
    StereoBuffer warm = test::noise (9600, 0.5f);
    test::processInBlocks (chain, warm, kBlock);

    s.reverbOn = 0;
    chain.setSettings (s);
    const StereoBuffer input = test::noise (kBlock, 0.5f, 7);
    StereoBuffer b = input;
    run (chain, b, 0, kBlock);
    EXPECT_NE (b.left[0], input.left[0]);
    EXPECT_NE (b.left[237], input.left[237]) << "still partly wet";
    for (std::size_t k = kSwitchFade - 1; k < kBlock; ++k)
        ASSERT_EQ (b.left[k], input.left[k]) << k;
    EXPECT_EQ (chain.effectSwitch (FxChain::kReverb).position, 0u);

    const auto& sw = chain.effectSwitch (FxChain::kReverb);
    std::size_t fed = 0;
    while (! sw.idle && fed < 2 * static_cast<std::size_t> (kRate))
    {
        StereoBuffer more = test::noise (kBlock, 0.5f, static_cast<std::uint32_t> (fed) + 11);
        const StereoBuffer dry = more;
        run (chain, more, 0, kBlock);
        ASSERT_EQ (more.left, dry.left) << "the tail is not heard";
        fed += kBlock;
    }
    EXPECT_TRUE (sw.idle);
    ReverbEffect alone; // the same reverb's tail
    alone.setParams (s.reverb);
    ASSERT_TRUE (alone.prepare (kRate, kBlock));
    const std::uint64_t tail = chain.tailSamples (alone.tailSeconds());
    EXPECT_EQ (sw.flushedSamples, (tail + kBlock - 1) / kBlock * kBlock);

    // Switched on again it starts from an empty tank, exactly like a fresh chain.
    FxChain fresh;
    prepareWith (fresh, s);
    s.reverbOn = 1;
    chain.setSettings (s);
    fresh.setSettings (s);
    StereoBuffer again = test::noise (4800, 0.5f, 3);
    StereoBuffer reference = again;
    test::processInBlocks (chain, again, kBlock);
    test::processInBlocks (fresh, reference, kBlock);
    for (std::size_t k = 0; k < again.size(); ++k)
        ASSERT_EQ (again.left[k], reference.left[k]) << k;
}

// Saturation's envelope outlives its 0.05 s tail, so the tail count decides: after the fade,
// trunc(0.3 x 48000) = 14400 samples of silence, then a reset.
TEST (FxChainTest, SaturationIsResetWhenItsTailTimeHasPassed)
{
    FxSettings s = allOff();
    s.satOn = 1;
    s.saturation.drivePercent = 100.0f;
    FxChain chain;
    prepareWith (chain, s);
    EXPECT_EQ (chain.tailSamples (SaturationEffect::tailSeconds()), 14400u);
    StereoBuffer loud = test::noise (kBlock, 1.0f);
    run (chain, loud, 0, kBlock);

    s.satOn = 0;
    chain.setSettings (s);
    StereoBuffer b (kBlock);
    run (chain, b, 0, kBlock); // the fade
    const auto& sw = chain.effectSwitch (FxChain::kSaturation);
    const std::size_t blocks = (14400 + kBlock - 1) / kBlock;
    for (std::size_t i = 0; i < blocks; ++i)
    {
        EXPECT_FALSE (sw.idle) << i;
        run (chain, b, 0, kBlock);
    }
    EXPECT_TRUE (sw.idle);
    EXPECT_EQ (sw.flushedSamples, blocks * kBlock);
}

TEST (FxChainTest, SwitchingOnDuringAFadeOutTurnsBackFromThePosition)
{
    FxSettings s = allOff();
    s.satOn = 1;
    FxChain chain;
    prepareWith (chain, s);
    const auto& sw = chain.effectSwitch (FxChain::kSaturation);
    EXPECT_EQ (sw.position, kSwitchFade);

    StereoBuffer b = test::noise (kBlock, 0.5f);
    s.satOn = 0;
    chain.setSettings (s);
    run (chain, b, 0, 100);
    EXPECT_EQ (sw.position, kSwitchFade - 100);
    s.satOn = 1;
    chain.setSettings (s);
    run (chain, b, 100, 50);
    EXPECT_EQ (sw.position, kSwitchFade - 50);
    EXPECT_FALSE (sw.idle);
    run (chain, b, 150, 100);
    EXPECT_EQ (sw.position, kSwitchFade);
}

// After each of these the next settings set the switches at once.
TEST (FxChainTest, PrepareReleaseAndRoutingResetSnapTheSwitches)
{
    struct Case
    {
        const char* name;
        void (*apply) (FxChain&);
    };
    const Case cases[] = {
        { "prepare", [] (FxChain& c) { ASSERT_TRUE (c.prepare (kRate, kBlock)); } },
        { "release", [] (FxChain& c) { c.release(); ASSERT_TRUE (c.prepare (kRate, kBlock)); } },
        { "routing reset", [] (FxChain& c) { c.resetForRouting(); } },
    };
    for (const auto& c : cases)
    {
        FxSettings s = allOff();
        s.reverbOn = 1;
        FxChain chain;
        prepareWith (chain, s);
        StereoBuffer b = test::noise (kBlock, 0.5f);
        run (chain, b, 0, kBlock);

        c.apply (chain);
        s.reverbOn = 0;
        s.lofiOn = 1;
        chain.setSettings (s);
        EXPECT_EQ (chain.effectSwitch (FxChain::kReverb).position, 0u) << c.name;
        EXPECT_TRUE (chain.effectSwitch (FxChain::kReverb).idle) << c.name;
        EXPECT_EQ (chain.effectSwitch (FxChain::kLofi).position, kSwitchFade) << c.name;

        s.lofiOn = 0;
        chain.setSettings (s);
        run (chain, b, 0, 10);
        EXPECT_EQ (chain.effectSwitch (FxChain::kLofi).position, kSwitchFade - 10) << c.name << ": fades again";
    }
}
} // namespace
} // namespace tarvelo::dsp
