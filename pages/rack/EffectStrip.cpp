/*
 * Builds one effect card by picking from the shared design tables the captions and controls whose
 * bounds lie inside the card, and converting them to card coordinates. Grip presses are passed to
 * the listener as a drag, and the strip itself never moves. On a card that holds the mod type
 * selector, a watcher compares the model with the flux type at each refresh and shows or hides the
 * flux controls collected during the build.
 */
#include "pages/rack/EffectStrip.h"

#include "editor/controls/ActiveSwitch.h"
#include "editor/controls/ChoiceSelector.h"
#include "editor/controls/ParameterRotary.h"
#include "editor/controls/SegmentedTab.h"
#include "pages/r73/EffectsPageFlux.h"
#include "pages/r73/EffectsPageTableChecks.h"

#include <cstdlib>

namespace tarvelo::ui
{
namespace
{
// A caption belongs to a flux knob when it is centred on the knob within this many units and its
// top lies less than kFluxCaptionReach below the knob's bottom.
constexpr std::int32_t kFluxCaptionCentreTolerance = 1;
constexpr std::int32_t kFluxCaptionReach = 40;

constexpr std::int32_t kGripHalfWidth = 12;
constexpr std::int32_t kGripHalfHeight = 14;

// Compares artboard coordinates, so it needs the caption's table bounds, not the card-relative
// ones. For a knob centred at x = 130 with its bottom at 110, a caption centred from 129 to 131
// with its top from 110 to 149 matches.
bool liesUnderFluxKnob (const RackRectangle& caption)
{
    for (const auto& row : kRackKnobs)
    {
        if (! isFluxControl (row.control))
            continue;
        const auto& knob = row.bounds;
        const auto offCentre = (knob.x + knob.width / 2) - (caption.x + caption.width / 2);
        if (std::abs (offCentre) <= kFluxCaptionCentreTolerance && caption.y >= knob.bottom()
            && caption.y < knob.bottom() + kFluxCaptionReach)
            return true;
    }
    return false;
}

// A new control kind needs a case here, because addControl uses the result straight away and an
// unmatched kind yields an empty pointer.
std::unique_ptr<juce::Component> createControl (ControlEnvironment& environment, const RackControlSpec& row)
{
    switch (row.kind)
    {
        case RackControlKind::rotary:
            return std::make_unique<ParameterRotary> (environment, row.control);
        case RackControlKind::selector:
            return std::make_unique<ChoiceSelector> (environment, row.control);
        case RackControlKind::segmentedTab:
            return std::make_unique<SegmentedTab> (environment, row.control);
        case RackControlKind::ledSwitch:
            return std::make_unique<ActiveSwitch> (environment, row.control, true);
    }
    return {};
}
} // namespace

juce::String rackStripComponentId (const RackStripSpec& spec)
{
    return "rack.strip." + juce::String (spec.name).toLowerCase();
}

EffectStrip::FluxWatcher::FluxWatcher (ControlEnvironment& environmentToRead, EffectStrip& owner)
    : RegisteredControl (environmentToRead), strip (owner)
{
}

// Runs on every refresh, but showFluxControls returns early unless the selection has crossed to or
// from the flux type.
void EffectStrip::FluxWatcher::refreshFromModel() { strip.showFluxControls (strip.fluxModTypeSelected()); }

EffectStrip::EffectStrip (ControlEnvironment& environmentToUse, const RackStripSpec& row, Listener* listenerToUse)
    : environment (&environmentToUse), spec (row), listener (listenerToUse)
{
    setComponentID (rackStripComponentId (spec));
    setBounds (0, 0, spec.card.width, spec.card.height);
    keepCaptions();
    buildControls();
    // Cards without the selector have nothing to follow, so they get no watcher.
    if (modTypeSelector == nullptr)
        return;
    // New controls start visible and fluxVisible starts true, so the first pass has work to do
    // only when another type is selected.
    if (! fluxModTypeSelected())
        showFluxControls (false);
    // Created once the flux controls are collected, since a refresh walks that list. It is also
    // the last member declared, so it is destroyed before the list and the controls.
    fluxWatcher = std::make_unique<FluxWatcher> (*environment, *this);
}

// Centres the handle on the grip and moves it into card coordinates. With the card at x = 64 and a
// grip 10 wide at x = 80, the centre is 80 + 5 - 64 = 21 and the handle runs from 9 to 33.
juce::Rectangle<int> EffectStrip::getDragHandleBounds() const noexcept
{
    const auto hx = spec.grip.x + spec.grip.width / 2 - spec.card.x;
    const auto hy = spec.grip.y + spec.grip.height / 2 - spec.card.y;
    return { hx - kGripHalfWidth, hy - kGripHalfHeight, 2 * kGripHalfWidth, 2 * kGripHalfHeight };
}

void EffectStrip::setLifted (bool isLiftedNow)
{
    if (lifted == isLiftedNow)
        return;
    lifted = isLiftedNow;
    repaint();
}

void EffectStrip::keepCaptions()
{
    for (const auto& caption : kRackCaptions)
        if (r73::geometry::detail::contains (spec.card, caption.bounds))
            captions.push_back ({ caption, relativeTo (spec.card, caption.bounds), liesUnderFluxKnob (caption.bounds) });
}

// Knobs come before selectors, tabs and switches, which fixes the index of each control in
// getControls().
void EffectStrip::buildControls()
{
    for (const auto& row : kRackKnobs)
        addControl (row);
    for (const auto& row : kRackSelectorsTabsAndSwitches)
        addControl (row);
}

void EffectStrip::addControl (const RackControlSpec& row)
{
    // The tables list the controls of all cards; a row belongs to this strip when the card
    // contains its bounds.
    if (! r73::geometry::detail::contains (spec.card, row.bounds))
        return;
    auto control = createControl (*environment, row);
    const auto at = relativeTo (spec.card, row.bounds);
    control->setBounds (at.x, at.y, at.width, at.height);
    addAndMakeVisible (*control);
    if (isFluxControl (row.control))
        fluxControls.push_back (control.get());
    if (row.control == kModTypeControl && row.kind == RackControlKind::selector)
        modTypeSelector = control.get();
    // Ownership moves last, because the lines above still use the local pointer. The raw pointers
    // they stored stay valid, as the component itself does not move.
    owned.push_back (std::move (control));
}

bool EffectStrip::fluxModTypeSelected() const
{
    const auto* parameter = environment->findChoiceParameter (kModTypeControl);
    // Without a registered parameter the table's own choice count stands in, so the index can
    // still be looked up.
    const int count = parameter != nullptr ? parameter->choices.size() : r73::kModTypeChoices;
    return environment->choiceIndex (kModTypeControl, count) == r73::kFluxModType;
}

void EffectStrip::showFluxControls (bool visible)
{
    if (visible == fluxVisible)
        return;
    fluxVisible = visible;
    for (auto* control : fluxControls)
        control->setVisible (visible);
    repaint();
}

void EffectStrip::mouseDown (const juce::MouseEvent& event)
{
    // A press outside the grip leaves dragging false, so the drag and release events that follow
    // it are ignored too.
    if (listener == nullptr || ! getDragHandleBounds().contains (event.getPosition()))
        return;
    dragging = true;
    listener->stripDragStarted (*this);
    repaint();
}

void EffectStrip::mouseDrag (const juce::MouseEvent& event)
{
    // JUCE gives both points relative to the strip where it is now, so the difference is the whole
    // travel since the press even after the row has moved the card.
    if (dragging && listener != nullptr)
        listener->stripDragged (*this, juce::roundToInt (event.position.x - event.mouseDownPosition.x));
}

void EffectStrip::mouseUp (const juce::MouseEvent&)
{
    if (! dragging || listener == nullptr)
        return;
    // Cleared before the listener is told, so isDragging() is already false while the row settles
    // the cards.
    dragging = false;
    listener->stripDragEnded (*this);
    repaint();
}
} // namespace tarvelo::ui
