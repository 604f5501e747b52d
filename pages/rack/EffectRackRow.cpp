/*
 * Holds the effect cards in a fixed array and places them by a separate order array that maps each
 * slot to an effect index. A strip's grip drag arrives as started, dragged and ended calls. While
 * it lasts, the row moves the held card directly, rotates the order when the nearest slot changes
 * and lets layoutStrips slide the others. The order is therefore already up to date at the
 * release, which drops the card into its slot and reports.
 */
#include "pages/rack/EffectRackRow.h"

#include <algorithm>
#include <cstdlib>

namespace tarvelo::ui
{
namespace
{
constexpr float kLiftedAlpha = 0.72f;

juce::ComponentAnimator& animator() { return juce::Desktop::getInstance().getAnimator(); }
} // namespace

EffectRackRow::EffectRackRow (ControlEnvironment& environmentToUse) : environment (&environmentToUse)
{
    setComponentID ("rack.row");
    setBounds (kX, kY, kWidth, kHeight);
    // The array keeps the table's order for good; reordering changes only the order array and the
    // card positions.
    for (std::size_t i = 0; i < kNumRackStrips; ++i)
    {
        strips[i] = std::make_unique<EffectStrip> (*environment, kRackStrips[i], this);
        addAndMakeVisible (*strips[i]);
    }
    layoutStrips (false);
}

void EffectRackRow::setRackOrder (const dsp::RackOrder& newOrder)
{
    if (dragged != nullptr || newOrder == order || ! dsp::isValidRackOrder (newOrder))
        return;
    order = newOrder;
    layoutStrips (false);
}

EffectStrip* EffectRackRow::stripOfEffect (int effect) const
{
    for (const auto& candidate : strips)
        if (candidate->getEffectIndex() == effect)
            return candidate.get();
    return nullptr;
}

// The strict comparison keeps the lower slot when x lies exactly halfway between two.
int EffectRackRow::nearestSlot (int x)
{
    int nearest = 0;
    for (int slot = 1; slot < (int) kNumRackStrips; ++slot)
        if (std::abs (x - kRackSlotX[(size_t) slot]) < std::abs (x - kRackSlotX[(size_t) nearest]))
            nearest = slot;
    return nearest;
}

juce::Rectangle<int> EffectRackRow::slotBounds (int slot, const EffectStrip& card) const
{
    return { kRackSlotX[(size_t) slot], 0, card.getWidth(), kHeight };
}

void EffectRackRow::layoutStrips (bool animate)
{
    for (int slot = 0; slot < (int) kNumRackStrips; ++slot)
    {
        auto* card = stripOfEffect (order[(size_t) slot]);
        // The held card is left out because it follows the mouse, even though the order already
        // gives it a slot.
        if (card == nullptr || card == dragged)
            continue;
        const auto target = slotBounds (slot, *card);
        // A card still sliding is judged by where it is going, so a new order never leaves it
        // heading for an old slot.
        if (animator().getComponentDestination (card) == target && (animate || ! animator().isAnimating (card)))
            continue;
        // The last two arguments are the start and end speeds, so a card sets off at once and
        // slows into its slot.
        if (animate)
            animator().animateComponent (card, target, 1.0f, kSlideMs, false, 1.0, 0.0);
        else
        {
            // A slide still running would otherwise keep moving the card away from the bounds set
            // next.
            animator().cancelAnimation (card, false);
            card->setBounds (target);
        }
    }
}

void EffectRackRow::stripDragStarted (EffectStrip& card)
{
    // A card picked up while it slides follows the mouse from where it is.
    animator().cancelAnimation (&card, false);
    dragged = &card;
    dragStartX = card.getX();
    const auto* slot = std::find (order.begin(), order.end(), (std::uint8_t) card.getEffectIndex());
    targetSlot = slot != order.end() ? (int) (slot - order.begin()) : 0;
    if (card.isLifted())
        return;
    card.setLifted (true);
    card.setAlpha (kLiftedAlpha);
    card.toFront (false);
}

void EffectRackRow::stripDragged (EffectStrip& card, int dx)
{
    if (&card != dragged)
        return;
    // The clamp keeps the held card between the first and last slot, however far the mouse goes.
    const auto x = std::clamp (dragStartX + dx, kRackSlotX.front(), kRackSlotX.back());
    card.setTopLeftPosition (x, 0);
    const auto nearest = nearestSlot (x);
    if (nearest == targetSlot)
        return;
    // Out of its slot and in again at the nearest: the cards between move one slot towards it.
    const auto from = order.begin() + targetSlot;
    const auto to = order.begin() + nearest;
    // Moving slot 1 to slot 3 in 0 1 2 3 4 rotates 1 2 3 left into 2 3 1, giving 0 2 3 1 4. Moving
    // it back rotates the same range right.
    if (from < to)
        std::rotate (from, from + 1, to + 1);
    else
        std::rotate (to, from, from + 1);
    targetSlot = nearest;
    layoutStrips (true);
}

void EffectRackRow::stripDragEnded (EffectStrip& card)
{
    if (&card != dragged)
        return;
    // Cleared first, so that layoutStrips includes this card again and a setRackOrder call from
    // the callback is not refused as being in mid-drag.
    dragged = nullptr;
    if (card.isLifted())
    {
        card.setLifted (false);
        card.setAlpha (1.0f);
    }
    card.setBounds (slotBounds (targetSlot, card));
    layoutStrips (true);
    if (onRackOrderChanged)
        onRackOrderChanged (order);
}
} // namespace tarvelo::ui
