#pragma once

#include <juce_core/juce_core.h>

// The two custom value texts: signed percent (filter.env.amount) and degrees (LFO phase
// positions). Every other parameter uses the framework's texts. Pure; any thread.
namespace tarvelo::state
{
// "+12.5%", "-3.0%", "0.0%"; clamped to -100..100, cut to maximumLength (64 when <= 0).
juce::String signedPercentText (float value, int maximumLength);
// Drops every "%" and "+", parses the rest (0 when unparseable), clamps to -100..100.
float signedPercentValue (const juce::String& text);

// "90.0 degrees"; clamped to 0..360, cut to maximumLength (64 when <= 0).
juce::String degreesText (float value, int maximumLength);
// Drops the characters of " degreeDEGREEsS" and the degree sign, parses, clamps to 0..360.
float degreesValue (const juce::String& text);
} // namespace tarvelo::state
