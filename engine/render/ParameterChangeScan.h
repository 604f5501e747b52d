#pragma once

#include "parameters/ModulationRouteJoin.h"

#include <array>
#include <atomic>
#include <cstdint>

// Tells the render path whether any host parameter or the filter-mode word changed since the
// last scan, so the records read from them alone (matrix rows, LFO, patch and effect settings)
// are read again only then. With a generation counter raised after every parameter change, a
// scan reads the counter; without one it compares every value's bits with the last scan's.
// Built on the message thread; takeChanges is [audio] and allocation-free.
namespace tarvelo::dsp
{
class ParameterChangeScan
{
public:
    ParameterChangeScan (const state::RawParameterValues& values, const std::atomic<std::uint32_t>* filterModeWord,
                         const std::atomic<std::uint32_t>* parameterGeneration) noexcept
        : parameters (values), filterModes (filterModeWord), generation (parameterGeneration)
    {
    }

    // True when anything changed since the last scan, and at the first scan.
    [[nodiscard]] bool takeChanges() noexcept;

private:
    [[nodiscard]] bool takeFilterModes() noexcept;
    [[nodiscard]] bool takeGeneration() noexcept;
    [[nodiscard]] bool takeValueChanges() noexcept;

    const state::RawParameterValues& parameters;
    const std::atomic<std::uint32_t>* filterModes;
    const std::atomic<std::uint32_t>* generation;
    std::array<std::uint32_t, state::kNumParameters> seen {};
    std::uint32_t seenFilterModes = 0, seenGeneration = 0;
    bool scanned = false;
};
} // namespace tarvelo::dsp
