/*
 * Draws button captions as filled, letter-spaced outlines and menu section headers as plain text.
 * drawButtonText takes its size from getTextButtonFont, which follows the button's height and goes
 * smaller for buttons whose component ID is in the header's list.
 */
#include "editor/looks/ProductionChromeLook.h"

#include "editor/text/EmbeddedFonts.h"
#include "editor/text/TextPaths.h"

#include <algorithm>

namespace tarvelo::ui
{
namespace
{
constexpr float kHeightShare = 0.27f;
constexpr float kSmallest = 6.0f;
constexpr float kLargest = 10.0f;
constexpr float kNavigationReduction = 2.0f;
constexpr float kTracking = 1.0f;
constexpr float kHeaderHeight = 9.0f;

bool isNavigationButton (const juce::Component& button)
{
    // The whole ID has to match; a button with any other ID, or none, keeps the full caption
    // height.
    const auto id = button.getComponentID();
    return std::any_of (kNavigationButtonIds.begin(), kNavigationButtonIds.end(), [&] (const char* n) { return id == n; });
}
} // namespace

juce::Font ProductionChromeLook::getTextButtonFont (juce::TextButton& button, int buttonHeight)
{
    // A button 30 high gives 8.1, one 20 high gives 5.4 raised to 6, and one 40 high gives 10.8
    // cut to 10. The navigation reduction follows the clamp, so those captions range from 4 to 8.
    const auto height = std::clamp (float (buttonHeight) * kHeightShare, kSmallest, kLargest);
    return makeFont (isNavigationButton (button) ? height - kNavigationReduction : height, 0);
}

void ProductionChromeLook::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    g.setColour (buttonTextColour (button));
    g.fillPath (makeTrackedTextPath (button.getButtonText(), getTextButtonFont (button, button.getHeight()),
                                     button.getLocalBounds().reduced (4, 2).toFloat(), juce::Justification::centred,
                                     kTracking));
}

void ProductionChromeLook::drawPopupMenuSectionHeader (juce::Graphics& g, const juce::Rectangle<int>& area,
                                                       const juce::String& sectionName)
{
    // Takes the menu's ordinary text colour, not its header text colour.
    g.setColour (findColour (juce::PopupMenu::textColourId));
    g.setFont (makeFont (kHeaderHeight, 0));
    g.drawText (sectionName, area.reduced (10, 3), juce::Justification::centred, true);
}
} // namespace tarvelo::ui
