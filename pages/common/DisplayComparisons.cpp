/*
 * Decides whether a shape or a pitch readout has changed, exactly for shapes and with a float
 * tolerance for readouts.
 */
#include "pages/common/DisplayComparisons.h"

#include "pages/common/ApproximateEquality.h"

namespace tarvelo::ui
{
namespace
{
using dsp::mod::EditableShape;

// NaN never matches, so a float pair that does not order counts as a change.
bool sameFloat (float a, float b) noexcept { return a == b; }

// Reads b up to a's count, so the counts must already be known to be equal. Points beyond the
// count are ignored.
bool samePoints (const EditableShape& a, const EditableShape& b) noexcept
{
    for (std::uint32_t i = 0; i < a.count; ++i)
    {
        const auto& p = a.points[i];
        const auto& q = b.points[i];
        if (! sameFloat (p.x, q.x) || ! sameFloat (p.y, q.y) || ! sameFloat (p.curve, q.curve) || p.kind != q.kind)
            return false;
    }
    return true;
}
} // namespace

bool sameShape (const EditableShape& a, const EditableShape& b) noexcept
{
    // samePoints stays last: the && chain reaches it only once the counts match, and the cheap
    // settings are compared before the loop.
    return a.count == b.count && a.timeGrid == b.timeGrid && a.valueGrid == b.valueGrid
           && a.baselineShape == b.baselineShape && a.baselineFlags == b.baselineFlags
           && sameFloat (a.baselineValue, b.baselineValue) && sameFloat (a.smoothing, b.smoothing) && samePoints (a, b);
}

bool sameReadout (const ui044::LfoPitchReadout& a, const ui044::LfoPitchReadout& b)
{
    // Tiny rounding differences in the floats do not count as a change, but any difference in the
    // text does.
    return approximatelyEqualFloats (a.scale, b.scale) && approximatelyEqualFloats (a.offset, b.offset)
           && approximatelyEqualFloats (a.step, b.step) && a.text == b.text;
}
} // namespace tarvelo::ui
