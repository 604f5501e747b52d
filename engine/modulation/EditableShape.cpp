/*
 * Repairs shape records and compares them. sanitize works on a copy: it limits the single fields,
 * sorts the points while clamping them, pins the ends, thins the interior and resets the unused
 * slots. That order matters, since the thinning compares neighbours and relies on sorted points.
 */
#include "engine/modulation/EditableShape.h"

#include <algorithm>
#include <cmath>

namespace tarvelo::dsp::mod
{
namespace
{
float clampOr (float value, float low, float high, float nanValue) noexcept
{
    // NaN has to be caught first, as std::clamp would pass it on; infinities go to the nearer
    // bound.
    return std::isnan (value) ? nanValue : std::clamp (value, low, high);
}

std::int32_t gridOrMax (std::int32_t grid) noexcept
{
    // Out of range on either side gives the maximum: -1 becomes 64, not 0.
    return grid >= 0 && grid <= EditableShape::kMaxGrid ? grid : EditableShape::kMaxGrid;
}
} // namespace

EditableShape EditableShape::sanitize (const EditableShape& shape) noexcept
{
    auto s = shape;
    if (s.baselineShape < 0 || s.baselineShape > kNumBaselineShapes)
        s.baselineShape = kNumBaselineShapes;
    s.baselineFlags &= 3u;
    s.baselineValue = clampOr (s.baselineValue, -1.0f, 1.0f, 0.0f);
    s.smoothing = clampOr (s.smoothing, kMinSmoothing, kMaxSmoothing, 0.01f);
    s.count = std::clamp (s.count, kMinPoints, kMaxPoints);
    s.timeGrid = gridOrMax (s.timeGrid);
    s.valueGrid = gridOrMax (s.valueGrid);

    for (std::uint32_t i = 0; i < s.count; ++i)
    {
        auto p = s.points[i];
        p.x = clampOr (p.x, 0.0f, 1.0f, 0.0f);
        p.y = clampOr (p.y, -1.0f, 1.0f, 0.0f);
        p.curve = clampOr (p.curve, -1.0f, 1.0f, 0.0f);
        p.kind = p.kind == 1 ? 1 : 0;
        auto j = i;
        // Insertion sort; the strict comparison keeps points of equal x in their given order.
        for (; j > 0 && s.points[j - 1].x > p.x; --j)
            s.points[j] = s.points[j - 1];
        s.points[j] = p;
    }

    s.points[0].x = 0.0f;
    s.points[s.count - 1].x = 1.0f;

    std::uint32_t kept = 1;
    for (std::uint32_t i = 1; i + 1 < s.count; ++i)
    {
        const auto& p = s.points[i];
        // Of points at 0, 0.25, 0.25 and 1 the second 0.25 is dropped. kept never passes i, so no
        // unread point is overwritten.
        if (p.x >= s.points[kept - 1].x + kMinInteriorGap && p.x < kInteriorLimit)
            s.points[kept++] = p;
    }
    s.points[kept++] = s.points[s.count - 1];
    s.count = kept;

    // operator== compares all 33 slots, so leftovers here would make equal shapes differ.
    for (auto i = s.count; i < kMaxPoints; ++i)
        s.points[i] = {};
    return s;
}

bool EditableShape::operator== (const EditableShape& other) const noexcept
{
    return points == other.points && count == other.count && timeGrid == other.timeGrid
        && valueGrid == other.valueGrid && baselineShape == other.baselineShape
        && baselineFlags == other.baselineFlags && baselineValue == other.baselineValue
        && smoothing == other.smoothing;
}
} // namespace tarvelo::dsp::mod
