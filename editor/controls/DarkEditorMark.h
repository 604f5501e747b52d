#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Controls inside a tree marked with the property "quorvane.dark.editor" paint their dark variant.
// [message]
namespace tarvelo::ui
{
// True when the component or one of its ancestors has the property set true.
[[nodiscard]] bool isInDarkEditor (const juce::Component& component);
} // namespace tarvelo::ui
