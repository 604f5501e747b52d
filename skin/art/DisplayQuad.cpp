/*
 * Turns four canvas corners into a display and paints flat content through them. The corners are
 * checked before the enclosing rectangle and the inverse projection are derived from them. Drawing
 * works backwards, from each output pixel to a content position, so rounding leaves no holes
 * inside the quad. It relies on rectangle and projection coming from the same corners.
 */
#include "skin/art/DisplayQuad.h"

#include "skin/art/ArtTexts.h"
#include "skin/art/SkinValueReaders.h"
#include "skin/art/StraightPixels.h"

#include <algorithm>
#include <cmath>

namespace tarvelo::skin::native
{
namespace
{
constexpr double kMinCornerTurn = 0.000001;
constexpr double kMinDeterminant = 1e-10;
constexpr double kMinPerspectiveDivisor = 1e-12;

// The finite, bounded coordinates proved here are what makes the int casts in makeDisplayQuad
// valid.
bool insideCanvas (juce::Point<double> p, int canvasWidth, int canvasHeight)
{
    return std::isfinite (p.x) && std::isfinite (p.y) && p.x >= 0.0 && p.x <= canvasWidth && p.y >= 0.0 && p.y <= canvasHeight;
}

// The turn at corner i + 1 of the path corner i → i + 1 → i + 2, indices modulo 4.
double cornerTurn (const Display::Quad& q, std::size_t i)
{
    // The cross product of the two edges. (0, 0), (10, 0), (10, 10) gives 10 × 10 − 0 × 0 = 100;
    // the opposite winding gives a negative value, and three corners in line give 0.
    const auto& a = q[i % 4];
    const auto& b = q[(i + 1) % 4];
    const auto& c = q[(i + 2) % 4];
    return (b.x - a.x) * (c.y - b.y) - (c.x - b.x) * (b.y - a.y);
}

void checkCorners (const Display::Quad& corners, int canvasWidth, int canvasHeight)
{
    double previousTurn = 0.0;
    for (std::size_t i = 0; i < corners.size(); ++i)
    {
        throwUnless (insideCanvas (corners[i], canvasWidth, canvasHeight), artText::kDisplayQuadOutsideCanvas);
        const auto turn = cornerTurn (corners, i);
        // Four turns of one sign make the quad convex, and comparing neighbours is enough to prove
        // it. The turn reads two corners ahead, so a NaN in corner 1 or 2 already fails here at i
        // = 0, before its own range check.
        throwUnless (std::abs (turn) > kMinCornerTurn && (i == 0 || turn * previousTurn > 0.0), artText::kDisplayQuadNotConvex);
        previousTurn = turn;
    }
}

struct ContentPoint
{
    bool inside = false;
    double u = 0.0, v = 0.0;
};

ContentPoint contentPointAt (const Display::Projection& m, double x, double y)
{
    const auto q = m[6] * x + m[7] * y + m[8];
    // Near the map's horizon the division would blow up; the default point counts as outside, so
    // the pixel stays transparent.
    if (std::abs (q) < kMinPerspectiveDivisor)
        return {};
    const auto u = (m[0] * x + m[1] * y + m[2]) / q;
    const auto v = (m[3] * x + m[4] * y + m[5]) / q;
    // The comparisons are false for NaN, so a non-finite coordinate is outside too.
    return { u >= 0.0 && u <= 1.0 && v >= 0.0 && v <= 1.0, u, v };
}

// The framework's colour interpolation on the two neighbours of each axis.
juce::PixelARGB sampleBilinear (const StraightPixels& content, double u, double v)
{
    const auto w = content.width(), h = content.height();
    // Content pixel i has its centre at i + 0.5, hence the half step. With w = 4, u = 0.5 gives
    // 1.5: columns 1 and 2, half each. u = 1 gives 3.5, clamped to 3, where the last column serves
    // as both neighbours.
    const auto px = std::clamp (u * w - 0.5, 0.0, double (w - 1));
    const auto py = std::clamp (v * h - 0.5, 0.0, double (h - 1));
    const auto x0 = int (px), y0 = int (py); // non-negative, so truncation is the floor
    const auto x1 = std::min (x0 + 1, w - 1), y1 = std::min (y0 + 1, h - 1);
    const auto fx = float (px - x0), fy = float (py - y0);
    const auto top = interpolatedStraight (content.at (x0, y0), content.at (x1, y0), fx);
    const auto bottom = interpolatedStraight (content.at (x0, y1), content.at (x1, y1), fx);
    return interpolatedStraight (top, bottom, fy);
}
} // namespace

Display makeDisplayQuad (const juce::String& id, const Display::Quad& corners, int canvasWidth, int canvasHeight)
{
    checkCorners (corners, canvasWidth, canvasHeight);
    auto [minX, maxX] = std::minmax ({ corners[0].x, corners[1].x, corners[2].x, corners[3].x });
    auto [minY, maxY] = std::minmax ({ corners[0].y, corners[1].y, corners[2].y, corners[3].y });
    Display display;
    display.id = id;
    display.quad = corners;
    // Rounded outwards: corners from 10.2 to 20.7 give x 10 and width 21 − 10 = 11. The checked
    // corners are not all in line, so width and height are at least 1.
    display.x = int (std::floor (minX));
    display.y = int (std::floor (minY));
    display.width = int (std::ceil (maxX)) - display.x;
    display.height = int (std::ceil (maxY)) - display.y;
    display.projection = displayProjection (corners);
    return display;
}

// Finds the perspective terms g and h first, then the rest of the forward matrix, then its
// inverse. A parallelogram has sx = sy = 0, so g and h are 0 and the map is affine. For the square
// from (0, 0) to (10, 10) the result takes (5, 5) to (0.5, 0.5).
Display::Projection displayProjection (const Display::Quad& corners)
{
    const auto x0 = corners[0].x, x1 = corners[1].x, x2 = corners[2].x, x3 = corners[3].x;
    const auto y0 = corners[0].y, y1 = corners[1].y, y2 = corners[2].y, y3 = corners[3].y;
    const auto dx1 = x1 - x2, dx2 = x3 - x2, dy1 = y1 - y2, dy2 = y3 - y2;
    const auto sx = x0 - x1 + x2 - x3, sy = y0 - y1 + y2 - y3;
    const auto den = dx1 * dy2 - dy1 * dx2;
    throwUnless (std::abs (den) > kMinDeterminant, artText::kDegenerateDisplayQuad);
    const auto g = (sx * dy2 - sy * dx2) / den;
    const auto h = (dx1 * sy - dy1 * sx) / den;

    // The forward map from the unit square: X = (A u + B v + C) ÷ (g u + h v + 1), Y likewise with D, E, F.
    const auto a = x1 - x0 + g * x1, b = x3 - x0 + h * x3, c = x0;
    const auto d = y1 - y0 + g * y1, e = y3 - y0 + h * y3, f = y0;
    const auto det = a * (e - f * h) - b * (d - f * g) + c * (d * h - e * g);
    throwUnless (std::abs (det) > kMinDeterminant, artText::kSingularDisplayProjection);

    // The adjugate, divided by det below. That factor cancels out of u and v, but it sets the
    // scale of the divisor that contentPointAt holds against its limit.
    Display::Projection inverse { e - f * h, c * h - b, b * f - c * e,
                                  f * g - d, a - c * g, c * d - a * f,
                                  d * h - e * g, b * g - a * h, a * e - b * d };
    for (auto& m : inverse)
        m /= det;
    return inverse;
}

juce::Image drawDisplayContent (const Display& display, const juce::Image& content, const state::CancelCheck& cancel)
{
    throwIfCancelled (cancel);
    throwUnless (content.isValid() && display.width > 0 && display.height > 0, artText::kInvalidDisplayContent);

    // Cleared on creation, because the loop writes only the pixels inside the quad.
    juce::Image output (juce::Image::ARGB, display.width, display.height, true, juce::SoftwareImageType());
    const StraightPixels source (content);
    const juce::Image::BitmapData target (output, juce::Image::BitmapData::writeOnly);
    for (int row = 0; row < display.height; ++row)
    {
        throwIfCancelled (cancel);
        const auto y = display.y + row + 0.5;
        for (int column = 0; column < display.width; ++column)
        {
            const auto point = contentPointAt (display.projection, display.x + column + 0.5, y);
            if (point.inside)
                storeStraight (target, column, row, sampleBilinear (source, point.u, point.v));
        }
    }
    return output;
}
} // namespace tarvelo::skin::native
