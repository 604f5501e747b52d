/*
 * Paints the pedals and turns presses on them into a new rack order. A drag face or a title
 * records where the press began, passes each move to pressMoved, which starts the drag and then
 * follows the pointer, and ends it on release. The drag state and displayedOrder live in Impl, so
 * one drag runs at a time, whichever component started it. The menu reaches the same order through
 * moveToSlot. The owner hears of an order when a drag ends or a menu choice is applied, not while
 * a pedal is still moving or when a drag is cancelled.
 */
#include "editor/controls/BoundControl.h"
#include "pages/r73/EffectsPageImpl.h"
#include "pages/r73/EffectsPageTables.h"
#include "pages/r73/MainPageRows.h"

#include <cmath>

// The pedals: modules, drag faces, titles and lights, the pedal drag and the pedal menu.
namespace tarvelo::ui::r73
{
namespace
{
constexpr juce::uint32 kPageFill = 0xffe5e1d7;
constexpr juce::uint32 kLitLight = 0xffffa56b;
constexpr juce::uint32 kUnlitLight = 0xff4d4943;
constexpr int kDragThreshold = 4;
constexpr float kDraggedAlpha = 0.72f;
// Left edge of the last slot, 128 + 260 * 4 = 1168, the furthest right a dragged module may go.
constexpr int kModuleRightmostX = geometry::kModuleLeft + geometry::kModulePitch * (EffectsPage::kPedalSlots - 1);

void paintPanel (juce::Graphics& g, const geometry::EffectsNodeSpec& row, juce::Rectangle<float> area)
{
    g.setColour (juce::Colour (row.fill));
    g.fillRoundedRectangle (area, row.cornerRadius);
    if (row.outlineWidth <= 0.0f)
        return;
    g.setColour (juce::Colour (row.outline));
    // The stroke is centred on its path, so insetting by half its width keeps the outline inside
    // the row's rectangle.
    g.drawRoundedRectangle (area.reduced (row.outlineWidth * 0.5f), row.cornerRadius, row.outlineWidth);
}
} // namespace

EffectsPage::Impl::Module::Module (Impl& owner, int effectIndex) : impl (owner), effect (effectIndex) {}

void EffectsPage::Impl::Module::paint (juce::Graphics& g) { impl.paintNodes (g, effect); }

EffectsPage::Impl::DragFace::DragFace (Impl& owner, int effectIndex) : impl (owner), effect (effectIndex) {}

// Gives up points over a visible bound control or button beside it, so those get the press even
// where the face covers them. Other siblings, such as lights, do not block the face.
bool EffectsPage::Impl::DragFace::hitTest (int x, int y)
{
    if (! getLocalBounds().contains (x, y) || getParentComponent() == nullptr)
        return false;
    // Sibling bounds are in the parent's coordinates, so the local point is moved there first.
    const auto point = getPosition() + juce::Point<int> (x, y);
    for (auto* sibling : getParentComponent()->getChildren())
        if (sibling != this && sibling->isVisible() && sibling->getBounds().contains (point)
            && (dynamic_cast<BoundControl*> (sibling) != nullptr || dynamic_cast<juce::Button*> (sibling) != nullptr))
            return false;
    return true;
}

void EffectsPage::Impl::DragFace::mouseDown (const juce::MouseEvent& event) { downX = impl.pageX (event); }

void EffectsPage::Impl::DragFace::mouseDrag (const juce::MouseEvent& event)
{
    if (isEnabled())
        impl.pressMoved (effect, downX, event);
}

// Does nothing after a press that never became a drag, because endPedalDrag then returns false.
void EffectsPage::Impl::DragFace::mouseUp (const juce::MouseEvent&) { (void) impl.endPedalDrag (effect); }

EffectsPage::Impl::Title::Title (Impl& owner, int effectIndex, const juce::String& text)
    : juce::TextButton (text), impl (owner), effect (effectIndex)
{
}

void EffectsPage::Impl::Title::mouseDown (const juce::MouseEvent& event)
{
    downX = impl.pageX (event);
    juce::TextButton::mouseDown (event);
}

void EffectsPage::Impl::Title::mouseDrag (const juce::MouseEvent& event)
{
    if (isEnabled())
        impl.pressMoved (effect, downX, event);
    // Checked after pressMoved, so the move that starts a drag is already kept from the button.
    if (! impl.isDragging (effect))
        juce::TextButton::mouseDrag (event);
}

void EffectsPage::Impl::Title::mouseUp (const juce::MouseEvent& event)
{
    if (! impl.isDragging (effect))
    {
        juce::TextButton::mouseUp (event);
        return;
    }
    // The base class is not told of this release, so no click follows and no menu opens; the
    // pressed look has to be cleared by hand.
    setState (juce::Button::buttonNormal);
    (void) impl.endPedalDrag (effect);
}

EffectsPage::Impl::Light::Light (std::uint16_t parameter) : parameterIndex (parameter) {}

void EffectsPage::Impl::Light::setLit (bool shouldBeLit)
{
    if (lit == shouldBeLit)
        return;
    lit = shouldBeLit;
    repaint();
}

void EffectsPage::Impl::Light::paint (juce::Graphics& g)
{
    g.setColour (juce::Colour (lit ? kLitLight : kUnlitLight));
    g.fillEllipse (getLocalBounds().reduced (1).toFloat());
}

void EffectsPage::Impl::paintNodes (juce::Graphics& g, int effect)
{
    // Table order is paint order, so later rows cover earlier ones. With kOnPage the rectangles
    // stay in page units.
    for (const auto& row : geometry::kEffectsPageNodes)
    {
        if (row.effect != effect)
            continue;
        const auto area = toRectangle (geometry::inModule (row.bounds, effect));
        if (row.kind == geometry::PanelKind::panel)
            paintPanel (g, row, area.toFloat());
        else
            lookAndFeel().drawCaption (g, juce::String::fromUTF8 (row.text), area, row.fontHeight, 0.0f, 1.0f,
                                       juce::Justification::centred);
    }
}

void EffectsPage::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (kPageFill));
    impl->paintNodes (g, geometry::kOnPage);
}

