#pragma once

#include <juce_graphics/juce_graphics.h>

// The dark family of menus, dialogs and chrome: near-black cards, light grey text and a warm
// accent for focus, ticks and arrows.
namespace tarvelo::ui::dark
{
inline const juce::Colour card { 0xff121211 };
inline const juce::Colour text { 0xffdce0de };
inline const juce::Colour headerText { 0xff949b9c }; // also scroll thumbs
inline const juce::Colour line { 0xff3c3b3a };       // lines and borders
inline const juce::Colour highlight { 0xff282726 };
inline const juce::Colour highlightOutline { 0xffb1b0af };
inline const juce::Colour accent { 0xffef8e84 };

// What disabled and inactive text keeps of its colour's alpha.
inline constexpr float kDisabledAlpha = 0.45f;
} // namespace tarvelo::ui::dark
