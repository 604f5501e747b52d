/*
 * Paints the card's combo boxes and labels at any size by deriving one unit from the box's height
 * and multiplying the lengths by it. A combo box's text is a separate inner label:
 * positionComboBoxText gives it bounds and font, drawComboBox paints only the face and arrow, and
 * drawLabel later draws the text with the font stored in the label.
 */
#include "editor/looks/MidiExportCardLook.h"

#include "editor/looks/DarkColours.h"
#include "editor/looks/MenuDrawing.h"
#include "editor/text/EmbeddedFonts.h"
#include "editor/text/TextPaths.h"

#include <algorithm>
#include <cmath>

namespace tarvelo::onenote
{
namespace
{
constexpr float kDesignHeight = 36.0f;
constexpr float kCorner = 3.0f;
constexpr float kArrowFromRight = 20.0f;
constexpr float kArrowHalfWidth = 4.0f;
constexpr float kArrowHalfHeight = 2.0f;
constexpr float kArrowStroke = 1.25f;
constexpr float kTextHeight = 9.0f;
constexpr float kLabelLeft = 13.0f;
constexpr float kLabelNarrowing = 48.0f;

float unitOf (int boxHeight)
{
    // A box 36 high gives 1; one 54 high gives 1.5, hence a corner of 4.5 and a text height of
    // 13.5.
    return float (boxHeight) / kDesignHeight;
}

juce::Font comboFont (int boxHeight)
{
    return ui::makeUiFont (kTextHeight * unitOf (boxHeight), 0);
}
} // namespace

void MidiExportCardLook::drawComboBox (juce::Graphics& g, int width, int height, bool isButtonDown, int, int, int, int,
                                       juce::ComboBox& box)
{
    const auto e = unitOf (height);
    // The outline is e wide, so an inset of half that keeps it inside the box at every scale.
    const auto face = juce::Rectangle<float> (float (width), float (height)).reduced (e / 2.0f);
    g.setColour (isButtonDown ? ui::dark::highlight : ui::dark::card);
    g.fillRoundedRectangle (face, kCorner * e);
    // Passing true also counts focus held by a child of the box, such as its label.
    g.setColour (box.hasKeyboardFocus (true) || isButtonDown ? ui::dark::accent : ui::dark::line);
    g.drawRoundedRectangle (face, kCorner * e, e);

    // In a box of 200 by 54, x is 170 and the arrow spans 164 to 176 across and 24 to 30 down.
    const auto x = float (width) - kArrowFromRight * e;
    const auto cy = float (height) / 2.0f;
    g.setColour (ui::dark::accent);
    ui::strokePolyline (g, { { x - kArrowHalfWidth * e, cy - kArrowHalfHeight * e }, { x, cy + kArrowHalfHeight * e },
                             { x + kArrowHalfWidth * e, cy - kArrowHalfHeight * e } },
                        kArrowStroke * e);
}

juce::Font MidiExportCardLook::getComboBoxFont (juce::ComboBox& box)
{
    return comboFont (box.getHeight());
}

void MidiExportCardLook::drawLabel (juce::Graphics& g, juce::Label& label)
{
    // During editing the label's text editor shows the text, and painting it here as well would
    // double it.
    if (label.isBeingEdited())
        return;
    g.setColour (ui::dimmedUnlessActive (ui::dark::text, label.isEnabled()));
    g.fillPath (ui::makeTextPath (label.getText(), label.getFont(), label.getLocalBounds().toFloat(),
                                  juce::Justification::centredLeft));
}

void MidiExportCardLook::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    const auto e = unitOf (box.getHeight());
    // At e = 1 a box 200 wide gets a label from 13 to 165, clear of the arrow that begins at 176.
    // The max keeps the width from going negative in a box narrower than 48e.
    label.setBounds (juce::roundToInt (kLabelLeft * e), 0,
                     std::max (box.getWidth() - juce::roundToInt (kLabelNarrowing * e), 0), box.getHeight());
    label.setFont (comboFont (box.getHeight()));
}
} // namespace tarvelo::onenote
