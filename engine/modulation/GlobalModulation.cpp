/*
 * Evaluates modulation once per block, in two passes over shared base values. evaluateLfoSide runs
 * first, on the LFO outputs it is handed, and settles LFO rates and depths, macros, the
 * arpeggiator rate and aftertouch. After setPatchBase and setFxBase have filled the remaining base
 * values, evaluateGlobal adds the contributions into modulatedValues, which applyToFx,
 * modulatedMaster and publishSnapshot then read. The route queries look at the LFO routes and the
 * decoded matrix rows, so they need a current decodeMatrixRows but no evaluation.
 */
#include "engine/modulation/GlobalModulation.h"

#include "engine/modulation/FxModulationSlots.h"
#include "engine/modulation/ModulationEvaluation.h"
#include "engine/modulation/ModulationSlots.h"
#include "engine/modulation/VoicePatchModulation.h"
#include "parameters/ModulationDestinations.h"

#include <algorithm>
#include <cmath>

namespace tarvelo::dsp
{
namespace
{
// Twelve destination numbers, as many as the values evaluateLfoSide reads back: three rates, three
// depths, four macros, the arpeggiator rate and aftertouch. A number missing here would have its
// contributions filtered out of that pass.
bool isLfoSide (int destination) noexcept
{
    return (destination >= 71 && destination <= 76) || destination == 101 || (destination >= 105 && destination <= 109);
}

// An out-of-range number gives false, so the callers below count it as global instead of indexing
// past the table.
bool isVoiceLevel (int destination) noexcept
{
    return destination >= 0 && destination < state::kNumModulationDestinations
        && state::kModulationDestinations[static_cast<std::size_t> (destination)].voiceLevel;
}

// The finite test has to come first, because std::clamp passes NaN through unchanged.
float clampedOr (float value, float low, float high, float fallback) noexcept
{
    return std::isfinite (value) ? std::clamp (value, low, high) : fallback;
}
} // namespace

bool GlobalModulation::prepare (double sampleRate) noexcept
{
    return sourceSet.prepare (sampleRate);
}

// The base and modulated values, macros and aftertouch keep their last results until the next
// evaluation replaces them.
void GlobalModulation::reset() noexcept
{
    sourceSet.reset();
    matrix.invalidateCaches();
}

void GlobalModulation::evaluateLfoSide (std::array<LfoSettings, kNumLfos>& settings, const std::array<float, kNumLfos>& lfoOutputs,
                                        const LfoSideBase& plain) noexcept
{
    // The plain rate and depth must be stored before the end of this method overwrites settings
    // with modulated ones.
    for (std::size_t k = 0; k < settings.size(); ++k)
    {
        baseValues[slots::kLfoRate[k]] = settings[k].rateHz;
        baseValues[slots::kLfoDepth[k]] = settings[k].depthPercent;
    }
    for (std::size_t m = 0; m < 4; ++m)
        baseValues[slots::kMacro[m]] = plain.macroPercent[m];
    baseValues[slots::kArpRate] = plain.arpFreeRateHz;
    baseValues[slots::kAftertouch] = plain.aftertouchPercent;

    std::array<LfoRoute, kNumLfos> routes {};
    bool used = false;
    for (std::size_t k = 0; k < settings.size(); ++k)
    {
        // Routes use the plain depth as a fraction, so 50 percent becomes 0.5. A depth modulated
        // in this pass does not change the strength of the pass itself.
        routes[k] = { lfoOutputs[k], settings[k].depthPercent / 100.0f, settings[k].destination, 0 };
        used = used || (settings[k].depthPercent != 0.0f && isLfoSide (settings[k].destination));
    }
    // Looks through the matrix only while no LFO route has already settled the question.
    for (int i = 0; i < matrix.activeCount() && ! used; ++i)
        used = isLfoSide (matrix.rows()[static_cast<std::size_t> (matrix.activeRows()[i])].destination);

    // Works on a copy, so baseValues stays free of modulation for evaluateGlobal.
    ModulationValues values = baseValues;
    if (used)
    {
        std::array<ModulationContribution, kMaxContributions> all;
        const int count = buildModulationContributions (sourceSet.global(), matrix.rows(), matrix.activeRows(),
                                                        matrix.activeCount(), routes, all.data());
        // Compacts the list in place. kept cannot exceed i, so an entry is read before its place
        // can be overwritten.
        int kept = 0;
        for (int i = 0; i < count; ++i)
            if (isLfoSide (all[static_cast<std::size_t> (i)].destination))
                all[static_cast<std::size_t> (kept++)] = all[static_cast<std::size_t> (i)];
        applyModulationContributions (values, all.data(), kept);
        for (std::size_t k = 0; k < settings.size(); ++k)
        {
            settings[k].rateHz = values[slots::kLfoRate[k]];
            settings[k].depthPercent = values[slots::kLfoDepth[k]];
        }
    }
    lfoSideUsed = used;
    arpRateHz = values[slots::kArpRate];
    // 150 percent becomes 1.5 and 250 is limited to 2.0; a non-finite result falls back to 1.0,
    // the plain amount.
    aftertouch = clampedOr (values[slots::kAftertouch] / 100.0f, 0.0f, 2.0f, 1.0f);
    for (std::size_t m = 0; m < 4; ++m)
        macros[m] = clampedOr (values[slots::kMacro[m]] / 100.0f, 0.0f, 1.0f, 0.0f);
    // Handed over after the contributions were built, so a macro's new value cannot feed back into
    // this same evaluation.
    sourceSet.setComputedMacroValues (macros);
}

void GlobalModulation::setPatchBase (const VoicePatch& patch) noexcept
{
    buildModulationBase (baseValues, patch);
}

void GlobalModulation::setFxBase (const FxSettings& fx, float masterLevel) noexcept
{
    writeFxModulationBase (baseValues, fx);
    baseValues[slots::kMaster] = std::clamp (masterLevel, 0.0f, 1.0f);
}

// Starts again from the base values on each call, so contributions do not pile up from block to
// block.
void GlobalModulation::evaluateGlobal (const std::array<LfoRoute, kNumLfos>& routes) noexcept
{
    modulatedValues = baseValues;
    std::array<ModulationContribution, kMaxContributions> contributions;
    const int count = buildModulationContributions (sourceSet.global(), matrix.rows(), matrix.activeRows(),
                                                    matrix.activeCount(), routes, contributions.data());
    applyModulationContributions (modulatedValues, contributions.data(), count);
}

// Without a global route fx is left untouched. With one, evaluateGlobal must have run on bases
// taken from this same fx, or older values would be written back.
void GlobalModulation::applyToFx (FxSettings& fx, const std::array<LfoRoute, kNumLfos>& routes) const noexcept
{
    if (globalRouteUsed (routes))
        takeModulatedFxValues (fx, modulatedValues);
}

void GlobalModulation::publishSnapshot (const std::array<double, kNumLfos>& lfoRatesHz, const std::array<float, kNumLfos>& lfoDepths,
                                        ModulationSnapshot* target) noexcept
{
    (target != nullptr ? *target : published).publish (ModulationSnapshot::compose (matrix.rows(), sourceSet.global(), matrix.routingRevision(),
                                                    modulatedValues, lfoRatesHz, lfoDepths));
}

// Both ends of the range are included. A negative row depth counts as a route, while an LFO route
// needs a depth above 0. rows holds indices into matrix.rows(), not the rows themselves.
bool GlobalModulation::anyRoute (const std::array<LfoRoute, kNumLfos>& routes, const int* rows, int rowCount, int first,
                                 int last) const noexcept
{
    const auto within = [first, last] (int d) { return d >= first && d <= last; };
    for (const auto& r : routes)
        if (r.depth > 0.0f && within (r.destination))
            return true;
    for (int i = 0; i < rowCount; ++i)
    {
        const auto& row = matrix.rows()[static_cast<std::size_t> (rows[i])];
        if (row.depth != 0.0f && within (row.destination))
            return true;
    }
    return false;
}

bool GlobalModulation::routesTo (const std::array<LfoRoute, kNumLfos>& routes, int first, int last) const noexcept
{
    return anyRoute (routes, matrix.activeRows(), matrix.activeCount(), first, last);
}

// The LFO routes are tested exactly as in routesTo; just the list of matrix rows differs.
bool GlobalModulation::voiceRoutesTo (const std::array<LfoRoute, kNumLfos>& routes, int first, int last) const noexcept
{
    return anyRoute (routes, matrix.voiceRows(), matrix.voiceCount(), first, last);
}

bool GlobalModulation::globalRouteUsed (const std::array<LfoRoute, kNumLfos>& routes) const noexcept
{
    for (const auto& r : routes)
        if (r.depth > 0.0f && ! isVoiceLevel (r.destination))
            return true;
    return matrix.globalDestinationUsed();
}

bool GlobalModulation::voiceRouteUsed (const std::array<LfoRoute, kNumLfos>& routes) const noexcept
{
    for (const auto& r : routes)
        if (r.depth > 0.0f && isVoiceLevel (r.destination))
            return true;
    return matrix.voiceCount() > 0;
}

// One LFO can set its bit in both masks. For example, LFO index 1 with its own route to a
// voice-level destination and a matrix row to a global one gives 2 in each.
void GlobalModulation::editableShapeRouteMasks (const std::array<LfoSettings, kNumLfos>& settings, std::uint32_t& voiceMask,
                                                std::uint32_t& globalMask) const noexcept
{
    voiceMask = globalMask = 0;
    const auto mark = [&voiceMask, &globalMask] (std::size_t k, int destination)
    { (isVoiceLevel (destination) ? voiceMask : globalMask) |= 1u << k; };
    for (std::size_t k = 0; k < settings.size(); ++k)
        if (settings[k].shape == 6 && settings[k].depthPercent != 0.0f)
            mark (k, settings[k].destination);
    for (int i = 0; i < matrix.activeCount(); ++i)
    {
        const auto& row = matrix.rows()[static_cast<std::size_t> (matrix.activeRows()[i])];
        const int k = ModulationSources::lfoOfSource (row.source);
        // A negative index means the row's source is not an LFO; it must be rejected before it is
        // used on settings.
        if (k >= 0 && row.depth != 0.0f && settings[static_cast<std::size_t> (k)].shape == 6)
            mark (static_cast<std::size_t> (k), row.destination);
    }
}

// Falls back to full level, not silence, when the modulated value is not finite.
float GlobalModulation::modulatedMaster() const noexcept
{
    return clampedOr (modulatedValues[slots::kMaster], 0.0f, 1.0f, 1.0f);
}
} // namespace tarvelo::dsp
