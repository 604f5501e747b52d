#pragma once

#include "phrases/FxRecipe.h"

#include <cstdint>

// The drawn effect recipe of a scene: the delay division, then six float draws, and one more
// under palette 5.
namespace tarvelo::onenote
{
[[nodiscard]] FxRecipe buildFxRecipe (int palette, std::uint64_t& state) noexcept;
} // namespace tarvelo::onenote
