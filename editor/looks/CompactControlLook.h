#pragma once

#include "editor/looks/MenuLookAndFeel.h"

// The dark look of compact controls: small dark buttons and combo boxes (the routing page, the
// base of the preset browser's look).
namespace tarvelo::ui
{
class CompactControlLook : public MenuLookAndFeel
{
public:
    CompactControlLook();

    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                               bool highlighted, bool down) override;
    void drawComboBox (juce::Graphics& g, int width, int height, bool isButtonDown, int buttonX, int buttonY,
                       int buttonW, int buttonH, juce::ComboBox& box) override;
    // The label over (8, 1, width - 32, height - 2), no width below 33 pixels, in the combo-box font.
    void positionComboBoxText (juce::ComboBox& box, juce::Label& label) override;
};
} // namespace tarvelo::ui
