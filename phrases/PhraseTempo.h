#pragma once

#include <cmath>

// The tempo range phrases play and export at. [any]
namespace tarvelo::onenote
{
inline constexpr double kDefaultPhraseTempo = 120.0;
inline constexpr double kLowestPhraseTempo = 20.0;
inline constexpr double kHighestPhraseTempo = 400.0;

// Finite and within 20..400 BPM.
[[nodiscard]] inline bool isPhraseTempo (double bpm) noexcept
{
    return std::isfinite (bpm) && bpm >= kLowestPhraseTempo && bpm <= kHighestPhraseTempo;
}

// The tempo, or 120 BPM for one outside the range.
[[nodiscard]] inline double phraseTempo (double bpm) noexcept { return isPhraseTempo (bpm) ? bpm : kDefaultPhraseTempo; }
} // namespace tarvelo::onenote
