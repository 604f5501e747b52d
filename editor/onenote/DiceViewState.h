#pragma once

#include "editor/onenote/DiceOptions.h"
#include "state/ViewState.h"

#include <cstdint>
#include <optional>

// The dice options as the project's view state keeps them.
namespace tarvelo::onenote
{
// Sound only when the view asks for it and a randomizer exists; pattern when asked or when sound
// is off, so one option is always on.
DiceOptions diceOptionsFromView (const state::ViewState& view, bool hasSoundRandomizer) noexcept;

// The packed view word with the options, or nothing when the view with them is not valid.
std::optional<std::uint32_t> diceModeWord (state::ViewState view, DiceOptions options) noexcept;
} // namespace tarvelo::onenote
