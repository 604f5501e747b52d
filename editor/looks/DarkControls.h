#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The button and combo-box faces and colours the compact and dialog looks share.
namespace tarvelo::ui
{
// Dark combo boxes (card fill, light grey text, 0xff3c3b3a outline) and light grey button text.
void setDarkControlColours (juce::LookAndFeel& look);

// A rounded face of corner 3 over the button: 0xff282726 when lit, else the card colour; a
// 1-pixel 0xff3c3b3a outline half a pixel inside.
void drawDarkButtonFace (juce::Graphics& g, juce::Rectangle<float> bounds, bool lit);

// A combo box of corner 3 filled and outlined 1 pixel wide over (0.5, 0.5, w - 1, h - 1), and its
// light grey arrow stroked 1.2 wide around x = arrowX.
void drawDarkComboBox (juce::Graphics& g, int width, int height, juce::Colour fill, juce::Colour outline, float arrowX);
} // namespace tarvelo::ui
