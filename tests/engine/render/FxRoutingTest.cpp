/*
 * Checks how FxRouting groups three oscillators into effect buses by their switch masks, and how
 * it changes the grouping during playback. resetRouting and applyFxRouting switch at once, while
 * beginBlock first starts a fade out and applies the new masks at a later block, once mixFxBuses
 * has brought the gain to zero.
 */
#include "engine/render/FxRouting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace tarvelo::dsp
{
namespace
{
constexpr std::uint8_t kAll = 31;
constexpr std::uint8_t kNoReverb = 31 & ~2;
} // namespace

TEST (FxRouting, OscillatorsWithTheSameSwitchesShareABus)
{
    struct Case { std::array<std::uint8_t, 3> masks; std::uint64_t buses; std::array<std::uint8_t, 3> busOf; };
    // Buses are numbered in order of first appearance: in { 1, kNoReverb, kNoReverb } mask 1 gets
    // bus 0 and the other two share bus 1.
    const Case cases[] { { { kAll, kAll, kAll }, 1, { 0, 0, 0 } },
                         { { kAll, kNoReverb, kAll }, 2, { 0, 1, 0 } },
                         { { kAll, kAll, kNoReverb }, 2, { 0, 0, 1 } },
                         { { kAll, kNoReverb, 1 }, 3, { 0, 1, 2 } },
                         { { 1, kNoReverb, kNoReverb }, 2, { 0, 1, 1 } } };
    FxRouting routing;
    ASSERT_TRUE (routing.prepare (48000.0, 256));
    for (const auto& c : cases)
    {
        routing.resetRouting (c.masks);
        EXPECT_EQ (routing.routing().busCount, c.buses);
        EXPECT_EQ (routing.routing().oscillatorBus, c.busOf);
    }
}

TEST (FxRouting, ChainsOfExtraBusesRunChainZerosOrder)
{
    FxRouting routing;
    ASSERT_TRUE (routing.prepare (48000.0, 256));
    routing.applyRackOrderToChains (packRackOrder ({ 0, 1, 2, 3, 4 }));
    // A different order on chain 1 shows that opening its bus copies chain 0's order over it.
    routing.chain (1).setRackOrder ({ 4, 3, 2, 1, 0 });
    routing.applyFxRouting ({ kAll, kNoReverb, 1 });
    EXPECT_EQ (routing.chain (1).storedRackOrder(), routing.chain (0).storedRackOrder());
    EXPECT_EQ (routing.chain (2).storedRackOrder(), routing.chain (0).storedRackOrder());
}

TEST (FxRouting, AChangeFadesOutAppliesAtTheNextBlockAndFadesBackIn)
{
    FxRouting routing;
    ASSERT_TRUE (routing.prepare (48000.0, 512));
    routing.resetRouting ({ kAll, kAll, kAll });
    const int fade = 240; // round (0.005 x 48000)
    std::vector<float> left (512, 1.0f), right (512, 1.0f);
    const std::array<std::uint8_t, 3> changed { kAll, kNoReverb, kAll };

    EXPECT_FALSE (routing.beginBlock (changed, 512));
    EXPECT_EQ (routing.fadeState(), FxRouting::FadeState::fadingOut);
    EXPECT_EQ (routing.routing().busCount, 1u);
    std::fill (left.begin(), left.end(), 1.0f);
    // 512 samples outlast the fade of 240, so the gain is zero by the end and the next beginBlock
    // can apply the change.
    routing.mixFxBuses (left.data(), right.data(), 512);
    EXPECT_EQ (routing.fadeGain(), 0.0f);
    EXPECT_EQ (left[511], 0.0f);

    EXPECT_TRUE (routing.beginBlock (changed, 512));
    EXPECT_EQ (routing.routing().busCount, 2u);
    EXPECT_EQ (routing.fadeState(), FxRouting::FadeState::fadingIn);
    std::fill (left.begin(), left.end(), 0.0f);
    std::fill (right.begin(), right.end(), 0.0f);
    // 120 of 240 steps bring the gain to 0.5. The change back must go on from there, to 0.5 -
    // 1/240 after one sample, instead of jumping to 1 first.
    routing.mixFxBuses (left.data(), right.data(), fade / 2);
    EXPECT_EQ (routing.fadeState(), FxRouting::FadeState::fadingIn);

    // A change while fading in fades out again from the current gain.
    const float gainNow = routing.fadeGain();
    EXPECT_NEAR (gainNow, 0.5f, 1e-4f);
    EXPECT_FALSE (routing.beginBlock ({ kAll, kAll, kAll }, 512));
    EXPECT_EQ (routing.fadeState(), FxRouting::FadeState::fadingOut);
    routing.mixFxBuses (left.data(), right.data(), 1);
    EXPECT_NEAR (routing.fadeGain(), gainNow - 1.0f / fade, 1e-6f);
}

TEST (FxRouting, FadeFollowsTheSmoothstepCurve)
{
    FxRouting routing;
    ASSERT_TRUE (routing.prepare (48000.0, 512));
    FxSettings silentChain;
    silentChain.delayOn = 0;
    silentChain.delay.active = false;
    routing.resetRouting ({ kAll, kAll, kAll });
    routing.setSettings (silentChain);
    routing.beginBlock ({ kAll, kNoReverb, kAll }, 512);
    std::vector<float> left (512, 1.0f), right (512, 1.0f);
    routing.mixFxBuses (left.data(), right.data(), 512);
    for (int i : { 0, 59, 119, 200 })
    {
        // The gain steps before it is applied, hence i + 1: at sample 119 it is 0.5 and the curve
        // gives 0.25 x 2 = 0.5; at sample 59 it is 0.75, giving 0.84375.
        const float g = std::clamp (1.0f - (i + 1) / 240.0f, 0.0f, 1.0f);
        EXPECT_NEAR (left[static_cast<std::size_t> (i)], g * g * (3.0f - 2.0f * g), 1e-5f) << i;
    }
    EXPECT_NEAR (left[239], 0.0f, 1e-6f);
    EXPECT_EQ (left[241], 0.0f);
}
} // namespace tarvelo::dsp
