#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Shared rules of the small bound controls. [message]
namespace tarvelo::ui
{
// The property that marks the dark editor on a component or one of its ancestors.
inline constexpr const char* kDarkEditorProperty = "quorvane.dark.editor";

// A release acts only on an enabled control and inside its local bounds.
[[nodiscard]] bool isActingRelease (const juce::Component& control, const juce::MouseEvent& release);

// True when the component or an ancestor has kDarkEditorProperty set true.
[[nodiscard]] bool isOnDarkEditor (const juce::Component& component);

// Space or Return without modifiers: the key that operates a focused control.
[[nodiscard]] bool isOperatingKey (const juce::KeyPress& key);
} // namespace tarvelo::ui
