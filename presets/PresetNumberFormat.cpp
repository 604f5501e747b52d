/*
 * Turns a parameter value into preset text that reads back inside the parameter's range.
 * formatParameterValue replaces NaN, looks up the limits and picks the stepped or the continuous
 * form by whether the step is above zero. Both forms parse their own output and correct it if
 * rounding has pushed it past a limit.
 */
#include "presets/PresetNumberFormat.h"

#include "parameters/ParameterTable.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace tarvelo::state
{
namespace
{
// Ends the upward search in formatStepped even if no text reaches the minimum.
constexpr long long kMaxGridSteps = 1LL << 40;

// std::to_chars prints in the "C" format; printf would follow the host's LC_NUMERIC.
juce::String print (double value, std::chars_format format, int precision)
{
    char buffer[64];
    const auto result = std::to_chars (buffer, buffer + sizeof (buffer), value, format, precision);
    // to_chars writes no terminating zero, so the length comes from the end pointer.
    return juce::String (buffer, std::size_t (result.ptr - buffer));
}

// The text as the state reader stores it: a double narrowed to float.
float parse (const juce::String& text)
{
    // from_chars leaves this zero in place when the text holds no number.
    double value = 0.0;
    const auto* begin = text.toRawUTF8();
    std::from_chars (begin, begin + text.getNumBytesAsUTF8(), value);
    return float (value);
}

juce::String formatStepped (float value, float minimum, float maximum, double step)
{
    // The step only selects one of three print grids: a step of 1 gives whole numbers, 0.1 gives
    // tenths and 0.01 gives hundredths.
    const double quantum = step >= 0.5 ? 1.0 : (step >= 0.05 ? 0.1 : 0.01);
    const int decimals = step >= 0.5 ? 0 : (step >= 0.05 ? 1 : 2);
    const auto textAt = [&] (long long n) {
        return print (double (minimum) + double (n) * quantum, std::chars_format::fixed, decimals);
    };

    // Grid points are counted from the minimum. With a range of 0 to 10 and step 0.1, 3.14159
    // gives n = 31 and the text "3.1".
    auto n = std::llround ((double (juce::jlimit (minimum, maximum, value)) - minimum) / quantum);
    auto text = textAt (n);
    // Printing can round a grid point out of the range. With minimum 0.12 and tenths, n = 0 prints
    // "0.1", which is too low, so n = 1 prints "0.2".
    while (parse (text) < minimum && n < kMaxGridSteps)
        text = textAt (++n);
    while (parse (text) > maximum && n > 0)
        text = textAt (--n);
    return text;
}

// `clamped` is the value already inside the range.
juce::String formatContinuous (float clamped, float minimum, float maximum)
{
    auto text = print (clamped, std::chars_format::general, 9);
    // 17 digits restore the widened double exactly, and so the clamped float, which lies inside
    // the range.
    if (const float back = parse (text); back < minimum || back > maximum)
        text = print (clamped, std::chars_format::general, 17);
    return text;
}
} // namespace

juce::String formatParameterValue (int index, float plainValue)
{
    // An index outside the table is moved to its nearest end: -1 uses entry 0.
    const auto i = std::size_t (juce::jlimit (0, kNumParameters - 1, index));
    // Must come before the clamping, because NaN fails every comparison and would pass through
    // jlimit.
    const float value = std::isnan (plainValue) ? kParameterDefaults[i] : plainValue;
    const float minimum = kParameterMinima[i];
    const float maximum = kParameterMaxima[i];
    if (const double step = kParameterSteps[i]; step > 0.0)
        return formatStepped (value, minimum, maximum, step);
    return formatContinuous (juce::jlimit (minimum, maximum, value), minimum, maximum);
}
} // namespace tarvelo::state
