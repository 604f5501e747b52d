#pragma once

#include "editor/controls/ControlEnvironment.h"

#include <juce_audio_processors/juce_audio_processors.h>

// The texts of the floating value readout while a knob is edited. [message]
namespace tarvelo::ui
{
// The parameter's name upper-cased and trimmed (64 characters), its id when the name is empty or
// there is no parameter.
[[nodiscard]] juce::String readoutName (const juce::RangedAudioParameter* parameter, preview::Control ctl);

// A decimal text without trailing zeros and point; "-0" reads "0".
[[nodiscard]] juce::String withoutTrailingZeros (const juce::String& text);

// "+25.0 %": the sign, the absolute depth with one decimal and the percent sign.
[[nodiscard]] juce::String signedPercentText (float depth);

// NAME: value and unit, the number tidied; "ID: --" for an index without a parameter.
[[nodiscard]] juce::String formatReadoutText (const ControlEnvironment& environment, preview::Control ctl,
                                              float normalised);

// "LFO 1 -> CUTOFF: +25.0 %".
[[nodiscard]] juce::String depthReadoutText (const ControlEnvironment& environment, preview::Control ctl,
                                             int source, float depth);
} // namespace tarvelo::ui
