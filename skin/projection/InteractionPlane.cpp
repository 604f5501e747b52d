/*
 * Builds, inverts and applies the projective matrices that link the unit square to a quad.
 * parseProjectionFrame drives the reading: it checks the native frame, picks one of two quads, has
 * buildPlaneTransform validate and solve it, then stores that matrix with its inverse. Bad input
 * throws while a plane is being built, whereas applying a finished matrix is noexcept and answers
 * with an empty optional.
 */
#include "skin/projection/InteractionPlane.h"

#include "skin/projection/ProjectionTexts.h"

#include <cmath>
#include <stdexcept>

namespace tarvelo::skin::r27
{
namespace
{
// Below these magnitudes a corner turn, a perspective denominator or a determinant counts as zero.
constexpr double kMinimumTurn = 1e-8;
constexpr double kMinimumDenominator = 1e-10;

struct Corner
{
    double x, y;
};

double cross (Corner a, Corner b) noexcept { return a.x * b.y - a.y * b.x; }
Corner operator- (Corner a, Corner b) noexcept { return { a.x - b.x, a.y - b.y }; }

// Each corner's numbers are read before the next corner is looked at.
std::array<Corner, 4> readCorners (const juce::var& corners)
{
    const auto* list = corners.getArray();
    if (list == nullptr || list->size() != 4)
        throw std::invalid_argument (texts::kPlaneNeedsFourCorners);

    std::array<Corner, 4> result {};
    for (int i = 0; i < 4; ++i)
    {
        const auto* pair = list->getReference (i).getArray();
        if (pair == nullptr || pair->size() != 2)
            throw std::invalid_argument (texts::kInvalidPlaneCorner);
        result[(size_t) i] = { readProjectionCoordinate (pair->getReference (0)),
                               readProjectionCoordinate (pair->getReference (1)) };
    }
    return result;
}

// Every turn of the outline is clearly non-zero and all turn the same way.
void requireConvex (const std::array<Corner, 4>& p)
{
    // The corners (0,0), (1,0), (1,1), (0,1) give four turns of 1, and the reverse order four of
    // -1. A crossed outline such as (0,0), (1,1), (1,0), (0,1) gives -1, -1, 1, 1 and is refused.
    // Three neighbour products are enough to prove that four signs agree.
    const std::array<double, 4> turns { cross (p[1] - p[0], p[2] - p[1]), cross (p[2] - p[1], p[3] - p[2]),
                                        cross (p[3] - p[2], p[0] - p[3]), cross (p[0] - p[3], p[1] - p[0]) };
    bool convex = true;
    for (size_t i = 0; i < turns.size(); ++i)
    {
        convex = convex && std::abs (turns[i]) >= kMinimumTurn;
        if (i > 0)
            convex = convex && turns[i] * turns[i - 1] > 0.0;
    }
    if (! convex)
        throw std::invalid_argument (texts::kDegeneratePlane);
}
} // namespace

double readProjectionCoordinate (const juce::var& value)
{
    // The type is tested before the cast because juce::var would also convert strings and booleans
    // to numbers. A missing property arrives as a void var and throws here too.
    if (value.isInt() || value.isInt64() || value.isDouble())
    {
        const auto number = static_cast<double> (value);
        if (std::isfinite (number))
            return number;
    }
    throw std::invalid_argument (texts::kNonFiniteCoordinate);
}

PlaneMatrix buildPlaneTransform (const juce::var& corners)
{
    const auto p = readCorners (corners);
    requireConvex (p);

    const auto [x0, y0] = p[0];
    const auto [x1, y1] = p[1];
    const auto [x2, y2] = p[2];
    const auto [x3, y3] = p[3];
    // These sums measure how far the quad is from a parallelogram, for which both are zero.
    // Corners (0,0), (2,0), (1,1), (0,1) give sx = -1 and sy = 0, then den = -1, g = 0 and h = 1.
    const auto sx = x0 - x1 + x2 - x3;
    const auto sy = y0 - y1 + y2 - y3;
    double g = 0.0, h = 0.0; // a parallelogram keeps the affine map
    if (std::abs (sx) + std::abs (sy) > kMinimumDenominator)
    {
        const auto dx1 = x1 - x2, dx2 = x3 - x2, dy1 = y1 - y2, dy2 = y3 - y2;
        const auto den = dx1 * dy2 - dy1 * dx2;
        if (std::abs (den) < kMinimumDenominator)
            throw std::invalid_argument (texts::kInvalidPerspectivePlane);
        g = (sx * dy2 - sy * dx2) / den;
        h = (dx1 * sy - dy1 * sx) / den;
    }
    // With the last entry fixed at 1, (0, 0) lands on corner 0 and (1, 0) has w = 1 + g, which
    // cancels the g terms and leaves corner 1. In the example above (1, 1) gives (2, 2) over w =
    // 2, which is corner 2 at (1, 1).
    return { x1 - x0 + g * x1, x3 - x0 + h * x3, x0,
             y1 - y0 + g * y1, y3 - y0 + h * y3, y0,
             g,                h,                1.0 };
}

PlaneMatrix invertPlaneTransform (const PlaneMatrix& m)
{
    // The adjugate holds the transposed cofactors, so its first column also serves to expand the
    // determinant along the first row of m. The division by det waits until det has been checked.
    PlaneMatrix adjugate { m[8] * m[4] - m[7] * m[5], m[7] * m[2] - m[8] * m[1], m[5] * m[1] - m[4] * m[2],
                           m[6] * m[5] - m[8] * m[3], m[8] * m[0] - m[6] * m[2], m[3] * m[2] - m[5] * m[0],
                           m[7] * m[3] - m[6] * m[4], m[6] * m[1] - m[7] * m[0], m[4] * m[0] - m[3] * m[1] };
    const auto det = m[0] * adjugate[0] + m[1] * adjugate[3] + m[2] * adjugate[6];
    if (! std::isfinite (det) || std::abs (det) < kMinimumDenominator)
        throw std::invalid_argument (texts::kSingularPlane);
    for (auto& entry : adjugate)
        entry /= det;
    return adjugate;
}

std::optional<juce::Point<double>> applyPlaneTransform (const PlaneMatrix& m, juce::Point<double> point) noexcept
{
    const auto w = m[6] * point.x + m[7] * point.y + m[8];
    if (! std::isfinite (w) || std::abs (w) < kMinimumDenominator)
        return std::nullopt;
    const auto x = (m[0] * point.x + m[1] * point.y + m[2]) / w;
    const auto y = (m[3] * point.x + m[4] * point.y + m[5]) / w;
    if (! std::isfinite (x) || ! std::isfinite (y))
        return std::nullopt;
    return juce::Point<double> { x, y };
}

InteractionPlane parseProjectionFrame (const juce::var& object)
{
    const auto& frame = object["frameNativeDocument"];
    InteractionPlane plane;
    const auto x = readProjectionCoordinate (frame["x"]);
    const auto y = readProjectionCoordinate (frame["y"]);
    const auto width = readProjectionCoordinate (frame["width"]);
    const auto height = readProjectionCoordinate (frame["height"]);
    if (width <= 0.0 || height <= 0.0)
        throw std::invalid_argument (texts::kEmptyNativeFrame);
    plane.frame = { x, y, width, height };

    const juce::Identifier sourcePlane ("sourcePlaneQuadFullPixels");
    const auto* properties = object.getDynamicObject();
    const auto hasSourcePlane = properties != nullptr && properties->hasProperty (sourcePlane);
    // The presence of the property decides, not its content: a source plane that is there but
    // malformed throws instead of falling back to the hit quad.
    plane.forward = buildPlaneTransform (hasSourcePlane ? object[sourcePlane] : object["hitQuadFullPixels"]);
    plane.inverse = invertPlaneTransform (plane.forward);
    return plane;
}
} // namespace tarvelo::skin::r27
