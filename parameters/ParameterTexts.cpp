/*
 * Formats floats as percent or degree text and parses them back, with both directions sharing one
 * clamp so neither yields NaN or an out-of-range number.
 */
#include "parameters/ParameterTexts.h"

#include <cmath>

namespace tarvelo::state
{
namespace
{
constexpr int kDefaultMaximumLength = 64;

juce::String cut (const juce::String& text, int maximumLength)
{
    // Cuts characters from the end, unit first: "+12.5%" at 3 becomes "+12".
    return text.substring (0, maximumLength > 0 ? maximumLength : kDefaultMaximumLength);
}

float clampedNumber (float value, float minimum, float maximum)
{
    // NaN is replaced first because it fails every comparison and would pass through jlimit;
    // infinities land on a limit.
    return juce::jlimit (minimum, maximum, std::isnan (value) ? 0.0f : value);
}
} // namespace

juce::String signedPercentText (float value, int maximumLength)
{
    const auto percent = clampedNumber (value, -100.0f, 100.0f);
    // Also catches -0.0, which would otherwise print a minus sign.
    if (percent == 0.0f)
        return cut ("0.0%", maximumLength);
    // Only the plus is added here, as the number brings its own minus.
    return cut ((percent > 0.0f ? "+" : "") + juce::String (percent, 1) + "%", maximumLength);
}

float signedPercentValue (const juce::String& text)
{
    return clampedNumber (text.removeCharacters ("%+").getFloatValue(), -100.0f, 100.0f);
}

juce::String degreesText (float value, int maximumLength)
{
    return cut (juce::String (clampedNumber (value, 0.0f, 360.0f), 1) + " degrees", maximumLength);
}

float degreesValue (const juce::String& text)
{
    const auto removed = juce::String (" degreeDEGREEsS") + juce::String::charToString (0x00b0);
    // Clamps rather than wraps: "370" gives 360, "-10" gives 0.
    return clampedNumber (text.removeCharacters (removed).getFloatValue(), 0.0f, 360.0f);
}
} // namespace tarvelo::state
