#pragma once

#include "engine/modulation/EditableShape.h"
#include "engine/modulation/LfoSegment.h"

#include <array>
#include <cstdint>

// The segments of the LFO engine's current block and their readers: any LFO's value at any
// sample, and how far the render path may go before a value changes its course. Without
// retriggers, segments after the first are whole control periods and are found by arithmetic.
namespace tarvelo::dsp
{
class LfoSegmentList
{
public:
    static constexpr std::size_t kCapacity = 8194;
    static constexpr int kNumLfos = 3;
    using Shapes = std::array<mod::EditableShape, kNumLfos>;

    // Starts a block written with these increments and shapes (6 editable).
    void begin (const std::array<double, kNumLfos>& increments, const std::array<int, kNumLfos>& shapes) noexcept;
    void clear() noexcept { count = 0; }
    void markRetriggered() noexcept { retriggered = true; }

    [[nodiscard]] bool full() const noexcept { return count >= kCapacity; }
    [[nodiscard]] std::size_t size() const noexcept { return count; }
    [[nodiscard]] const LfoSegment& operator[] (std::size_t i) const noexcept { return segments[i]; }

    // The entry to fill next and its per-LFO control-period phases; push() keeps it.
    LfoSegment& next() noexcept { return segments[count]; }
    std::array<double, kNumLfos>& nextPeriodPhases() noexcept { return periodPhases[count]; }
    void push() noexcept { ++count; }

    // Need at least one segment.
    [[nodiscard]] float valueAt (std::size_t lfo, std::uint64_t sample, const Shapes& shapes) const noexcept;
    [[nodiscard]] std::uint64_t samplesToNextControlPoint (std::uint64_t sample, const Shapes& shapes, std::uint32_t voiceMask) const noexcept;

private:
    [[nodiscard]] std::size_t indexOf (std::uint64_t sample) const noexcept;
    // Samples from the control period's start to sample, within segment i.
    [[nodiscard]] std::uint64_t offsetOf (std::size_t i, std::uint64_t sample) const noexcept;
    [[nodiscard]] std::uint64_t limitByPoints (std::size_t lfo, std::uint64_t sample, std::uint64_t limit, const mod::EditableShape& shape) const noexcept;

    std::array<LfoSegment, kCapacity> segments {};
    std::array<std::array<double, kNumLfos>, kCapacity> periodPhases {};
    std::size_t count = 0;
    bool retriggered = false;
    std::array<double, kNumLfos> increments {};
    std::array<int, kNumLfos> shapeKinds {};
};
} // namespace tarvelo::dsp
