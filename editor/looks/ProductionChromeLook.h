#pragma once

#include "editor/looks/MenuLookAndFeel.h"

#include <array>

// The dark look of the editor's chrome: the navigation tabs and the skin settings button, their
// captions tracked in Michroma sized by the button's height.
namespace tarvelo::ui
{
inline constexpr std::array<const char*, 4> kNavigationButtonIds { "quorvane.navigation.0", "quorvane.navigation.1",
                                                                   "quorvane.navigation.2", "quorvane.navigation.3" };

class ProductionChromeLook : public MenuLookAndFeel
{
public:
    // Michroma with capitals clamp (0.27 x height, 6, 10) tall, 2 less on a navigation button.
    juce::Font getTextButtonFont (juce::TextButton& button, int buttonHeight) override;
    void drawButtonText (juce::Graphics& g, juce::TextButton& button, bool highlighted, bool down) override;
    // Plain text, centred and shortened with an ellipsis.
    void drawPopupMenuSectionHeader (juce::Graphics& g, const juce::Rectangle<int>& area,
                                     const juce::String& sectionName) override;
};
} // namespace tarvelo::ui
