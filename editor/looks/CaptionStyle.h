#pragma once

#include <juce_core/juce_core.h>

// How the wireframe look sets a caption: its abbreviation, the face and size of the primary
// family, the tracking and whether the outline is also stroked.
namespace tarvelo::wireframe
{
struct CaptionStyle
{
    juce::String text;
    int face;
    float height;
    float tracking;
    bool stroked;
};

// The product wordmark is set in the wordmark face at 16, unstroked; a section caption (an
// "OSC " or "FILTER " caption or one of the section names) asked for at 10 or more at 11.5;
// every other caption at 9.29. Long parameter names and the first four macros are abbreviated.
CaptionStyle captionStyle (const juce::String& text, float requestedHeight);
} // namespace tarvelo::wireframe
