#pragma once

#include <juce_graphics/juce_graphics.h>

// The wireframe look of the editor's controls: white faces with hairline black outlines when
// active, light grey faces with grey outlines when inactive, near-black ink.
namespace tarvelo::wireframe::colours
{
inline const juce::Colour activeFace { 0xffffffff };
inline const juce::Colour inactiveFace { 0xfff7f7f7 }; // the panel grey
inline const juce::Colour activeLine { 0xff000000 };
inline const juce::Colour inactiveLine { 0xff969696 }; // the muted grey
inline const juce::Colour ink { 0xff181818 };          // text, dots, icons, key outlines
inline const juce::Colour selectedSegment { 0xffe8e8e8 };
inline const juce::Colour buttonHover { 0xffeeeeee }; // hovered or held down
inline const juce::Colour buttonOn { 0xfff2f2f2 };
inline const juce::Colour pressedKey { 0xffdedede }; // also the text selection
inline const juce::Colour blackKeyFace { 0xfff5f5f5 };

inline const juce::Colour lightOn { 0xff50b996 };
inline const juce::Colour lightOff { 0xff424946 };
inline const juce::Colour ledOutline { 0xff303738 };
inline const juce::Colour ledFaceTop { 0xffd4d7d4 };
inline const juce::Colour ledFaceBottom { 0xff969c99 };
inline const juce::Colour ledCapTop { 0xfff5f4ed };
inline const juce::Colour ledCapBottom { 0xffbac1ba };
inline const juce::Colour ledCapPressedTop { 0xffaab0ac };
inline const juce::Colour ledCapPressedBottom { 0xffd0d4ce };

inline juce::Colour face (bool active)
{
    return active ? activeFace : inactiveFace;
}

inline juce::Colour line (bool active)
{
    return active ? activeLine : inactiveLine;
}
} // namespace tarvelo::wireframe::colours
