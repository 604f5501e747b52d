#pragma once

#include "skin/projection/ComponentRoutes.h"

// What the construction and the resolution of component routes share: how a component is bound
// and found again. [message]
namespace tarvelo::skin::r25
{
// The component id of the parent, empty without a parent.
[[nodiscard]] juce::String parentIdOf (const juce::Component& component);
// The binding that finds the component again: its ids, bounds and, for a keyboard key, its note.
[[nodiscard]] ComponentRoutes::Binding bindingFor (const juce::Component& component);
// The component and every ancestor below the root are visible; true for the root itself.
[[nodiscard]] bool isShowingBelow (const juce::Component& root, const juce::Component& component);
} // namespace tarvelo::skin::r25
