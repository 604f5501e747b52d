/*
 * Reads the path that createShapePath builds back into vertices and compares them with
 * dsp::evaluateEditableShape, so that the drawn line and the evaluated value agree. One test bends
 * the three segments of the default shape, the other turns the middle one into a hold.
 */
#include "editor/lfo/LfoShapePath.h"

#include "engine/modulation/LfoShapes.h"

#include <gtest/gtest.h>

#include <vector>

namespace tarvelo::ui044
{
using dsp::mod::EditableShape;

namespace
{
// In a plot of 1 x 2 at the origin a point's x is its time and 1 - y its value.
const juce::Rectangle<float> kPlot { 0.0f, 0.0f, 1.0f, 2.0f };

std::vector<juce::Point<float>> verticesOf (const juce::Path& path)
{
    std::vector<juce::Point<float>> vertices;
    for (juce::Path::Iterator it (path); it.next();)
        vertices.push_back ({ it.x1, it.y1 });
    return vertices;
}
} // namespace

TEST (LfoShapePath, CurvedSegmentsFollowTheEvaluationBelowZeroToo)
{
    EditableShape shape;
    shape.points[0].curve = 0.5f;
    shape.points[1].curve = -0.5f;
    shape.points[2].curve = 0.8f;
    const auto vertices = verticesOf (createShapePath (shape, kPlot));
    // One starting vertex, then kCurveSegmentLines for each of the default shape's three segments.
    ASSERT_EQ (vertices.size(), 1u + 3u * kCurveSegmentLines);

    auto lowest = 1.0f;
    for (const auto& v : vertices)
    {
        const auto value = 1.0f - v.y;
        EXPECT_NEAR (value, dsp::evaluateEditableShape (shape, double (v.x)), 1.0e-6f) << v.x;
        lowest = std::min (lowest, value);
    }
    EXPECT_EQ (lowest, -1.0f);
}

TEST (LfoShapePath, AHoldSegmentIsTwoLines)
{
    EditableShape shape;
    shape.points[1].kind = 1;
    const auto vertices = verticesOf (createShapePath (shape, kPlot));
    ASSERT_EQ (vertices.size(), 1u + 2u * kCurveSegmentLines + 2u);
    const auto first = 1u + kCurveSegmentLines;
    // The value 1 is held until time 0.75, so y stays 0 up to there; the second line drops to -1,
    // which is y = 2.
    EXPECT_EQ (vertices[first], (juce::Point<float> { 0.75f, 0.0f }));
    EXPECT_EQ (vertices[first + 1], (juce::Point<float> { 0.75f, 2.0f }));
}
} // namespace tarvelo::ui044
