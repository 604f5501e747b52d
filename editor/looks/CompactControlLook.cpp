/*
 * Supplies the colours, button faces and combo boxes of a compact dark look, leaving the drawing
 * to the shared dark helpers. The combo box's arrow position and label width depend on each other.
 */
#include "editor/looks/CompactControlLook.h"

#include "editor/looks/ColourSettings.h"
#include "editor/looks/DarkColours.h"
#include "editor/looks/DarkControls.h"

#include <algorithm>

namespace tarvelo::ui
{
namespace
{
constexpr float kArrowFromRight = 16.0f;
constexpr int kLabelRightMargin = 32;
} // namespace

CompactControlLook::CompactControlLook()
{
    setDarkControlColours (*this);
    // Set after the shared colours, because a later setColour replaces an earlier one for the same
    // id.
    setColours (*this, {
        { juce::PopupMenu::highlightedTextColourId, dark::accent },
        { juce::ScrollBar::thumbColourId, dark::headerText },
    });
}

void CompactControlLook::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                               bool highlighted, bool down)
{
    // Hover, press and toggled-on share one face, so they look alike.
    drawDarkButtonFace (g, button.getLocalBounds().toFloat(), highlighted || down || button.getToggleState());
}

void CompactControlLook::drawComboBox (juce::Graphics& g, int width, int height, bool, int, int, int, int, juce::ComboBox&)
{
    drawDarkComboBox (g, width, height, dark::card, dark::line, float (width) - kArrowFromRight);
}

void CompactControlLook::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    // In a box 100 wide the label ends at 8 + 68 = 76, clear of the arrow position at 84.
    label.setBounds (8, 1, std::max (box.getWidth() - kLabelRightMargin, 0), box.getHeight() - 2);
    label.setFont (getComboBoxFont (box));
}
} // namespace tarvelo::ui
