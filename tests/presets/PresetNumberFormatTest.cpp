/*
 * Formats parameter values as preset text and checks the result in two ways: against a table of
 * exact strings, and by parsing the text back and comparing it with the parameter's grid and
 * range. Both helpers run under the default locale and again while a comma-decimal numeric locale
 * is active, so a formatter that took its decimal point from the C locale would fail the second
 * test. That test also builds a whole preset document under the locale and reads it for errors.
 */
#include "presets/PresetNumberFormat.h"

#include "parameters/ParameterLookup.h"
#include "parameters/ParameterTable.h"
#include "support/PresetDocumentFixture.h"
#include "support/ScopedNumericLocale.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tarvelo::state
{
namespace
{
struct Case
{
    const char* id;
    float value;
    const char* text;
};

const Case kCases[] {
    { "osc1.fine", -7.0f, "-7.00" },        // step 0.01
    { "delay.time", 375.0f, "375.0" },      // step 0.1
    { "osc1.type", 1.0f, "1" },             // step 1
    { "osc1.type", 9.0f, "7" },             // above the maximum
    { "osc1.octave", -3.4f, "-2" },         // below the minimum
    { "delay.time", 375.04f, "375.0" },     // snapped to the grid
    { "reverb.decay", 0.2f, "0.20" },       // a minimum that is not a float of the grid
    { "filter.resonance", 0.1f, "0.100000001" },
    { "filter.frequency", 1000.0f, "1000" },
    { "filter.frequency", 1e9f, "20000" },
    { "amp.attack", 0.01f, "0.00999999978" },
    { "osc1.level", std::nanf (""), "0.71320194" }, // the default
};

void expectTheTexts()
{
    for (const auto& c : kCases)
        EXPECT_EQ (formatParameterValue (parameterIndexOf (juce::String (c.id)), c.value), c.text) << c.id << " " << c.value;
}

// Where the value's text reads back: the nearest grid value for a stepped parameter, the
// value itself for a continuous one.
void expectEveryParameterReadsBackOnItsGrid()
{
    for (int i = 0; i < kNumParameters; ++i)
    {
        const auto k = size_t (i);
        const float lo = kParameterMinima[k], hi = kParameterMaxima[k], step = kParameterSteps[k];
        for (const double t : { 0.0, 0.13, 0.5, 0.77, 1.0 })
        {
            const float value = float (lo + t * (hi - lo));
            const double back = formatParameterValue (i, value).getDoubleValue();
            // Compared as floats because 0.2f is about 0.200000003: a minimum of 0.2f printed as
            // 0.20 parses to a double just below it.
            ASSERT_GE (float (back), lo) << i;
            ASSERT_LE (float (back), hi) << i;
            if (step > 0.0f)
            {
                const double grid = std::round ((double (value) - lo) / step);
                // Measured in steps, so the tolerance is a thousandth of a step whatever the
                // step's size.
                EXPECT_NEAR ((back - lo) / step, grid, 1e-3) << i << " " << value;
            }
            else
                EXPECT_EQ (float (back), value) << i;
        }
    }
}
} // namespace

TEST (PresetNumberFormat, PrintsStepsWithTheirDecimalsAndContinuousValuesExactly)
{
    expectTheTexts();
    expectEveryParameterReadsBackOnItsGrid();
}

TEST (PresetNumberFormat, IgnoresACommaDecimalNumericLocale)
{
    test::ScopedNumericLocale german;
    ASSERT_TRUE (german.isActive()) << "the comma-decimal locale could not be made or set";
    char printed[32];
    std::snprintf (printed, sizeof (printed), "%.2f", -7.0);
    // Proves that C formatting really follows the comma locale; otherwise the checks below could
    // pass without testing anything.
    ASSERT_STREQ (printed, "-7,00");

    expectTheTexts();
    expectEveryParameterReadsBackOnItsGrid();
    const auto text = test::freshPresetDocument ("Komma", "KEYS");
    EXPECT_EQ (test::presetReadError (text), "");
    EXPECT_FALSE (text.contains ("value=\"-7,00\""));
}
} // namespace tarvelo::state
