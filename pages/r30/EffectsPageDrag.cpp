/*
 * Turns mouse events on a grip into a live reordering of the modules. The grip passes its effect
 * and the mouse position in page units to beginDrag, dragTo and endDrag, which share one drag
 * state in Impl. The order changes while the module is still moving, and layout shifts the others
 * to match. endDrag reports the result once, while cancelDrag puts the saved order back.
 */
#include "pages/r30/EffectsPageImpl.h"
#include "pages/r30/EffectsPageGeometry.h"

#include <algorithm>

namespace tarvelo::ui::r30
{
namespace
{
constexpr float kDraggedAlpha = 0.72f;

// The slot nearest to a module's left edge, halves to the even slot, clamped to 0..4.
int slotNearest (int left)
{
    // Doubling the remainder keeps the halfway test in integers. A left edge of 173 is 149 past
    // slot 0, exactly half the pitch, and stays at the even slot 0; 471 is 149 past slot 1 and
    // goes up to slot 2.
    const auto offset = left - geometry::kModuleLeft;
    const auto below = offset / geometry::kModulePitch;
    const auto twiceRemainder = 2 * (offset % geometry::kModulePitch);
    auto slot = below;
    if (twiceRemainder > geometry::kModulePitch || (twiceRemainder == geometry::kModulePitch && below % 2 != 0))
        ++slot;
    return std::clamp (slot, 0, (int) geometry::kNumModules - 1);
}

int slotOf (const dsp::RackOrder& order, int effect)
{
    return (int) (std::find (order.begin(), order.end(), (std::uint8_t) effect) - order.begin());
}

// The order with the effect taken out and put back at the slot; the others keep their order.
dsp::RackOrder movedTo (const dsp::RackOrder& order, int effect, int slot)
{
    auto moved = order;
    // The effect must be in the order, or taken + 1 would pass the end. Moving 1 to slot 3 in {0,
    // 1, 2, 3, 4}: the first rotate gives {0, 2, 3, 4, 1}, the second {0, 2, 3, 1, 4}.
    auto* const taken = std::find (moved.begin(), moved.end(), (std::uint8_t) effect);
    std::rotate (taken, taken + 1, moved.end());
    std::rotate (moved.begin() + slot, moved.end() - 1, moved.end());
    return moved;
}
} // namespace

void EffectsPage::Impl::layout()
{
    for (int slot = 0; slot < (int) order.size(); ++slot)
    {
        const auto effect = (int) order[(std::size_t) slot];
        // The dragged module follows the mouse and must not snap to its slot yet.
        if (isDragging (effect))
            continue;
        modules[(std::size_t) effect]->setBounds (geometry::slotLeft (slot), geometry::kModuleTop,
                                                  geometry::kModuleWidth, geometry::kModuleHeight);
    }
}

void EffectsPage::Impl::setRackOrder (const dsp::RackOrder& newOrder)
{
    if (dragging || ! dsp::isValidRackOrder (newOrder) || newOrder == order)
        return;
    order = newOrder;
    layout();
}

float EffectsPage::Impl::pageX (const juce::MouseEvent& event) const
{
    // Measured against the page because the grip moves with its module, which would shift a
    // grip-relative position during the drag.
    return event.getEventRelativeTo (&page).position.x;
}

void EffectsPage::Impl::beginDrag (int effect, float mouseX)
{
    if (dragging)
        return;
    auto& module = *modules[(std::size_t) effect];
    draggedEffect = effect;
    dragStartMouseX = mouseX;
    dragStartModuleX = module.getX();
    orderBeforeDrag = order;
    dragging = true;
    module.setAlpha (kDraggedAlpha);
    module.toFront (false);
    grips[(std::size_t) effect]->repaint();
}

void EffectsPage::Impl::dragTo (int effect, float mouseX)
{
    if (! isDragging (effect))
        return;
    // Worked out from the start of the drag, not the previous step, so rounding and clamping do
    // not add up.
    const auto left = std::clamp (dragStartModuleX + juce::roundToInt (mouseX - dragStartMouseX), geometry::kModuleLeft,
                                  geometry::kModuleRightmostLeft);
    modules[(std::size_t) effect]->setTopLeftPosition (left, geometry::kModuleTop);
    const auto slot = slotNearest (left);
    if (slotOf (order, effect) == slot)
        return;
    order = movedTo (order, effect, slot);
    layout();
}

void EffectsPage::Impl::endDrag (int effect)
{
    if (! isDragging (effect))
        return;
    // Cleared before layout, which would otherwise skip this module and leave it between slots.
    dragging = false;
    modules[(std::size_t) effect]->setAlpha (1.0f);
    layout();
    grips[(std::size_t) effect]->repaint();
    if (page.onRackOrderChanged)
    {
        // A copy, because the callback may call setRackOrder and so change order while still
        // reading its argument.
        const auto reported = order;
        page.onRackOrderChanged (reported);
    }
}

void EffectsPage::Impl::cancelDrag()
{
    if (! dragging)
        return;
    const auto effect = draggedEffect;
    order = orderBeforeDrag;
    modules[(std::size_t) effect]->setAlpha (1.0f);
    dragging = false;
    layout();
    grips[(std::size_t) effect]->repaint();
}

void EffectsPage::Impl::Grip::mouseDown (const juce::MouseEvent& event)
{
    if (isEnabled() && event.mods.isLeftButtonDown())
        impl.beginDrag (effect, impl.pageX (event));
}

void EffectsPage::Impl::Grip::mouseDrag (const juce::MouseEvent& event) { impl.dragTo (effect, impl.pageX (event)); }
void EffectsPage::Impl::Grip::mouseUp (const juce::MouseEvent&) { impl.endDrag (effect); }
} // namespace tarvelo::ui::r30
