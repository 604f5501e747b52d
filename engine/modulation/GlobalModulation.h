#pragma once

#include "engine/modulation/LfoRoute.h"
#include "engine/modulation/ModulationMatrix.h"
#include "engine/modulation/ModulationSnapshot.h"
#include "engine/modulation/ModulationSourceSet.h"
#include "engine/modulation/ModulationValues.h"
#include "engine/voice/VoicePatch.h"
#include "engine/effects/FxSettings.h"
#include "engine/modulation/LfoSettings.h"

#include <array>

// The modulation that is not rendered per voice: the matrix decode, the base values, the
// LFO-side evaluation (LFO rate and depth, macros, arpeggiator free rate, aftertouch amount)
// before the LFOs run, the global evaluation for the effects and the master level after them,
// and the snapshot published for the editor. Audio thread only after prepare; allocation-free.
namespace tarvelo::dsp
{
// The plain values of the LFO-side destinations for one block.
struct LfoSideBase
{
    std::array<float, 4> macroPercent {}; // 0..100, a pending controller value already applied
    float arpFreeRateHz = 8.0f;
    float aftertouchPercent = 100.0f;
};

class GlobalModulation
{
public:
    static constexpr int kNumLfos = 3;

    bool prepare (double sampleRate) noexcept;
    void reset() noexcept;

    void decodeMatrixRows (const state::RawParameterValues& values) noexcept { matrix.decode (values); }

    // Writes the LFO-side base values and evaluates them; the LFO rates and depths of settings
    // are replaced by their modulated values. lfoOutputs -1..1.
    void evaluateLfoSide (std::array<LfoSettings, kNumLfos>& settings, const std::array<float, kNumLfos>& lfoOutputs,
                          const LfoSideBase& plain) noexcept;

    // Base values from the block's patch; then from its effect values and master level (0..1).
    void setPatchBase (const VoicePatch& patch) noexcept;
    void setFxBase (const FxSettings& fx, float masterLevel) noexcept;
    // Every destination, with the LFO routes and all active rows, from the global sources.
    void evaluateGlobal (const std::array<LfoRoute, kNumLfos>& routes) noexcept;
    // The effect values of the modulated copy when some route reaches a global destination.
    void applyToFx (FxSettings& fx, const std::array<LfoRoute, kNumLfos>& routes) const noexcept;
    // Into `target`, or the snapshot kept here when it is null.
    void publishSnapshot (const std::array<double, kNumLfos>& lfoRatesHz, const std::array<float, kNumLfos>& lfoDepths,
                          ModulationSnapshot* target) noexcept;
    [[nodiscard]] std::uint32_t routingRevision() const noexcept { return matrix.routingRevision(); }

    // An LFO route with depth above 0 or an active row with a non-zero depth to destination
    // first..last.
    [[nodiscard]] bool routesTo (const std::array<LfoRoute, kNumLfos>& routes, int first, int last) const noexcept;
    // Same, counting only the per-voice rows.
    [[nodiscard]] bool voiceRoutesTo (const std::array<LfoRoute, kNumLfos>& routes, int first, int last) const noexcept;
    [[nodiscard]] bool globalRouteUsed (const std::array<LfoRoute, kNumLfos>& routes) const noexcept;
    // An LFO route with depth above 0 to a voice-level destination, or a per-voice row.
    [[nodiscard]] bool voiceRouteUsed (const std::array<LfoRoute, kNumLfos>& routes) const noexcept;
    // The LFOs with an editable shape whose own route or matrix rows (depth non-zero) feed
    // voice-level and global destinations, one bit per LFO.
    void editableShapeRouteMasks (const std::array<LfoSettings, kNumLfos>& settings, std::uint32_t& voiceMask,
                                  std::uint32_t& globalMask) const noexcept;

    [[nodiscard]] float modulatedMaster() const noexcept; // 0..1
    [[nodiscard]] float arpFreeRateHz() const noexcept { return arpRateHz; }
    [[nodiscard]] float aftertouchAmount() const noexcept { return aftertouch; } // 0..2
    [[nodiscard]] const std::array<float, 4>& macroValues() const noexcept { return macros; } // 0..1
    [[nodiscard]] bool lfoSideApplied() const noexcept { return lfoSideUsed; }

    [[nodiscard]] ModulationMatrix& modulationMatrix() noexcept { return matrix; }
    [[nodiscard]] const ModulationMatrix& modulationMatrix() const noexcept { return matrix; }
    [[nodiscard]] ModulationSourceSet& sources() noexcept { return sourceSet; }
    [[nodiscard]] const ModulationSourceSet& sources() const noexcept { return sourceSet; }
    [[nodiscard]] const ModulationValues& base() const noexcept { return baseValues; }
    [[nodiscard]] const ModulationValues& modulated() const noexcept { return modulatedValues; }
    // [any]
    [[nodiscard]] const ModulationSnapshot& snapshot() const noexcept { return published; }

private:
    [[nodiscard]] bool anyRoute (const std::array<LfoRoute, kNumLfos>& routes, const int* rows, int rowCount, int first,
                                 int last) const noexcept;

    ModulationMatrix matrix;
    ModulationSourceSet sourceSet;
    ModulationSnapshot published;
    ModulationValues baseValues, modulatedValues;
    std::array<float, 4> macros {};
    float arpRateHz = 8.0f;
    float aftertouch = 1.0f;
    bool lfoSideUsed = false;
};
} // namespace tarvelo::dsp
