#pragma once

// Float comparison for display values that arrive every tick: equal when the difference is within
// the smallest normal float, or within float epsilon of the larger magnitude. NaN is never equal;
// equal infinities are. (JUCE 7.0.5's approximatelyEqual scales by the signed maximum, so two
// close negative values compare unequal there.) [any]
namespace tarvelo::ui
{
[[nodiscard]] bool approximatelyEqualFloats (float a, float b) noexcept;
} // namespace tarvelo::ui
