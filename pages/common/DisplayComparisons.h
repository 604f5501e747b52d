#pragma once

#include "editor/lfo/LfoPitchReadout.h"
#include "engine/modulation/EditableShape.h"

// Whether a value the owner pushes every tick differs from the one shown, so a page repaints only
// on a change. [any]
namespace tarvelo::ui
{
// Field by field with ==: the point count, the settings and each counted point. NaN never matches.
[[nodiscard]] bool sameShape (const dsp::mod::EditableShape& a, const dsp::mod::EditableShape& b) noexcept;
// The three floats approximately equal, the text exactly.
[[nodiscard]] bool sameReadout (const ui044::LfoPitchReadout& a, const ui044::LfoPitchReadout& b);
} // namespace tarvelo::ui
