/*
 * Turns mouse events on the layer into events for the native control under the mapped position.
 * Moves, presses, double clicks and wheel steps look up a fresh hit, while drags and releases go
 * to the control that mouseDown bound to the gesture, wherever the pointer is by then. Native
 * handlers can run code that destroys their control or this interaction, so hover and gesture
 * state is settled before a delivery and guarded pointers are tested after it.
 */
#include "skin/projection/NativeMouseEvent.h"
#include "skin/projection/ProjectedInteractionImpl.h"

namespace tarvelo::skin::r27
{
namespace
{
// Compares the component as well as the id, because a source id can resolve to a new component
// later; the old one then gets an exit and the new one an enter.
bool sameLiveControl (const std::optional<ProjectedHit>& hit, const ProjectedHit& hovered)
{
    return hit && hit->target.component != nullptr && hit->sourceId == hovered.sourceId
           && hit->target.component.getComponent() == hovered.target.component.getComponent();
}

// A Button's own handlers ask the real mouse whether it is over them; the projected position
// decides instead.
void forceButtonState (juce::Component& target, juce::Point<float> position)
{
    // A 40 by 20 button goes down at (39, 10) and back to normal at (40, 10), as the right and
    // bottom edges count as outside. setState can call listeners, so the target may be gone
    // afterwards.
    if (auto* button = dynamic_cast<juce::Button*> (&target))
        button->setState (button->getLocalBounds().toFloat().contains (position) ? juce::Button::buttonDown
                                                                                 : juce::Button::buttonNormal);
}
} // namespace

void ProjectedInteraction::mouseMove (const juce::MouseEvent& e)
{
    if (isBlocked())
        return;
    const SafePointer<ProjectedInteraction> self (this);
    const auto hit = impl->findProjectedTargetAt (e.position, ResolveMode::pointer, false);

    // Moving from control A to control B sends an exit to A, then an enter and a move to B; the
    // next move inside B sends just a move.
    if (impl->hovered && ! sameLiveControl (hit, *impl->hovered))
    {
        const auto left = *impl->hovered;
        // Cleared before the exit goes out, so code run by that exit finds no stale hover. A false
        // result from deliverExit means this object is gone and no member may be touched.
        impl->hovered.reset();
        if (left.target.component != nullptr && ! impl->deliverExit (left, e))
            return;
    }
    // The component is tested again because the exit just sent may have destroyed it.
    if (! hit || hit->target.component == nullptr)
    {
        setMouseCursor (juce::MouseCursor::NormalCursor);
        return;
    }

    const auto entering = ! impl->hovered.has_value();
    impl->hovered = *hit;
    setMouseCursor (hit->target.component->getMouseCursor());
    impl->deliverAtHit (*hit, e, e.mouseDownTime, [&] (juce::Component& target, const juce::MouseEvent& event) {
        const SafePointer<juce::Component> alive (&target);
        if (entering)
            target.mouseEnter (event);
        if (alive != nullptr && self != nullptr)
            target.mouseMove (event);
    });
}

void ProjectedInteraction::mouseExit (const juce::MouseEvent& e)
{
    if (! impl->hovered)
        return;
    const auto left = *impl->hovered;
    impl->hovered.reset();
    if (left.target.component != nullptr)
        impl->deliverExit (left, e);
}

void ProjectedInteraction::mouseDown (const juce::MouseEvent& e)
{
    const SafePointer<ProjectedInteraction> self (this);
    // A press that arrives while a gesture is still open ends that gesture first, so two controls
    // are not held at once.
    impl->endActiveGesture();
    if (self == nullptr || isBlocked())
        return;

    const auto hit = impl->findProjectedTargetAt (e.position, ResolveMode::pointer, false);
    if (! hit || hit->target.component == nullptr)
        return;
    // A hit carries neither the plane nor the host-to-local transform that later drags need, so
    // the control is resolved again by id. The hit's own target, point and bounds then replace the
    // new ones, so the press and the gesture name the same component.
    auto pressed = impl->resolveProjectedTarget (hit->sourceId, ResolveMode::pointer);
    if (! pressed)
        return;
    pressed->target = hit->target;
    pressed->localPoint = hit->localPoint;
    pressed->projectedBounds = hit->projectedBounds;
    // Registered before the press is delivered, so that a handler which hides or disables this
    // layer finds a gesture to end.
    impl->startGesture (*pressed, e);
    impl->deliverAtHit (*hit, e, e.eventTime,
                        [] (juce::Component& target, const juce::MouseEvent& event) { target.mouseDown (event); });
}

void ProjectedInteraction::mouseDrag (const juce::MouseEvent& e)
{
    if (! impl->gesture)
        return;
    if (! impl->gestureStillValid())
    {
        impl->endActiveGesture();
        return;
    }
    auto& active = *impl->gesture;
    // Stored before the mapping, so a drag that falls off the plane is still remembered as the
    // last event.
    active.lastEvent.emplace (e);
    const auto local = impl->gestureLocalPoint (active, e.position);
    if (! local)
        return; // off the plane: dropped, the gesture goes on

    const SafePointer<ProjectedInteraction> self (this);
    // Copied out because the delivery can end the gesture, which would leave the reference to it
    // dangling.
    const auto generation = impl->generation;
    const auto downAt = active.mouseDownPosition;
    const auto downTime = active.mouseDownTime;
    const SafePointer<juce::Component> dragged (active.target.target.component.getComponent());
    const auto delivered = impl->dispatchToNative (hitOf (active.target), [&] (juce::Component& target) {
        target.mouseDrag (makeNativeMouseEvent (e, target, *local, downAt, downTime));
    });
    if (! delivered || self == nullptr || impl->generation != generation || ! impl->gestureStillValid())
        return;
    // Done after the handler, whose own state change would otherwise win; mouseUp does it before,
    // because there the handler reads the state.
    if (dragged != nullptr)
        forceButtonState (*dragged, *local);
}

void ProjectedInteraction::mouseUp (const juce::MouseEvent& e)
{
    if (! impl->gesture)
        return;
    if (! impl->gestureStillValid())
    {
        impl->endActiveGesture();
        return;
    }
    // Moved out and cleared first, so that anything the release triggers, such as hiding this
    // layer, finds no gesture and cannot release the control twice.
    const auto released = std::move (*impl->gesture);
    impl->clearGesture();

    // An unmapped drag is dropped, but an unmapped release is still sent with a fixed position, or
    // the control would stay held.
    const auto local = impl->gestureLocalPoint (released, e.position).value_or (kUnmappedReleasePosition);
    impl->dispatchToNative (hitOf (released.target), [&] (juce::Component& target) {
        const SafePointer<juce::Component> alive (&target);
        forceButtonState (target, local); // a Button still down at mouseUp counts the click
        if (alive != nullptr)
            target.mouseUp (makeNativeMouseEvent (e, target, local, released.mouseDownPosition, released.mouseDownTime));
    });
}

void ProjectedInteraction::mouseDoubleClick (const juce::MouseEvent& e)
{
    if (isBlocked())
        return;
    if (const auto hit = impl->findProjectedTargetAt (e.position, ResolveMode::pointer, false);
        hit && hit->target.component != nullptr)
        impl->deliverAtHit (*hit, e, e.mouseDownTime, [] (juce::Component& target, const juce::MouseEvent& event) {
            target.mouseDoubleClick (event);
        });
}

void ProjectedInteraction::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    if (isBlocked())
        return;
    if (const auto hit = impl->findProjectedTargetAt (e.position, ResolveMode::pointer, false);
        hit && hit->target.component != nullptr)
        impl->deliverAtHit (*hit, e, e.mouseDownTime, [&wheel] (juce::Component& target, const juce::MouseEvent& event) {
            target.mouseWheelMove (event, wheel);
        });
}

void ProjectedInteraction::visibilityChanged()
{
    if (! isVisible())
        impl->endActiveGesture();
}

void ProjectedInteraction::enablementChanged()
{
    if (! isEnabled())
        impl->endActiveGesture();
}

// The framing depends on this component's size, so the bounds measured at the press no longer
// hold.
void ProjectedInteraction::resized() { impl->endActiveGesture(); }
} // namespace tarvelo::skin::r27
