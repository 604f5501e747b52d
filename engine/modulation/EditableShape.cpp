#include "engine/modulation/EditableShape.h"

#include <algorithm>
#include <cmath>

namespace tarvelo::dsp::mod
{
namespace
{
constexpr float kMinSpacing = 1.0e-6f;
constexpr float kLastInterior = 0.999999f;
constexpr std::int32_t kMaxGrid = 64;

float clampOrZero (float value, float low, float high) noexcept
{
    return std::isnan (value) ? 0.0f : std::clamp (value, low, high);
}

std::int32_t sanitizeGrid (std::int32_t grid) noexcept
{
    return grid >= 0 && grid <= kMaxGrid ? grid : kMaxGrid;
}

void sortPoints (EditableShape& shape) noexcept
{
    for (std::uint32_t i = 0; i < shape.count; ++i)
    {
        auto& point = shape.points[i];
        point.x = clampOrZero (point.x, 0.0f, 1.0f);
        point.y = clampOrZero (point.y, -1.0f, 1.0f);
        point.curve = clampOrZero (point.curve, -1.0f, 1.0f);
        point.kind = point.kind == 1 ? 1 : 0;
        for (std::uint32_t j = i; j > 0 && shape.points[j - 1].x > shape.points[j].x; --j)
            std::swap (shape.points[j - 1], shape.points[j]);
    }
}

void dropCrowdedPoints (EditableShape& shape) noexcept
{
    const auto last = shape.points[shape.count - 1];
    std::uint32_t kept = 1;
    for (std::uint32_t i = 1; i + 1 < shape.count; ++i)
    {
        const auto& point = shape.points[i];
        if (point.x >= shape.points[kept - 1].x + kMinSpacing && point.x < kLastInterior)
            shape.points[kept++] = point;
    }
    shape.points[kept++] = last;
    shape.count = kept;
    std::fill (shape.points.begin() + kept, shape.points.end(), EditableShape::Point {});
}
} // namespace

EditableShape EditableShape::sanitize (const EditableShape& input) noexcept
{
    EditableShape shape = input;
    if (shape.baselineShape < 0 || shape.baselineShape > 6)
        shape.baselineShape = 6;
    shape.baselineFlags &= 3u;
    shape.baselineValue = clampOrZero (shape.baselineValue, -1.0f, 1.0f);
    shape.smoothing = std::isnan (shape.smoothing) ? 0.01f : std::clamp (shape.smoothing, 1.0e-9f, 0.49f);
    shape.count = std::clamp (shape.count, kMinPoints, kMaxPoints);
    shape.timeGrid = sanitizeGrid (shape.timeGrid);
    shape.valueGrid = sanitizeGrid (shape.valueGrid);
    sortPoints (shape);
    shape.points[0].x = 0.0f;
    shape.points[shape.count - 1].x = 1.0f;
    dropCrowdedPoints (shape);
    return shape;
}
} // namespace tarvelo::dsp::mod
