#pragma once

#include "phrases/PartRole.h"
#include "phrases/SoundRecipe.h"

#include <cstdint>

// The drawn sound recipe of a scene part: a preset per role with a little variation, a second
// layer of variation and the modulation routes, all drawn from the part's own stream in a fixed
// order (every later draw of the stream depends on it). Roles other than the generators' three
// get the common draws only.
namespace tarvelo::onenote
{
// Four common draws, then the role's preset and its draws.
[[nodiscard]] SoundRecipe baseSoundRecipe (PartRole role, std::uint64_t& state) noexcept;

// palette 0..6, division 0..5 (the scene's effect division); throws std::out_of_range for a
// division outside it.
[[nodiscard]] SoundRecipe buildPartSound (PartRole role, int palette, int division, std::uint64_t& state);
} // namespace tarvelo::onenote
