/*
 * Checks the text forms of percent and degree values in both directions, including clamping,
 * cut-off lengths and unreadable input.
 */
#include "parameters/ParameterTexts.h"

#include <gtest/gtest.h>

#include <limits>

namespace tarvelo::state
{
TEST (ParameterTexts, SignedPercent)
{
    struct Case { float value; int length; const char* text; };
    // Values clamp to -100..100, and both zeros and NaN print without a sign. A positive length
    // cuts the finished text, so "+12.5%" becomes "+12"; 0 and -1 leave it whole.
    for (const auto c : { Case { 12.5f, 0, "+12.5%" }, Case { -3.0f, 0, "-3.0%" }, Case { 0.0f, 0, "0.0%" },
                          Case { -0.0f, 0, "0.0%" }, Case { 250.0f, 0, "+100.0%" }, Case { -250.0f, -1, "-100.0%" },
                          Case { 12.5f, 3, "+12" }, Case { std::numeric_limits<float>::quiet_NaN(), 0, "0.0%" } })
        EXPECT_EQ (signedPercentText (c.value, c.length), c.text) << c.value;

    struct Parse { const char* text; float value; };
    // Plus and percent signs are skipped wherever they stand, so "+%+3" reads as 3.
    for (const auto c : { Parse { "150%", 100.0f }, Parse { "+7%", 7.0f }, Parse { "-12.5 %", -12.5f }, Parse { "abc", 0.0f },
                          Parse { "", 0.0f }, Parse { "-500", -100.0f }, Parse { "+%+3", 3.0f } })
        EXPECT_FLOAT_EQ (signedPercentValue (c.text), c.value) << c.text;
}

TEST (ParameterTexts, Degrees)
{
    EXPECT_EQ (degreesText (90.0f, 0), "90.0 degrees");
    EXPECT_EQ (degreesText (-5.0f, 0), "0.0 degrees");
    EXPECT_EQ (degreesText (720.0f, 5), "360.0");
    struct Parse { const char* text; float value; };
    // The escaped bytes are the UTF-8 degree sign, hence fromUTF8. Results clamp to 0..360, and
    // text without a number gives 0.
    for (const auto c : { Parse { "45 DEG", 45.0f }, Parse { "400\xc2\xb0", 360.0f }, Parse { "12.5 degrees", 12.5f },
                          Parse { "90 Degrees", 90.0f }, Parse { "x", 0.0f }, Parse { "-20", 0.0f } })
        EXPECT_FLOAT_EQ (degreesValue (juce::String::fromUTF8 (c.text)), c.value) << c.text;
}
} // namespace tarvelo::state
