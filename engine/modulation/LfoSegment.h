#pragma once

#include <array>
#include <cstdint>

// A stretch of a block over which every LFO follows one straight line (built-in shapes) or one
// control period's phase (editable shapes). Segments never cross a control point or a retrigger.
namespace tarvelo::dsp
{
struct LfoSegment
{
    static constexpr std::uint32_t kNoStart = 0xFFFFFFFFu;

    std::array<float, 3> value {};     // each LFO at the segment's first sample
    std::array<float, 3> increment {}; // per-sample slope of a built-in shape, 0 for an editable one
    std::array<float, 3> base {};      // value at the control period's start (editable: first sample)
    std::uint32_t start = kNoStart;    // first sample in the block
    std::uint32_t periodPosition = 0;  // offset within the 16-sample control period
    std::uint32_t length = 0;
};
} // namespace tarvelo::dsp
