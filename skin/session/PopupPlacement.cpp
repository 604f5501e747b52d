/*
 * Moves a popup next to an area given in the interaction component's coordinates. A call-out box
 * gets a target and a permitted room, both in its parent's coordinates, while other popups go
 * through the shared near-area placement. Placed popups are then raised without taking keyboard
 * focus; a call-out box without a parent is left untouched.
 */
#include "skin/session/PopupPlacement.h"

#include "skin/projection/NearAreaPlacement.h"

#include <algorithm>

namespace tarvelo::skin::native
{
namespace
{
constexpr int kCallOutRoomInset = 8;
} // namespace

void placePopupNearInteractionArea (juce::Component& interaction, juce::Component& popup, juce::Rectangle<float> area)
{
    if (auto* box = dynamic_cast<juce::CallOutBox*> (&popup))
    {
        auto* parent = box->getParentComponent();
        if (parent == nullptr)
            return;
        // roundToInt rounds halves to even.
        const auto target = parent->getLocalArea (&interaction, area.toNearestInt());
        const auto bounds = parent->getLocalBounds();
        const auto top = bounds.getY() + kCallOutRoomInset;
        // With a parent top of 0, a box 200 high and a target at y 100, this is max (208, 92) =
        // 208, so the room still holds the box.
        const auto bottom = std::max (top + box->getHeight(), target.getY() - kCallOutRoomInset);
        const juce::Rectangle<int> room (bounds.getX() + kCallOutRoomInset, top,
                                         std::max (0, bounds.getWidth() - 2 * kCallOutRoomInset), bottom - top);
        box->updatePosition (target, room);
    }
    else
    {
        r27::placeComponentNearArea (interaction, popup, area);
    }
    popup.toFront (false);
}
} // namespace tarvelo::skin::native
