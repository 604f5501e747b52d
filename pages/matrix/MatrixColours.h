#pragma once

#include <juce_graphics/juce_graphics.h>

// The colours the matrix page and its rows paint with in both layouts. [any]
namespace tarvelo::ui::matrixcolours
{
inline const juce::Colour kInk (0xff121211);
inline const juce::Colour kRaised (0xff282726);
inline const juce::Colour kAccent (0xffef8e84);
inline const juce::Colour kRule (0xff3c3b3a);
inline const juce::Colour kLight (0xffdce0de);
inline const juce::Colour kThumb (0xff949b9c);
inline const juce::Colour kStandardInk (0xff181818);
inline const juce::Colour kStandardRule (0xffaaaaaa);
inline const juce::Colour kStandardPressed (0xffeeeeee);
inline const juce::Colour kStandardHover (0xfff5f5f5);
inline const juce::Colour kStandardWell (232, 232, 232);
} // namespace tarvelo::ui::matrixcolours
