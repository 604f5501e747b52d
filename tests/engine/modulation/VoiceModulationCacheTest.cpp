#include "engine/modulation/VoiceModulationCache.h"

#include "support/RealtimeGuard.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tarvelo::dsp
{
namespace
{
// An LFO route to the cutoff (octaves, span 4) and a second one to OSC1 FINE, which is not interpolated.
struct Routes
{
    std::array<ModulationContribution, 2> entries { { { 0.0f, 1.0f, 0, false, 0 }, { 0.0f, 1.0f, 10, false, 0 } } };

    const ModulationContribution* at (float source)
    {
        entries[0].sourceValue = entries[1].sourceValue = source;
        return entries.data();
    }
};

float cutoff (float source) { return 1000.0f * std::exp2 (4.0f * source); }
} // namespace

TEST (VoiceModulationCache, TargetsEvery64SamplesAndInterpolatesInBetween)
{
    VoiceModulationCache cache;
    ModulationValues base;
    base[0] = 1000.0f;
    Routes routes;

    EXPECT_FLOAT_EQ (cache.evaluate (base, routes.at (0.25f), 2, 0)[0], cutoff (0.25f));
    EXPECT_TRUE (cache.isValid());
    EXPECT_FLOAT_EQ (cache.evaluate (base, routes.at (0.5f), 2, 16)[0], cutoff (0.25f)); // before the next evaluation

    const auto& at64 = cache.evaluate (base, routes.at (0.5f), 2, 64);
    EXPECT_FLOAT_EQ (at64[0], cutoff (0.25f)); // the old target, then a new one from the new source value
    EXPECT_EQ (cache.evaluations(), 1u);

    tarvelo::test::RealtimeGuard guard;
    const auto& at96 = cache.evaluate (base, routes.at (0.75f), 2, 96);
    EXPECT_EQ (guard.counts().allocations, 0u);
    EXPECT_FLOAT_EQ (at96[0], cutoff (0.25f) + (cutoff (0.5f) - cutoff (0.25f)) * 0.5f);
    EXPECT_FLOAT_EQ (at96[12], 12.5f); // not interpolated: the target itself
    EXPECT_EQ (cache.evaluations(), 1u);
}

TEST (VoiceModulationCache, ChangedRoutesBasesOrJumpsStartAfresh)
{
    VoiceModulationCache cache;
    ModulationValues base;
    base[0] = 1000.0f;
    Routes routes;
    cache.evaluate (base, routes.at (0.25f), 2, 0);

    routes.entries[1].depth = 0.5f; // a depth change
    EXPECT_FLOAT_EQ (cache.evaluate (base, routes.at (0.5f), 2, 16)[0], cutoff (0.5f));

    base[0] = 2000.0f; // a base change
    EXPECT_FLOAT_EQ (cache.evaluate (base, routes.at (0.5f), 2, 20)[0], 2.0f * cutoff (0.5f));

    EXPECT_FLOAT_EQ (cache.evaluate (base, routes.at (0.0f), 2, 200)[0], 2000.0f); // past next + 64
    EXPECT_FLOAT_EQ (cache.evaluate (base, routes.at (0.25f), 2, 100)[0], 2.0f * cutoff (0.25f)); // clock went back

    cache.invalidate();
    EXPECT_FALSE (cache.isValid());
    EXPECT_FLOAT_EQ (cache.evaluate (base, routes.at (0.5f), 1, 110)[0], 2.0f * cutoff (0.5f));
    EXPECT_EQ (cache.evaluations(), 0u);
}
} // namespace tarvelo::dsp
