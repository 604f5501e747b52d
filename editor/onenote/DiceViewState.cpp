/*
 * Translates the dice options out of a view and back into its packed word.
 */
#include "editor/onenote/DiceViewState.h"

namespace tarvelo::onenote
{
DiceOptions diceOptionsFromView (const state::ViewState& view, bool hasSoundRandomizer) noexcept
{
    const bool sound = view.randomizeSound && hasSoundRandomizer;
    return { view.randomizePattern || ! sound, sound };
}

std::optional<std::uint32_t> diceModeWord (state::ViewState view, DiceOptions options) noexcept
{
    // The view is a copy: its other fields go into the word unchanged.
    view.randomizePattern = options.pattern;
    view.randomizeSound = options.sound;
    if (! view.isValid())
        return std::nullopt;
    return state::packViewState (view);
}
} // namespace tarvelo::onenote
