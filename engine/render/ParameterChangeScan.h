#pragma once

#include "parameters/ModulationRouteJoin.h"

#include <array>
#include <atomic>
#include <cstdint>

// Tells the render path whether any host parameter or the filter-mode word holds other bits than
// at the last scan, so the records read from them alone (matrix rows, LFO, patch and effect
// settings) are read again only then. Compares the values themselves: no write path can be
// missed. Built on the message thread; takeChanges is [audio] and allocation-free.
namespace tarvelo::dsp
{
class ParameterChangeScan
{
public:
    ParameterChangeScan (const state::RawParameterValues& values, const std::atomic<std::uint32_t>* filterModeWord) noexcept
        : parameters (values), filterModes (filterModeWord)
    {
    }

    // Keeps the current bits; true when any differ from the last scan's, and at the first scan.
    [[nodiscard]] bool takeChanges() noexcept;

private:
    const state::RawParameterValues& parameters;
    const std::atomic<std::uint32_t>* filterModes;
    std::array<std::uint32_t, state::kNumParameters> seen {};
    std::uint32_t seenFilterModes = 0;
    bool scanned = false;
};
} // namespace tarvelo::dsp
