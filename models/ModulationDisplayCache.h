#pragma once

#include "engine/modulation/ModulationSnapshot.h"
#include "parameters/ModulationDestinations.h"

#include <array>
#include <cstdint>
#include <optional>

// The modulated value a control shows while a macro row moves its destination: a copy of the
// audio thread's modulation snapshot refreshed at most every 11 ms, with the destinations that
// only macro rows reach. A destination also reached by another source or by an LFO shows its
// plain value. [message] only.
namespace tarvelo::state
{
class ModulationDisplayCache
{
public:
    static constexpr std::uint32_t kRefreshMs = 11;
    static constexpr std::uint32_t kStaleMs = 499;

    // The audio thread's outputs and each LFO's destination (0..109, else none) and depth.
    struct Inputs
    {
        const dsp::ModulationSnapshot& snapshot;
        std::array<int, 3> lfoDestinations;
        std::array<float, 3> lfoDepths;
    };

    // The plain snapshot value of the destination's slot for the parameter, or none while the
    // modulation is not live or the destination is not moved by macros alone.
    std::optional<float> slotValue (const Inputs& inputs, int destination, int parameterIndex, std::uint32_t nowMs);

private:
    void refresh (const Inputs& inputs, std::uint32_t nowMs);

    dsp::ModulationSnapshot::Contents contents {};
    std::array<bool, kNumModulationDestinations> allowed {}, blocked {};
    std::uint32_t refreshedAtMs = 0; // 0: never
    std::uint32_t lastSequence = 0;
    std::uint32_t sequenceChangedAtMs = 0;
    bool live = false;
};
} // namespace tarvelo::state
