#pragma once

#include <array>
#include <cstdint>

// The natural minor scale every generator writes its phrases in (rendering moves them to major
// when the key asks for it), and the degree codes the figure tables and version 9 use.
namespace tarvelo::onenote
{
inline constexpr std::array<std::int32_t, 7> kNaturalMinorScale { 0, 2, 3, 5, 7, 8, 10 };
constexpr std::int32_t kNaturalMinorSet = 0x5AD; // the scale as a pitch-class set

// Division rounding toward minus infinity; divisor above 0.
[[nodiscard]] constexpr std::int32_t floorDivide (std::int32_t value, std::int32_t divisor) noexcept
{
    const auto quotient = value / divisor;
    return (value % divisor != 0 && value < 0) ? quotient - 1 : quotient;
}

// Degree code d: scale step d mod 7 in the octave floor (d / 7), both toward minus infinity.
[[nodiscard]] constexpr std::int32_t scaleDegreePitch (std::int32_t degree) noexcept
{
    const auto octave = floorDivide (degree, 7);
    return kNaturalMinorScale[static_cast<std::size_t> (degree - 7 * octave)] + 12 * octave;
}
} // namespace tarvelo::onenote
