#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A live control drawn flat, at scale times its size, as a software image for the compositing
// thread: the native widget painter's picture where it knows the control, else the component's
// own rendering with its children. [message]
namespace tarvelo::skin::native
{
juce::Image snapshotControl (juce::Component& component, const juce::String& ref, float scale);
} // namespace tarvelo::skin::native
