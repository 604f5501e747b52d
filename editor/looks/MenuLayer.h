#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Popup menus open inside the artboard's menu layer, so that they scale with the editor and stay
// within it.
namespace tarvelo::ui
{
inline constexpr const char* kArtboardId = "quorvane.artboard";
inline constexpr const char* kMenuLayerId = "quorvane.menu-layer";

// For a menu aimed at the options' target: the menu layer of the nearest artboard above the
// target, brought to the front without focus; that artboard when it has no layer; otherwise the
// options' own parent, null for a menu on the desktop.
juce::Component* menuParentFor (const juce::PopupMenu::Options& options);
} // namespace tarvelo::ui
