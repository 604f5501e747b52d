#pragma once

#include <array>
#include <cstdint>

// The pitches a four-bar pattern part may play under a chord: 0..36 with a pitch class of the
// chord's set, ascending, and the octave moves that keep a line within reach. [any]
namespace tarvelo::onenote
{
constexpr std::int32_t kFigureLow = 0;
constexpr std::int32_t kFigureHigh = 36;

class FigurePitches
{
public:
    explicit FigurePitches (std::int32_t pitchClasses) noexcept;

    [[nodiscard]] bool empty() const noexcept { return count == 0; }
    [[nodiscard]] const std::int32_t* begin() const noexcept { return pitches.data(); }
    [[nodiscard]] const std::int32_t* end() const noexcept { return pitches.data() + count; }
    // The candidate nearest the target, the lower one of two as near; not for an empty set.
    [[nodiscard]] std::int32_t nearest (std::int32_t target) const noexcept;

private:
    std::array<std::int32_t, kFigureHigh - kFigureLow + 1> pitches {};
    int count = 0;
};

// The pitch moved by octaves to within 12 semitones of the reference: down while more than 12
// above it, then up while more than 12 below.
[[nodiscard]] std::int32_t withinOctaveOf (std::int32_t pitch, std::int32_t reference) noexcept;
} // namespace tarvelo::onenote
