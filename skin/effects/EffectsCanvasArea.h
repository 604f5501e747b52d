#pragma once

#include "skin/effects/package/EffectsSkinPackage.h"

#include <juce_graphics/juce_graphics.h>

// Where the effects artwork lands in the session component, and how far a pedal moved along its
// rail stands from where its artwork was drawn. [any]
namespace tarvelo::skin::native
{
// The artwork fitted into the component and centred: the smallest integer rectangle holding the
// canvas rectangle mapped there, grown by 1 pixel on every side (never of negative size).
[[nodiscard]] juce::Rectangle<int> componentRepaintArea (juce::Rectangle<int> canvasArea, juce::Rectangle<int> component,
                                                         int canvasWidth, int canvasHeight);

// The canvas offset of a pedal (or shadow) at native x drawn for native x referenceX: the
// translation per native x times the distance, each axis rounded to nearest, halves to even.
[[nodiscard]] juce::Point<int> railOffset (int nativeX, int referenceX, EffectsSkinPackage::Translation translation);

// The slot's receiver shadow whose native x is nearest to the native x, the first of equally near
// ones; null without shadows.
[[nodiscard]] const EffectsSkinPackage::ReceiverShadow* nearestShadow (const EffectsSkinPackage::PedalSlot& slot, int nativeX);
} // namespace tarvelo::skin::native
