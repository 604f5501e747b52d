/*
 * Moves graph coordinates onto a time, value or pitch grid. snapValue picks between the last two
 * by the readout's step; the pitch grid works in semitones and converts back to a shape value.
 */
#include "editor/lfo/LfoSnapping.h"

#include "engine/modulation/EditableShape.h"

#include <algorithm>
#include <cmath>

namespace tarvelo::ui044
{
namespace
{

float finiteOrZero (float v) noexcept { return std::isfinite (v) ? v : 0.0f; }

float roundToGrid (float u, int grid) noexcept
{
    // With grid 8, 0.3 becomes 2.4, rounds to 2 and returns 0.25.
    const auto g = float (std::min (grid, dsp::mod::EditableShape::kMaxGrid));
    return std::round (u * g) / g;
}
} // namespace

float snapToTimeGrid (float x, int grid) noexcept
{
    const auto clamped = std::clamp (finiteOrZero (x), 0.0f, 1.0f);
    return grid > 0 ? roundToGrid (clamped, grid) : clamped;
}

float snapToValueGrid (float y, int grid) noexcept
{
    const auto clamped = std::clamp (finiteOrZero (y), -1.0f, 1.0f);
    if (grid <= 0)
        return clamped;
    // The range is mapped to 0..1 and back: with grid 4, y = 0.3 gives 0.65, snaps to 0.75 and
    // returns 0.5.
    return roundToGrid (std::clamp ((clamped + 1.0f) * 0.5f, 0.0f, 1.0f), grid) * 2.0f - 1.0f;
}

float snapToPitchGrid (const LfoPitchReadout& readout, float y) noexcept
{
    // Keeps the division below away from a scale near zero.
    if (std::abs (readout.scale) < kMinPitchScale || readout.step == 0.0f)
        return y;
    auto semitones = finiteOrZero (readout.scale * y + readout.offset);
    if (std::isfinite (readout.step) && readout.step > 0.0f)
        semitones = std::round (semitones / readout.step) * readout.step;
    return std::clamp ((semitones - readout.offset) / readout.scale, -1.0f, 1.0f);
}

float snapValue (const LfoPitchReadout& readout, float y, int valueGrid) noexcept
{
    // A step without a usable scale leaves y as it is; it does not fall back to the value grid.
    return readout.step > 0.0f ? snapToPitchGrid (readout, y) : snapToValueGrid (y, valueGrid);
}
} // namespace tarvelo::ui044
