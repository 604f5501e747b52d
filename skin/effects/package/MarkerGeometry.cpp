/*
 * Derives the drop marker from one housing plane of a projection. The plane's lower edge gives the
 * direction, its visible bounds give the anchor, and six points are laid out from the two before a
 * rectangle is drawn round them. Each step throws on bad input, so a returned marker lies wholly
 * inside the canvas, margin included.
 */
#include "skin/effects/package/MarkerGeometry.h"

#include "skin/art/SkinValueReaders.h"
#include "skin/effects/package/EffectsTexts.h"

#include <cmath>
#include <limits>

namespace tarvelo::skin::native
{
namespace
{
// An edge must be at least as long as the whole bar, which is twice kHalfBarPixels.
constexpr float kMinEdgePixels = 48.0f;
constexpr float kBelowBoundsPixels = 8.0f;
constexpr float kHalfBarPixels = 24.0f;
constexpr float kStrokePixels = 6.0f;
constexpr int kMarginPixels = 3;
constexpr int kBoundsEntries = 4;

using Point = juce::Point<float>;

// Finds the one control whose ref starts with "PN-". The scan goes on after a match so that a
// second one is noticed. The result refers into the projection, which must outlive it.
const juce::var& housingPlane (const juce::var& projection)
{
    const juce::var* housing = nullptr;
    if (const auto* controls = projection["controls"].getArray())
        for (const auto& control : *controls)
            if (control["ref"].toString().startsWith ("PN-"))
            {
                throwUnless (housing == nullptr, fxText::kTwoHousings);
                housing = &control;
            }
    throwUnless (housing != nullptr, fxText::kHousingMissing);
    return *housing;
}

// A corner that is not two numbers reads as NaN, so its edge is never long enough.
Point cornerOf (const juce::var& plane, int index)
{
    constexpr auto nan = std::numeric_limits<float>::quiet_NaN();
    const auto* corners = plane["sourcePlaneQuadFullPixels"].getArray();
    if (corners == nullptr || corners->size() <= index)
        return { nan, nan };
    const auto* corner = corners->getReference (index).getArray();
    if (corner == nullptr || corner->size() != 2 || ! isNumber (corner->getReference (0))
        || ! isNumber (corner->getReference (1)))
        return { nan, nan };
    return { float (double (corner->getReference (0))), float (double (corner->getReference (1))) };
}

// The unit vector along the plane's lower edge, from its bottom-left to its bottom-right corner.
Point edgeDirection (const juce::var& plane)
{
    const auto edge = cornerOf (plane, 2) - cornerOf (plane, 3);
    const auto length = std::hypot (edge.x, edge.y);
    // The finite test is needed beside the minimum: an infinite length would pass the comparison
    // and leave no usable direction.
    throwUnless (std::isfinite (length) && length >= kMinEdgePixels, fxText::kEdgeTooShort);
    return edge / length;
}

juce::Rectangle<float> visibleBounds (const juce::var& plane, int canvasWidth, int canvasHeight)
{
    const auto* entries = plane["visibleBoundsPixels"].getArray();
    throwUnless (entries != nullptr && entries->size() == kBoundsEntries, fxText::kBoundsMissing);
    float values[kBoundsEntries];
    for (int i = 0; i < kBoundsEntries; ++i)
    {
        const auto& entry = entries->getReference (i);
        throwUnless (isNumber (entry) && std::isfinite (double (entry)), fxText::kInvalidBounds);
        values[i] = float (double (entry));
    }
    const auto [x, y, w, h] = values;
    // Bounds touching the right or bottom canvas edge pass; an empty rectangle does not.
    throwUnless (w > 0.0f && h > 0.0f && x >= 0.0f && y >= 0.0f && x + w <= float (canvasWidth)
                     && y + h <= float (canvasHeight),
                 fxText::kBoundsEscape);
    return { x, y, w, h };
}

void enclose (MarkerGeometry& marker, int canvasWidth, int canvasHeight)
{
    // The seeds are the opposite canvas corners, so points inside the canvas replace them.
    Point low { float (canvasWidth), float (canvasHeight) }, high { 0.0f, 0.0f };
    for (const auto& p : marker.points)
    {
        low = { std::min (low.x, p.x), std::min (low.y, p.y) };
        high = { std::max (high.x, p.x), std::max (high.y, p.y) };
    }
    // The points lie within a few dozen pixels of bounds inside the canvas, so these fit an int.
    const auto left = int (std::floor (low.x)) - kMarginPixels, top = int (std::floor (low.y)) - kMarginPixels;
    // Rounded outwards before the margin is added, so no fraction of a point is cut off. For
    // bounds 100, 50, 200, 100 over a level edge, the points span 176 to 224 and 158 to 164,
    // giving x 173, y 155, w 54, h 12. The canvas must then be at least 167 pixels high.
    const auto right = int (std::ceil (high.x)) + kMarginPixels, bottom = int (std::ceil (high.y)) + kMarginPixels;
    marker.x = left;
    marker.y = top;
    marker.w = std::max (0, right - left);
    marker.h = std::max (0, bottom - top);
    throwUnless (marker.x >= 0 && marker.y >= 0 && marker.x + marker.w <= canvasWidth
                     && marker.y + marker.h <= canvasHeight,
                 fxText::kGeometryEscapes);
}
} // namespace

MarkerGeometry computeMarkerGeometry (const juce::var& projection, int canvasWidth, int canvasHeight)
{
    const auto& plane = housingPlane (projection);
    const auto u = edgeDirection (plane);
    const auto bounds = visibleBounds (plane, canvasWidth, canvasHeight);
    // The edge direction after a quarter turn. With y growing downwards, a level edge (1, 0) gives
    // (0, 1), which points below the housing; swapping the two bottom corners would put the marker
    // above the anchor.
    const Point n { -u.y, u.x };
    const auto c = Point { bounds.getX() + bounds.getWidth() / 2.0f, bounds.getBottom() } + n * kBelowBoundsPixels;

    MarkerGeometry marker;
    // The bar comes first, then the two strokes, which share the bar's middle c as an end. With c
    // at (200, 158) and a level edge, the bar runs from x 176 to 224 and the strokes reach (194,
    // 164) and (206, 164).
    marker.points = { c - u * kHalfBarPixels, c + u * kHalfBarPixels,
                      c - u * kStrokePixels + n * kStrokePixels, c,
                      c, c + u * kStrokePixels + n * kStrokePixels };
    enclose (marker, canvasWidth, canvasHeight);
    return marker;
}
} // namespace tarvelo::skin::native
