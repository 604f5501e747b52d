#pragma once

#include "parameters/ParameterIndices.h"

#include <array>
#include <cstdint>

// The parameters the routing page switches and sets: per oscillator 0..2 the five effect routes
// and the inclusive key range, keys stored as note / 127.
namespace tarvelo::ui
{
inline constexpr int kRoutedOscillators = 3;
inline constexpr int kRouteColumns = 5;
inline constexpr int kHighestKey = 127;

struct RouteColumn
{
    const char* title;
    int offset; // within the oscillator's block of delay, reverb, sat, lofi, mod
};

// The columns on screen, left to right.
inline constexpr std::array<RouteColumn, kRouteColumns> kRouteColumnTable { {
    { "SAT", 2 },
    { "LOFI", 3 },
    { "MOD", 4 },
    { "DELAY", 0 },
    { "REVERB", 1 },
} };

[[nodiscard]] constexpr std::uint16_t routeParameter (int oscillator, int column) noexcept
{
    return (std::uint16_t) (state::kFirstOscillatorRouteIndex + state::kOscillatorRouteStride * oscillator
                            + kRouteColumnTable[(std::size_t) column].offset);
}

// The oscillator's lowest key (high false) or highest key (high true).
[[nodiscard]] constexpr std::uint16_t keyParameter (int oscillator, bool high) noexcept
{
    return (std::uint16_t) (state::kFirstKeyRangeIndex + state::kKeyRangeStride * oscillator + (high ? 1 : 0));
}
} // namespace tarvelo::ui
