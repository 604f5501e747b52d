#pragma once

#include <juce_core/juce_core.h>

// What the LFO's pitch route makes of a shape value: scale semitones per unit of value, offset
// semitones at value 0, a snap step in semitones (0 = none) and the text shown for it. [message]
namespace tarvelo::ui044
{
// " · ", between the parts of the readout and of the LFO menus' and buttons' texts.
inline const juce::String kLfoTextSeparator = juce::String::fromUTF8 (" \xc2\xb7 ");

// Below this many semitones per unit the readout has no pitch grid.
inline constexpr float kMinPitchScale = 1.0e-8f;

struct LfoPitchReadout
{
    float scale = 0.0f;
    float offset = 0.0f;
    float step = 0.0f;
    juce::String text;

    bool operator== (const LfoPitchReadout& other) const
    {
        return scale == other.scale && offset == other.offset && step == other.step && text == other.text;
    }
    bool operator!= (const LfoPitchReadout& other) const { return ! (*this == other); }
};
} // namespace tarvelo::ui044
