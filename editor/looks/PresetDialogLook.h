#pragma once

#include "editor/looks/MenuLookAndFeel.h"

// The dark look of message dialogs, modal cards, the content import panel and the preset
// browser's dialogs: the menu card behind the alert text, dark fields with an accent focus.
namespace tarvelo::ui
{
class PresetDialogLook : public MenuLookAndFeel
{
public:
    PresetDialogLook();

    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                               bool highlighted, bool down) override;
    void drawAlertBox (juce::Graphics& g, juce::AlertWindow& window, const juce::Rectangle<int>& textArea,
                       juce::TextLayout& textLayout) override;
    juce::Font getAlertWindowTitleFont() override;
    juce::Font getAlertWindowMessageFont() override;
    juce::Font getAlertWindowFont() override;
    void drawComboBox (juce::Graphics& g, int width, int height, bool isButtonDown, int buttonX, int buttonY,
                       int buttonW, int buttonH, juce::ComboBox& box) override;
    // The label over (8, 1, width - 34, height - 2), no width below 35 pixels, in Inter Regular at 9.
    void positionComboBoxText (juce::ComboBox& box, juce::Label& label) override;
};
} // namespace tarvelo::ui
