/*
 * Tracks two small overlays of the pedal board, the held keys and the drop marker, by comparing
 * the wanted state with the stored one. A difference repaints the canvas areas concerned and then
 * becomes the stored state that painting reads.
 */
#include "skin/effects/NativeEffectsSkinSession.h"

#include <algorithm>

// The held keys of the embedded keyboard and the grounded drop marker, both repainted only where
// they change. [message]
namespace tarvelo::skin::native
{
void NativeEffectsSkinSession::refreshKeyStates()
{
    if (page == nullptr || presented == nullptr || presented->chassis == nullptr || presented->chassis->keyboard == nullptr)
        return;
    const auto& art = *presented->chassis->keyboard;
    HeldKeys held {};
    collectHeldKeys (*page, held);
    // Masks are compared strip by strip, so a key change leaves strips with an equal mask alone.
    // keyStates is replaced after the loop, which needs the old state.
    for (const auto& strip : art.strips)
        if (keyStripMask (art, strip, held) != keyStripMask (art, strip, keyStates))
            repaintCanvasArea (keyStripArea (art, strip));
    keyStates = held;
}

// Gives the dragged pedal and its index in the rack order, or { -1, -1 } when no marker should
// show. With the order { 2, 3, 0, 1, 4 }, dragging pedal 3 gives { 3, 1 }.
std::pair<int, int> NativeEffectsSkinSession::wantedDragMarker() const
{
    const std::pair<int, int> none { -1, -1 };
    if (! isGrounded() || ! state.ready || ! isVisible() || ! isEnabled() || page == nullptr || ! page->isVisible()
        || ! page->isEnabled() || ! page->isPedalDragActive() || interaction == nullptr)
        return none;
    const auto pedal = pedalOfSourceId (interaction->activeGestureSourceId());
    if (pedal < 0)
        return none;
    const auto order = page->getRackOrder();
    const auto found = std::find (order.begin(), order.end(), (std::uint8_t) pedal);
    return found != order.end() ? std::pair<int, int> { pedal, int (found - order.begin()) } : none;
}

void NativeEffectsSkinSession::updateDragMarker()
{
    const auto [pedal, position] = wantedDragMarker();
    if (pedal == marker.pedal && position == marker.position)
        return;
    // The old area has to be repainted before marker is overwritten, since its bounds are read
    // from the stored geometry.
    repaintMarkerBounds();
    marker = { pedal, position, {} };
    if (pedal < 0 || position < 0)
        return;
    const auto& views = presented->destinationViews[(std::size_t) pedal];
    const auto view = std::find_if (views.begin(), views.end(), [position = position] (const auto& v) { return v.destinationSlot == position; });
    // Without a view for this slot the geometry stays default, but pedal and position are still
    // stored, so the search is not repeated on the next call.
    if (view != views.end())
        marker.geometry = view->marker;
    repaintMarkerBounds();
}

void NativeEffectsSkinSession::repaintMarkerBounds()
{
    const auto& shown = marker.geometry;
    if (shown.w > 0 && shown.h > 0)
        repaintCanvasArea ({ shown.x, shown.y, shown.w, shown.h });
}
} // namespace tarvelo::skin::native
