#pragma once

#include "skin/effects/package/EffectsSkinPackage.h"

#include <juce_core/juce_core.h>

// The one projection document of a whole effects package at a pedal placement: the chassis
// controls, then each engine's pedal controls (0 to 4) moved from where the pedal was authored to
// where the placement puts it, framed by the whole canvas. Reads only the immutable package. [any]
namespace tarvelo::skin::native
{
// A pedal control is moved by d = placement − the slot's native origin: its frame's x by d, each
// corner by (d × tx, d × ty); a control without a frame (a line element) keeps none and has its
// corners moved. Throws std::runtime_error "FX chassis projection absent" when the package's
// chassis projection is not an object.
juce::var buildEffectsProjection (const EffectsSkinPackage& package, const PedalPlacement& placement);
} // namespace tarvelo::skin::native
