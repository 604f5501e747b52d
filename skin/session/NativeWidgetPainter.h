#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Draws a live control of a known kind flat in the native skins' display look, into g in the
// control's local coordinates (g already scaled as the snapshot wants). Only reads the control.
// False, with nothing drawn, for a control of no known kind. [message]
namespace tarvelo::skin::native
{
bool paintNativeWidget (juce::Graphics& g, juce::Component& component, const juce::String& ref);

// The painter's button rows, in their order; the last one draws any button.
void paintNativeButton (juce::Graphics& g, juce::Button& button, const juce::String& ref);
} // namespace tarvelo::skin::native
