/*
 * Produces the patch a voice plays with, from the current patch or a layer's own, plus the voice's
 * modulation. updateVoicePatch collects contributions from the LFO routes and the per-voice rows,
 * then either lets the voice's cache evaluate them or applies them directly.
 * canUseCachedEvaluation makes that choice from the routing and the flags.
 */
#include "engine/modulation/VoiceModulation.h"

#include "engine/modulation/ModulationEvaluation.h"
#include "engine/modulation/VoicePatchModulation.h"
#include "parameters/ModulationDestinations.h"

namespace tarvelo::dsp
{
namespace
{
constexpr std::int32_t kOneShotMode = 2;

// A One Note layer's own sound keeps the forced one-shot modes and the envelope-source flags.
VoicePatch layerVoicePatch (const VoicePatch& layer, const VoicePatch& current, const VoiceModulationFlags& flags) noexcept
{
    VoicePatch patch = layer;
    for (std::size_t n = 0; n < 3; ++n)
        if (flags.oneShotEnabled[n])
            patch.oscillators[n].sourceMode = kOneShotMode;
    // A flag set in either patch survives, so an envelope that the current patch needs as a source
    // stays marked in the layer.
    patch.env1IsModSource = patch.env1IsModSource || current.env1IsModSource;
    patch.env2IsModSource = patch.env2IsModSource || current.env2IsModSource;
    patch.filter3EnvIsModSource = patch.filter3EnvIsModSource || current.filter3EnvIsModSource;
    return patch;
}
} // namespace

// The cache interpolates just the per-voice slots, so one voice-level modulation from another kind
// of source, or to another slot, rules it out for the whole voice.
bool canUseCachedEvaluation (const VoiceModulationContext& context, const std::array<LfoRoute, 3>& lfoRoutes) noexcept
{
    const auto& flags = context.flags;
    if (! flags.lightCpuMode)
        return false;
    for (std::size_t k = 0; k < lfoRoutes.size(); ++k)
    {
        const auto& route = lfoRoutes[k];
        // A route without depth or with a destination outside the table does not block the cache.
        if (route.depth == 0.0f || route.destination < 0 || route.destination >= state::kNumModulationDestinations)
            continue;
        if (! state::kModulationDestinations[static_cast<std::size_t> (route.destination)].voiceLevel)
            continue;
        if (! flags.simpleFreeLfo[k] || ! isPerVoiceDestination (route.destination))
            return false;
    }
    const auto& matrix = context.matrix;
    for (int i = 0; i < matrix.voiceCount(); ++i)
    {
        // voiceRows holds row numbers, not rows. Unlike an LFO route, a row with depth 0 still
        // counts here.
        const auto& row = matrix.rows()[static_cast<std::size_t> (matrix.voiceRows()[i])];
        const int lfo = ModulationSources::lfoOfSource (row.source);
        // The test for a negative lfo must come first, as the value then indexes the flags.
        if (lfo < 0 || ! flags.simpleFreeLfo[static_cast<std::size_t> (lfo)] || ! isPerVoiceDestination (row.destination))
            return false;
    }
    return true;
}

// Returns true only after a direct evaluation; the unmodulated and the cached path both return
// false, though out is written in every case.
bool updateVoicePatch (VoicePatch& out, const VoiceModulationContext& context, const VoicePatchRequest& request) noexcept
{
    const VoicePatch patch = request.layerPatch != nullptr ? layerVoicePatch (*request.layerPatch, context.current, context.flags)
                                                           : context.current;
    if (! context.flags.perVoiceModulationActive || request.sources == nullptr)
    {
        out = patch;
        return false;
    }

    // Works on a copy, so the shared base stays unmodulated. A layer needs its base rebuilt from
    // its own patch, or the modulation would start from the current sound's values.
    ModulationValues values = context.base;
    if (request.layerPatch != nullptr)
        buildModulationBase (values, patch);
    // Sized for the worst case of three routes and all 24 rows being per-voice.
    std::array<ModulationContribution, kMaxContributions> contributions;
    const auto& matrix = context.matrix;
    const int count = buildModulationContributions (*request.sources, matrix.rows(), matrix.voiceRows(), matrix.voiceCount(),
                                                    request.lfoRoutes, contributions.data());

    auto& cache = context.matrix.cache (request.voice);
    const PatchModulationFlags patchFlags { context.flags.envelopeTimeModulated, context.flags.octaveModulated };
    if (request.allowCache && canUseCachedEvaluation (context, request.lfoRoutes))
    {
        // The cache receives the unmodulated values together with the contributions; they are not
        // applied beforehand.
        applyModulatedValuesToPatch (out, cache.evaluate (values, contributions.data(), count, request.sampleClock), patch, patchFlags);
        return false;
    }
    // A direct evaluation breaks the cached sequence, so a later cached call must not continue
    // from older results.
    cache.invalidate();
    // Changes values in place, so it has to precede their transfer into the patch.
    applyModulationContributions (values, contributions.data(), count);
    applyModulatedValuesToPatch (out, values, patch, patchFlags);
    return true;
}
} // namespace tarvelo::dsp
