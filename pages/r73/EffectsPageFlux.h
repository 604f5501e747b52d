#pragma once

#include "editor/controls/NormalisedValues.h"

// How the effects page reads mod.type for its two flux controls, which work only in FLUX. [any]
namespace tarvelo::ui::r73
{
inline constexpr int kModTypeChoices = 2; // FLUX, PHASER
inline constexpr int kFluxModType = 0;

// Whether the flux controls are enabled at this mod.type value: clamped to 0..1 and rounded to a
// choice as the editor rounds every choice it shows, so an exact half reads as FLUX (halves round
// to even) and a value that is not finite reads as 0.
[[nodiscard]] inline bool fluxControlsEnabled (float modTypeValue) noexcept
{
    return choiceIndexFor (modTypeValue, kModTypeChoices) == kFluxModType;
}
} // namespace tarvelo::ui::r73
