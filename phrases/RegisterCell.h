#pragma once

#include "phrases/Scene.h"

#include <array>
#include <cstdint>
#include <vector>

// Register cells: the stretches of a scene in which the sounding chord (part 0) and bass
// (part 1) notes do not change, each with, per pitch -60..60, whether it may sound, whether it
// rubs a semitone or minor ninth against a sounding note, and its crowding cost. The version 15
// pattern is chosen over them and checked against them. [any]
namespace tarvelo::onenote
{
constexpr std::int32_t kCellLowestPitch = -60;
constexpr std::int32_t kCellHighestPitch = 60;
constexpr std::size_t kCellPitchCount = 121;
constexpr std::int32_t kNoCellPitch = -1000; // choosePitchInCells: no pitch fits

struct RegisterCell
{
    std::int32_t start = 0;
    std::int32_t end = 0;            // tick after the cell
    std::uint32_t chordClasses = 0;  // classes of the chord notes sounding through the cell
    std::array<bool, kCellPitchCount> allowed {};  // entry k: pitch k - 60
    std::array<bool, kCellPitchCount> clash {};
    std::array<std::int32_t, kCellPitchCount> cost {};
};

// The entry of a pitch in -60..60 in a cell's arrays.
constexpr std::size_t cellEntry (std::int32_t pitch) noexcept
{
    return static_cast<std::size_t> (pitch - kCellLowestPitch);
}

// Cells in time order tiling 0 .. bars x 3840, cut at every chord and bass note start and end;
// the scale is natural minor on scaleRoot.
[[nodiscard]] std::vector<RegisterCell> buildRegisterCells (const Scene& scene, std::int32_t scaleRoot);
} // namespace tarvelo::onenote
