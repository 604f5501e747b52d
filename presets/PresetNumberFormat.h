#pragma once

#include <juce_core/juce_core.h>

// The text of a parameter value in a preset document. Stepped values are clamped, snapped to
// the grid and printed with the step's decimals; continuous values with 9 significant digits,
// 17 when 9 would read back outside the range. Printed in the "C" number format whatever
// LC_NUMERIC the host has set. [any]
namespace tarvelo::state
{
// `index` 0..505; a NaN value is printed as the parameter's default.
juce::String formatParameterValue (int index, float plainValue);
} // namespace tarvelo::state