float EffectsPage::Impl::pageX (const juce::MouseEvent& event) const
{
    // Measured against the page because the module moves under the pointer during a drag, which
    // would shift a local x.
    return event.getEventRelativeTo (&owner).position.x;
}

void EffectsPage::Impl::pressMoved (int effect, float downX, const juce::MouseEvent& event)
{
    if (! dragging && event.getDistanceFromDragStart() > kDragThreshold)
        beginPedalDrag (effect, downX);
    // Also runs on the move that starts the drag, so the pedal at once catches up with the
    // distance covered below the threshold.
    if (dragging)
        movePedalDrag (effect, pageX (event));
}

void EffectsPage::Impl::beginPedalDrag (int effect, float downX)
{
    if (dragging)
        return;
    // Kept for cancelPedalDrag, so it must be taken before the first move changes displayedOrder.
    savedOrder = displayedOrder;
    dragging = true;
    draggedEffect = effect;
    dragDownX = downX;
    auto& module = *modules[(std::size_t) effect];
    dragStartX = module.getX();
    module.setAlpha (kDraggedAlpha);
    module.toFront (false);
}

void EffectsPage::Impl::movePedalDrag (int effect, float x)
{
    if (! isDragging (effect))
        return;
    // Offsets from the start position rather than the last one, so rounding does not build up. A
    // module starting at 388 and dragged 150 right lands at 538, which is (538 - 128) / 260 = 1.58
    // pitches and so slot 2; the default order 2, 3, 4, 0, 1 becomes 2, 4, 3, 0, 1.
    const auto newX = juce::jlimit (geometry::kModuleLeft, kModuleRightmostX, dragStartX + juce::roundToInt (x - dragDownX));
    modules[(std::size_t) effect]->setTopLeftPosition (newX, geometry::kModuleTop);
    const auto slot = pedalSlotAt (newX);
    if (slotOf (effect) == slot)
        return;
    displayedOrder = withEffectAt (displayedOrder, effect, slot);
    layoutModules();
}

bool EffectsPage::Impl::endPedalDrag (int effect)
{
    if (! isDragging (effect))
        return false;
    // Cleared before the report, since setRackOrder is ignored during a drag and the owner's
    // callback may want to call it.
    dragging = false;
    modules[(std::size_t) effect]->setAlpha (1.0f);
    layoutModules();
    reportOrder();
    return true;
}

void EffectsPage::Impl::cancelPedalDrag()
{
    if (! dragging)
        return;
    // Drops every slot change made since the drag began and reports nothing.
    displayedOrder = savedOrder;
    modules[(std::size_t) draggedEffect]->setAlpha (1.0f);
    dragging = false;
    layoutModules();
}

int EffectsPage::Impl::slotOf (int effect) const noexcept
{
    for (int slot = 0; slot < kPedalSlots; ++slot)
        if ((int) displayedOrder[(std::size_t) slot] == effect)
            return slot;
    return -1;
}

void EffectsPage::Impl::moveToSlot (int effect, int slot)
{
    // Puts back the order from before a running drag, so the move applies to that and not to a
    // half-finished one.
    cancelPedalDrag();
    displayedOrder = withEffectAt (displayedOrder, effect, slot);
    layoutModules();
    reportOrder();
}

void EffectsPage::Impl::reportOrder()
{
    if (owner.onRackOrderChanged)
        owner.onRackOrderChanged (displayedOrder);
}

juce::PopupMenu EffectsPage::createPedalMenu (int effect) const
{
    juce::PopupMenu slots;
    const auto current = impl->slotOf (effect);
    // Item ids are the slot plus one, because JUCE returns 0 for a menu closed without a choice.
    // An effect missing from the order has slot -1, so nothing is ticked.
    for (int slot = 0; slot < kPedalSlots; ++slot)
        slots.addItem (slot + 1, "Slot " + juce::String (slot + 1), true, slot == current);
    juce::PopupMenu menu;
    menu.setLookAndFeel (&impl->lookAndFeel());
    menu.addSubMenu ("Position", slots);
    return menu;
}

void EffectsPage::showPedalMenu (int effect, juce::Component* anchor)
{
    auto menu = createPedalMenu (effect);
    const auto options = impl->environment.menuOptionsFor (anchor, juce::PopupMenu::Options().withMaximumNumColumns (1));
    // The menu is asynchronous and the page may be deleted before it answers, so the handler holds
    // a SafePointer instead of this.
    auto handler = [safe = juce::Component::SafePointer<EffectsPage> (this), effect] (int result) {
        applyPedalMenuResult (safe, effect, result);
    };
    if (menuShower)
        menuShower (std::move (menu), options, std::move (handler));
    else
        menu.showMenuAsync (options, std::move (handler));
}

void EffectsPage::applyPedalMenuResult (juce::Component::SafePointer<EffectsPage> page, int effect, int result)
{
    // Enablement is tested when the answer arrives, as it may have changed while the menu was
    // open. A result of 3 moves the pedal to slot index 2.
    if (page == nullptr || ! page->isEnabled() || result < 1 || result > kPedalSlots || effect < 0 || effect >= kPedalSlots)
        return;
    page->impl->moveToSlot (effect, result - 1);
}
} // namespace tarvelo::ui::r73
