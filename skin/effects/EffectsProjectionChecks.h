#pragma once

#include <juce_core/juce_core.h>

// The checks every effects projection document passes when an effects package is read: identities,
// the presentation metadata that declares which controls the artwork bakes in and which it shows
// live, and each control's measured corners as a display quad on the canvas. JSON and geometry
// only; throws std::runtime_error on the first violation. [any: the reading worker]
namespace tarvelo::skin::native
{
inline constexpr int kMaxEffectsProjectionControls = 512;

// presentationAllowed: whether the controls' "r17Presentation" metadata is read and checked.
void validateEffectsProjection (const juce::var& projection, int canvasWidth, int canvasHeight,
                                bool presentationAllowed);
} // namespace tarvelo::skin::native
