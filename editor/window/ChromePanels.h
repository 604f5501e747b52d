#pragma once

#include "editor/settings/SkinSettingsButton.h"
#include "editor/tour/AboutPanel.h"
#include "editor/tour/WelcomeTour.h"
#include "editor/window/ChromeButtons.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// The overlays the editor window holds, as far as the window needs them:
// they keep their callbacks and take the window's bounds; their content comes with their pages.
// [message]
namespace tarvelo::ui
{
class ContentImportPanel : public juce::Component
{
};
} // namespace tarvelo::ui
