/*
 * Computes where things go on the routing page in two separate steps. The area functions place
 * controls on a canvas of fixed size, and the transform fits that canvas to the page. A resize
 * therefore changes just the transform, and the areas stay constant.
 */
#include "editor/routing/RoutingLayout.h"

#include <algorithm>

namespace tarvelo::ui
{
namespace
{
// Both margins are totals for two sides.
constexpr float kHorizontalMargins = 48.0f;
constexpr float kVerticalMargins = 40.0f;
constexpr float kSmallestScale = 0.1f;

constexpr int kGridLeft = 100;
constexpr int kRouteTop = 62, kRouteColumnStep = 178, kRouteRowStep = 39, kRouteWidth = 166, kRouteHeight = 34;
constexpr int kKeysTop = 286, kKeyRowStep = 53, kKeysWidth = 690, kKeysHeight = 40;
// The top of 292 is the strips' 286 plus 6, which centres a box 28 high on a strip 40 high; both
// use the same row step and stay aligned.
constexpr int kBoxLeft = 806, kBoxTop = 292, kBoxStep = 94, kBoxWidth = 86, kBoxHeight = 28;
constexpr int kPresetTop = 218, kPresetHeight = 28;
} // namespace

float routingCanvasScale (int pageWidth, int pageHeight) noexcept
{
    const auto fitHeight = ((float) pageHeight - kVerticalMargins) / (float) kRoutingCanvasHeight;
    const auto fitWidth = ((float) pageWidth - kHorizontalMargins) / (float) kRoutingCanvasWidth;
    // A page smaller than its margins gives a negative fit, for instance -40 / 470 at height 0;
    // the floor keeps the scale positive and the transform invertible.
    return std::max (std::min (fitHeight, fitWidth), kSmallestScale);
}

juce::AffineTransform routingCanvasTransform (int pageWidth, int pageHeight) noexcept
{
    const auto scale = routingCanvasScale (pageWidth, pageHeight);
    // The translation follows the scale, so it is in page units. A page of 548 x 510 fits at min
    // (1, 0.5) = 0.5, and the 500 x 235 canvas is moved by 24 and 137.5.
    return juce::AffineTransform::scale (scale).translated (((float) pageWidth - (float) kRoutingCanvasWidth * scale) / 2.0f,
                                                            ((float) pageHeight - (float) kRoutingCanvasHeight * scale) / 2.0f);
}

juce::Rectangle<int> routeButtonArea (int oscillator, int column) noexcept
{
    return { kGridLeft + kRouteColumnStep * column, kRouteTop + kRouteRowStep * oscillator, kRouteWidth, kRouteHeight };
}

juce::Rectangle<int> keyRangeArea (int oscillator) noexcept
{
    return { kGridLeft, kKeysTop + kKeyRowStep * oscillator, kKeysWidth, kKeysHeight };
}

juce::Rectangle<int> keyBoxArea (int oscillator, bool high) noexcept
{
    // The high box starts at 900, which leaves a gap of 8 after the low one.
    return { kBoxLeft + (high ? kBoxStep : 0), kBoxTop + kKeyRowStep * oscillator, kBoxWidth, kBoxHeight };
}

juce::Rectangle<int> allNotesArea() noexcept { return { 700, kPresetTop, 120, kPresetHeight }; }
juce::Rectangle<int> oneNoteSplitArea() noexcept { return { 832, kPresetTop, 158, kPresetHeight }; }
} // namespace tarvelo::ui
