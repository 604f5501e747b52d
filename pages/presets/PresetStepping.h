#pragma once

#include "pages/presets/PresetBrowserState.h"
#include "presets/PresetManager.h"

#include <vector>

// The order in which the preset bar's arrows step through presets, as list indices into the
// manager's preset list. [message]
namespace tarvelo::ui
{
// Every index whose entry is not hidden, in list order.
[[nodiscard]] std::vector<int> collectUnhiddenPresets (const state::PresetManager& manager);

// The indices in four groups: the signature presets stably sorted by name ignoring case, every
// other entry whose source category is not "INIT", the other "INIT" entries, and last the factory
// "INIT - POLY"; the others keep their order. Unchanged when there is no signature preset.
[[nodiscard]] std::vector<int> orderForStepping (const state::PresetManager& manager, const std::vector<int>& list);

// The entry after (next) or before `current` in `order`, wrapping around; the first (next) or
// the last entry when `current` is not in it; -1 for an empty order.
[[nodiscard]] int steppedEntry (const std::vector<int>& order, int current, bool next);

// The browser lists every preset in its default order: all presets, no bank, type or search, by
// name ascending.
[[nodiscard]] bool isUnfilteredState (const PresetBrowserState& state);
} // namespace tarvelo::ui
