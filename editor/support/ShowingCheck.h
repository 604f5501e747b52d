#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// Whether a component is on screen. Components whose timers or work stop off screen ask this
// rather than isShowing(), so that tests, which have no window peer and so never show anything,
// can say what is showing. Message thread.
namespace tarvelo::ui
{
using ShowingCheck = std::function<bool (const juce::Component&)>;

// component.isShowing(), unless a test replaced the check.
bool isComponentShowing (const juce::Component& component);

// Installs the check (an empty one restores the framework's); returns the one it replaces.
ShowingCheck replaceShowingCheck (ShowingCheck check);
} // namespace tarvelo::ui
