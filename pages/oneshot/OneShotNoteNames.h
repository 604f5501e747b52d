#pragma once

#include <juce_core/juce_core.h>

namespace tarvelo::ui
{
// The root shown when there is no record.
inline constexpr int kDefaultOneShotRoot = 60;

// The MIDI note's name with sharps and its octave, middle C (60) in octave 4: "C4", "C#-1", "G9".
// Notes outside 0..127 are clamped.
juce::String oneShotNoteName (int note);
} // namespace tarvelo::ui
