/*
 * Builds the factory shapes from point lists in code. Small builders produce the regular patterns,
 * the irregular ones are listed point by point, and each result passes through sanitize before it
 * leaves. The case numbers in buildPreset are the indices of the name table and the menu groups,
 * so the three have to change together. Each point carries x, value, curve and kind, and describes
 * the segment that starts at it.
 */
#include "editor/lfo/LfoShapePresets.h"

#include "editor/lfo/LfoBuiltinShape.h"

#include <algorithm>
#include <vector>

namespace tarvelo::ui044
{
namespace
{
using Shape = dsp::mod::EditableShape;
using Point = Shape::Point;

// The kind that createShapePath draws as a flat step up to the next point.
constexpr int kHold = 1;
constexpr int kEighthsGrid = 8;
constexpr int kTripletGrid = 12;
constexpr float kRampCurve = -0.65f;
constexpr float kRampLength = 0.875f;
constexpr float kWubRise = -0.35f;
constexpr float kWubFall = 0.45f;

Shape shapeOf (const std::vector<Point>& points, int timeGrid = Shape().timeGrid)
{
    Shape shape;
    // Drops the default shape's points, so none of them linger beyond the new count.
    shape.points = {};
    // The copy does not check the length, so a list must fit the shape's point array; the longest
    // lists here have nine points.
    std::copy (points.begin(), points.end(), shape.points.begin());
    shape.count = static_cast<std::uint32_t> (points.size());
    shape.timeGrid = timeGrid;
    return shape;
}

// Eight held steps at the given levels, then the last point.
Shape eighths (const std::array<float, 8>& levels, float last)
{
    std::vector<Point> points;
    for (int k = 0; k < 8; ++k)
        points.push_back ({ static_cast<float> (k) / 8.0f, levels[static_cast<std::size_t> (k)], 0.0f, kHold });
    // Eight steps need a ninth point to close the last one at x = 1; its value shows only at the
    // very end.
    points.push_back ({ 1.0f, last, 0.0f, 0 });
    return shapeOf (points, kEighthsGrid);
}

Shape stairs (float from, float direction)
{
    std::array<float, 8> levels {};
    // Eight levels have seven gaps, hence the 7: from -1 upwards they are -1, -0.714 and so on to
    // exactly 1. The closing point returns to the start level, so a repeated cycle joins up.
    for (int k = 0; k < 8; ++k)
        levels[static_cast<std::size_t> (k)] = from + direction * 2.0f * static_cast<float> (k) / 7.0f;
    return eighths (levels, from);
}

// Falling ramps: each drops from 1 over 7/8 of its share, then holds -1.
Shape ramps (int count, int timeGrid)
{
    std::vector<Point> points;
    const auto n = static_cast<float> (count);
    for (int i = 0; i < count; ++i)
    {
        points.push_back ({ static_cast<float> (i) / n, 1.0f, kRampCurve, 0 });
        // With four ramps, the second starts at 0.25, reaches -1 at 1.875 / 4 = 0.46875 and holds
        // there until 0.5.
        points.push_back ({ (static_cast<float> (i) + kRampLength) / n, -1.0f, 0.0f, kHold });
    }
    points.push_back ({ 1.0f, 1.0f, 0.0f, 0 });
    return shapeOf (points, timeGrid);
}

// Each share rises from -1 to a peak at its middle and falls back. Three of them peak at 1/6, 1/2
// and 5/6, and the end value equals the start value.
Shape wubs (int count, int timeGrid)
{
    std::vector<Point> points;
    const auto n = static_cast<float> (count);
    for (int i = 0; i < count; ++i)
    {
        points.push_back ({ static_cast<float> (i) / n, -1.0f, kWubRise, 0 });
        points.push_back ({ (static_cast<float> (i) + 0.5f) / n, 1.0f, kWubFall, 0 });
    }
    points.push_back ({ 1.0f, -1.0f, 0.0f, 0 });
    return shapeOf (points, timeGrid);
}

// Takes an index already clamped by makePresetShape; the default branch is the shape of index 17.
Shape buildPreset (int index)
{
    switch (index)
    {
        case 0: return makeBuiltinShape (0, 0.01f, 0.0f);
        case 1: return Shape();
        case 2: return shapeOf ({ { 0.0f, 1.0f, 0.0f, 0 }, { 1.0f, -1.0f, 0.0f, 0 } });
        case 3: return shapeOf ({ { 0.0f, -1.0f, 0.0f, 0 }, { 1.0f, 1.0f, 0.0f, 0 } });
        case 4: return shapeOf ({ { 0.0f, 1.0f, 0.0f, kHold }, { 0.5f, -1.0f, 0.0f, kHold }, { 1.0f, 1.0f, 0.0f, 0 } });
        // High for the first quarter of the cycle and low for the other three.
        case 5: return shapeOf ({ { 0.0f, 1.0f, 0.0f, kHold }, { 0.25f, -1.0f, 0.0f, kHold }, { 1.0f, 1.0f, 0.0f, 0 } });
        case 6: return stairs (-1.0f, 1.0f);
        case 7: return stairs (1.0f, -1.0f);
        case 8: return eighths ({ 0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 1.0f }, 0.0f);
        case 9: return eighths ({ 1.0f, -1.0f, -0.5f, -1.0f, 0.5f, 1.0f, -1.0f, 0.0f }, 1.0f);
        case 10: return ramps (4, Shape().timeGrid);
        case 11: return ramps (3, kTripletGrid);
        // The same points as wubs would give for a count of 1.
        case 12: return shapeOf ({ { 0.0f, -1.0f, kWubRise, 0 }, { 0.5f, 1.0f, kWubFall, 0 }, { 1.0f, -1.0f, 0.0f, 0 } });
        case 13: return wubs (2, Shape().timeGrid);
        case 14: return wubs (3, kTripletGrid);
        case 15:
            // Four falls from peaks of 1, 0.75, 0.5 and 0.25, each an eighth long and followed by
            // an eighth held at -1.
            return shapeOf ({ { 0.0f, 1.0f, -0.5f, 0 },
                              { 0.125f, -1.0f, 0.0f, kHold },
                              { 0.25f, 0.75f, -0.5f, 0 },
                              { 0.375f, -1.0f, 0.0f, kHold },
                              { 0.5f, 0.5f, -0.5f, 0 },
                              { 0.625f, -1.0f, 0.0f, kHold },
                              { 0.75f, 0.25f, -0.5f, 0 },
                              { 0.875f, -1.0f, 0.0f, kHold },
                              { 1.0f, 1.0f, 0.0f, 0 } });
        case 16:
            // The falls differ in length, at 2, 3, 4 and 2 sixteenths, which gives the uneven
            // rhythm; each again ends in a hold at -1.
            return shapeOf ({ { 0.0f, 1.0f, -0.75f, 0 },
                              { 0.125f, -1.0f, 0.0f, kHold },
                              { 0.25f, 0.75f, 0.6f, 0 },
                              { 0.4375f, -1.0f, 0.0f, kHold },
                              { 0.5f, 1.0f, -0.5f, 0 },
                              { 0.75f, -1.0f, 0.0f, kHold },
                              { 0.8125f, 0.5f, -0.8f, 0 },
                              { 0.9375f, -1.0f, 0.0f, kHold },
                              { 1.0f, 1.0f, 0.0f, 0 } });
        default:
            // One peak at the first quarter, back to -1 by the half, then low for the rest of the
            // cycle. The last segment joins two equal values.
            return shapeOf ({ { 0.0f, -1.0f, -0.6f, 0 },
                              { 0.25f, 1.0f, 0.8f, 0 },
                              { 0.5f, -1.0f, 0.0f, kHold },
                              { 0.875f, -1.0f, -0.25f, 0 },
                              { 1.0f, -1.0f, 0.0f, 0 } });
    }
}
} // namespace

dsp::mod::EditableShape makePresetShape (int index)
{
    return Shape::sanitize (buildPreset (std::clamp (index, 0, kNumLfoShapePresets - 1)));
}
} // namespace tarvelo::ui044
