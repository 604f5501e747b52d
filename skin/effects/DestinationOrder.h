#pragma once

#include "skin/effects/package/EffectsSkinPackage.h"

#include <array>
#include <cstdint>

// The five rack positions of the effects page and the placements over them: position p, counted
// from the left, stands at native x 128 + 260 × p. [any]
namespace tarvelo::skin::native
{
using EngineOrder = std::array<int, kPedalCount>; // the engine index at each position from the left

constexpr int destinationNativeX (int position) noexcept { return 128 + 260 * position; }

// The position whose native x this is, or -1 for any other value.
int destinationPosition (std::int64_t nativeX) noexcept;

// Throws "FX destination order is invalid" unless every entry is one of the five native x and no
// two are equal.
void validateDestinationOrder (const PedalPlacement& placement);

// The engine standing at each position of a placement that passed validateDestinationOrder.
EngineOrder engineOrderOf (const PedalPlacement& placement) noexcept;
} // namespace tarvelo::skin::native
