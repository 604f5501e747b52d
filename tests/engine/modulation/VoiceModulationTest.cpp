/*
 * Checks how updateVoicePatch builds the patch of one voice from the current patch or a layer's
 * patch, its LFO routes and the matrix rows. The fixture holds references to its own patch, base
 * values, matrix and flags inside the context, so a test changes those members and calls update()
 * again. A true result goes with direct evaluation, while false covers both the cached path and
 * the path without modulation, so the cache's validity tells these two apart.
 */
#include "engine/modulation/VoiceModulation.h"

#include "engine/modulation/VoicePatchModulation.h"
#include "support/RealtimeGuard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace tarvelo::dsp
{
class VoiceModulationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        current.filter1Cutoff = 1000.0;
        current.env1IsModSource = true;
        buildModulationBase (base, current);
        flags.perVoiceModulationActive = true;
        request.sources = &sources;
        request.lfoRoutes[0] = { 0.5f, 0.5f, 0, 0 }; // half depth to the cutoff: two octaves x 0.5
    }

    bool update() { return updateVoicePatch (out, context, request); }

    VoicePatch current, out;
    ModulationValues base;
    std::unique_ptr<ModulationMatrix> matrix = std::make_unique<ModulationMatrix>();
    VoiceModulationFlags flags;
    VoiceModulationContext context { current, base, *matrix, flags };
    ModulationSources sources;
    VoicePatchRequest request;
};

TEST_F (VoiceModulationTest, WithoutPerVoiceModulationTheVoiceTakesThePatch)
{
    flags.perVoiceModulationActive = false;
    EXPECT_FALSE (update());
    EXPECT_EQ (out.filter1Cutoff, 1000.0);
}

TEST_F (VoiceModulationTest, DirectEvaluationMovesTheVoicesPatch)
{
    std::array<MatrixRow, 24> rows {};
    rows[0] = { ModulationSources::kVelocity, 43, 100.0f, false }; // OSC1 PAN
    matrix->store (rows);
    sources[ModulationSources::kVelocity] = 0.25f;

    // Makes the cache valid beforehand, even with no routes, so the last check shows that direct
    // evaluation invalidates it.
    matrix->cache (0).evaluate (base, nullptr, 0, 0);
    tarvelo::test::RealtimeGuard guard;
    EXPECT_TRUE (update());
    EXPECT_EQ (guard.counts().allocations, 0u);
    EXPECT_EQ (guard.counts().locks, 0u);
    // 0.5 source x 0.5 depth x 4 octaves is one octave, so 1000 Hz doubles.
    EXPECT_NEAR (out.filter1Cutoff, 2000.0, 1e-3);
    EXPECT_NEAR (out.oscillators[0].pan, 0.25, 1e-6);
    EXPECT_FALSE (matrix->cache (0).isValid());
}

TEST_F (VoiceModulationTest, LightCpuModeCachesSimpleFreeLfosIntoPerVoiceDestinations)
{
    flags.lightCpuMode = true;
    flags.simpleFreeLfo = { true, false, false };
    request.allowCache = true;
    request.sampleClock = 640;
    EXPECT_FALSE (update());
    EXPECT_TRUE (matrix->cache (0).isValid());
    EXPECT_NEAR (out.filter1Cutoff, 2000.0, 1e-3);

    struct Case
    {
        const char* what;
        bool allow, simple;
        int destination;
    };
    const Case direct[] = {
        { "the caller forbids it", false, true, 0 },
        { "the LFO is not simple", true, false, 0 },
        { "fine is not interpolated", true, true, 10 },
    };
    // Each case breaks one condition for caching, and one is enough to force direct evaluation.
    for (const auto& c : direct)
    {
        request.allowCache = c.allow;
        flags.simpleFreeLfo[0] = c.simple;
        request.lfoRoutes[0].destination = c.destination;
        EXPECT_TRUE (update()) << c.what;
    }

    request.allowCache = true;
    flags.simpleFreeLfo[0] = true;
    request.lfoRoutes[0].destination = 0;
    std::array<MatrixRow, 24> rows {};
    // A row may feed the cache as long as its source is a simple LFO; only slot 0 is marked simple
    // here.
    rows[4] = { ModulationSources::kLfo1, 57, 30.0f, false };
    matrix->store (rows);
    EXPECT_FALSE (update());
    rows[4].source = ModulationSources::kLfo2;
    matrix->store (rows);
    EXPECT_TRUE (update()) << "a row from an LFO that is not simple";
}

TEST_F (VoiceModulationTest, AOneNoteLayerSoundKeepsForcedOneShotsAndSourceFlags)
{
    VoicePatch layer;
    layer.filter1Cutoff = 500.0;
    layer.oscillators[1].sourceMode = 1;
    flags.oneShotEnabled = { false, true, false };
    request.layerPatch = &layer;
    update();
    EXPECT_NEAR (out.filter1Cutoff, 1000.0, 1e-3); // the layer's own cutoff, one octave up
    // The forced one-shot turns the layer's mode 1 into 2; oscillator 0, not forced, stays at 0.
    EXPECT_EQ (out.oscillators[1].sourceMode, 2);
    EXPECT_EQ (out.oscillators[0].sourceMode, 0);
    // This flag was set on the current patch, not on the layer, and must survive the layer's use.
    EXPECT_TRUE (out.env1IsModSource);

    flags.perVoiceModulationActive = false;
    update();
    EXPECT_EQ (out.filter1Cutoff, 500.0);
}
} // namespace tarvelo::dsp
