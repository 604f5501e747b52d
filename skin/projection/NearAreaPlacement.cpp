/*
 * Converts the area's left corners into the parent's coordinates and does the placing there, so
 * the reference and the placed component may sit in different branches of the tree.
 */
#include "skin/projection/NearAreaPlacement.h"

namespace tarvelo::skin::r27
{
namespace
{
// What the parent shows: its own bounds, cut by the reference and by every further ancestor.
juce::Rectangle<int> visibleArea (juce::Component& parent, juce::Component& reference)
{
    auto visible = parent.getLocalBounds().getIntersection (parent.getLocalArea (&reference, reference.getLocalBounds()));
    for (auto* ancestor = parent.getParentComponent(); ancestor != nullptr; ancestor = ancestor->getParentComponent())
        visible = visible.getIntersection (parent.getLocalArea (ancestor, ancestor->getLocalBounds()));
    return visible;
}
} // namespace

bool placeComponentNearArea (juce::Component& reference, juce::Component& toPlace, juce::Rectangle<float> area)
{
    auto* parent = toPlace.getParentComponent();
    if (parent == nullptr || area.getWidth() <= 0.0f || area.getHeight() <= 0.0f)
        return false;

    const auto below = parent->getLocalPoint (&reference, area.getBottomLeft());
    const auto above = parent->getLocalPoint (&reference, area.getTopLeft());
    const auto visible = visibleArea (*parent, reference);
    if (visible.getWidth() == 0 || visible.getHeight() == 0)
        return false;

    // The inner jmax keeps the upper limit from dropping below the lower one: a component wider
    // than the visible part starts at its left edge and overflows to the right.
    const auto x = juce::jlimit (visible.getX(), juce::jmax (visible.getX(), visible.getRight() - toPlace.getWidth()),
                                 juce::roundToInt (below.x));
    auto y = juce::roundToInt (below.y);
    // With a visible range of 0 to 300, an area from 260 to 280 and a height of 50, the bottom
    // would be 330, so y becomes 260 - 50 = 210. The clamp below handles the case where neither
    // side has room.
    if (visible.getBottom() < y + toPlace.getHeight())
        y = juce::roundToInt (above.y) - toPlace.getHeight();
    y = juce::jlimit (visible.getY(), juce::jmax (visible.getY(), visible.getBottom() - toPlace.getHeight()), y);

    toPlace.setTopLeftPosition (x, y);
    toPlace.toFront (false);
    return true;
}
} // namespace tarvelo::skin::r27
