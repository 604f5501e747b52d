/*
 * Gives dialogs their dark colours once, in the constructor, then paints buttons, alert boxes and
 * combo boxes through shared dark drawing functions in place of the framework's own. The framework
 * calls the overrides as it lays out and paints; they keep nothing in the look between calls, so
 * their order does not matter. A combo box's arrow and label are placed by two separate methods,
 * whose margins have to agree.
 */
#include "editor/looks/PresetDialogLook.h"

#include "editor/looks/ColourSettings.h"
#include "editor/looks/DarkColours.h"
#include "editor/looks/DarkControls.h"
#include "editor/looks/MenuDrawing.h"
#include "editor/text/DarkCard.h"
#include "editor/text/EmbeddedFonts.h"

#include <algorithm>

namespace tarvelo::ui
{
namespace
{
constexpr float kArrowFromRight = 14.0f;
constexpr int kLabelRightMargin = 34;
constexpr float kTitleHeight = 14.0f;
constexpr float kTextHeight = 9.0f;
constexpr float kSelectionAlpha = 0.35f;
} // namespace

PresetDialogLook::PresetDialogLook()
{
    setDarkControlColours (*this);
    // The list comes second so that, for an id set by both calls, the colour given here is the one
    // that stays.
    setColours (*this, {
        { juce::ComboBox::focusedOutlineColourId, dark::accent },
        { juce::AlertWindow::backgroundColourId, dark::card },
        { juce::AlertWindow::textColourId, dark::text },
        { juce::AlertWindow::outlineColourId, dark::line },
        { juce::TextEditor::backgroundColourId, dark::card },
        { juce::TextEditor::textColourId, dark::text },
        { juce::TextEditor::highlightedTextColourId, dark::text },
        { juce::CaretComponent::caretColourId, dark::text },
        { juce::Label::textColourId, dark::text },
        { juce::TextEditor::outlineColourId, dark::line },
        { juce::TextEditor::focusedOutlineColourId, dark::accent },
        { juce::TextEditor::highlightColourId, dark::accent.withAlpha (kSelectionAlpha) },
    });
}

void PresetDialogLook::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                             bool highlighted, bool down)
{
    // Hover and press share one lit face, and the colour the framework passes in is ignored.
    drawDarkButtonFace (g, button.getLocalBounds().toFloat(), highlighted || down);
}

void PresetDialogLook::drawAlertBox (juce::Graphics& g, juce::AlertWindow& window, const juce::Rectangle<int>& textArea,
                                     juce::TextLayout& textLayout)
{
    drawDarkCard (g, window.getLocalBounds().reduced (1).toFloat());
    textLayout.draw (g, textArea.toFloat());
}

juce::Font PresetDialogLook::getAlertWindowTitleFont()
{
    return makeFont (kTitleHeight, 0);
}

juce::Font PresetDialogLook::getAlertWindowMessageFont()
{
    return menuFont();
}

juce::Font PresetDialogLook::getAlertWindowFont()
{
    return makeFont (kTextHeight, 0);
}

void PresetDialogLook::drawComboBox (juce::Graphics& g, int width, int height, bool, int, int, int, int, juce::ComboBox& box)
{
    // The focus test includes child components, so the accent outline also shows while a text
    // editor inside the box has the focus.
    drawDarkComboBox (g, width, height, dark::highlight, box.hasKeyboardFocus (true) ? dark::accent : dark::line,
                      float (width) - kArrowFromRight);
}

void PresetDialogLook::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    // In a box 200 wide the label runs from 8 to 174 and the arrow's x is 186, so text stops 12
    // short of it.
    label.setBounds (8, 1, std::max (box.getWidth() - kLabelRightMargin, 0), box.getHeight() - 2);
    label.setFont (menuFont());
}
} // namespace tarvelo::ui
