#pragma once

#include "editor/looks/FlatCallOutLook.h"

// The look of the One Note MIDI export card in its flat call-out box; every size scales with the
// unit e = box height / 36. Its owner names it MidiExportCard::Look.
namespace tarvelo::onenote
{
class MidiExportCardLook : public ui::FlatCallOutLook
{
public:
    void drawComboBox (juce::Graphics& g, int width, int height, bool isButtonDown, int buttonX, int buttonY,
                       int buttonW, int buttonH, juce::ComboBox& box) override;
    // Inter Regular with capitals 9 / 36 of the box's height.
    juce::Font getComboBoxFont (juce::ComboBox& box) override;
    // The label's text as a light grey glyph path, left-aligned and vertically centred.
    void drawLabel (juce::Graphics& g, juce::Label& label) override;
    // The label from x = round (13e) over the full height, round (48e) narrower than the box.
    void positionComboBoxText (juce::ComboBox& box, juce::Label& label) override;
};
} // namespace tarvelo::onenote
