/*
 * Delivers events to native components and owns the life of the active gesture. Deliveries at a
 * hit and hover exits go through dispatchToNative, which then reports a new popup and the dispatch
 * itself; a forced gesture end calls the target directly. Native code and callbacks may delete the
 * interaction, so safe pointers are checked after such calls, and the returned bool says whether
 * the interaction still exists. A timer rechecks the gesture until it is cleared.
 */
#include "skin/projection/NativeMouseEvent.h"
#include "skin/projection/ProjectedInteractionImpl.h"

namespace tarvelo::skin::r27
{
namespace
{
// The gesture watchdog's rate while a gesture is active.
constexpr int kGestureWatchdogHz = 30;

juce::Component* topModalComponent()
{
    return juce::ModalComponentManager::getInstance()->getModalComponent (0);
}
} // namespace

bool ProjectedInteraction::Impl::dispatchToNative (ProjectedHit hit, const Delivery& deliver)
{
    // The modal component from before the delivery is remembered so that one already open is not
    // reported as a new popup.
    const juce::Component::SafePointer<juce::Component> modalBefore (topModalComponent());
    const juce::Component::SafePointer<juce::Component> target (hit.target.component.getComponent());
    // True here means that the interaction is alive, not that anything was delivered.
    if (target == nullptr)
        return true;

    const juce::Component::SafePointer<ProjectedInteraction> self (&owner);
    deliver (*target);
    // No member may be touched past this point once the interaction is gone, adapter and host
    // included.
    if (self == nullptr)
        return false;

    // A modal component the delivery opened counts as its popup only inside the popup scope.
    juce::Component::SafePointer<juce::Component> popup;
    auto* modalNow = topModalComponent();
    // A scope that was given but has since been deleted yields null and so no popup; only when
    // none was ever given does the host stand in.
    auto* scope = popupScopeExisted ? adapter.popupScope.getComponent() : host.getComponent();
    if (modalNow != nullptr && modalNow != modalBefore.getComponent() && scope != nullptr && host != nullptr
        && scope->isParentOf (modalNow) && host->getTopLevelComponent() == scope->getTopLevelComponent())
        popup = modalNow;

    if (popup != nullptr && owner.onNativePopup)
    {
        const auto report = owner.onNativePopup; // the call may delete the interaction and its members
        report (*popup, hit.projectedBounds);
        if (self == nullptr)
            return false;
    }
    if (owner.onDispatch)
    {
        const auto report = owner.onDispatch;
        // If the popup callback closed and deleted the popup, the safe pointer passed here is
        // already null.
        report (DispatchContext { hit.sourceId, target, hit.projectedBounds, popup });
    }
    return self != nullptr;
}

bool ProjectedInteraction::Impl::deliverAtHit (const ProjectedHit& hit, const juce::MouseEvent& e,
                                               juce::Time mouseDownTime,
                                               const std::function<void (juce::Component&, const juce::MouseEvent&)>& handler)
{
    const auto at = hit.localPoint;
    return dispatchToNative (hit, [&] (juce::Component& target) {
        handler (target, makeNativeMouseEvent (e, target, at, at, mouseDownTime));
    });
}

bool ProjectedInteraction::Impl::deliverExit (const ProjectedHit& hit, const juce::MouseEvent& e)
{
    const auto downAt = hit.localPoint;
    return dispatchToNative (hit, [&] (juce::Component& target) {
        target.mouseExit (makeNativeMouseEvent (e, target, kOutsidePosition, downAt, e.mouseDownTime));
    });
}

void ProjectedInteraction::Impl::startGesture (const ProjectedTarget& pressed, const juce::MouseEvent& press)
{
    // The count moves on at each start and each clear, so a value read before either no longer
    // matches.
    ++generation;
    // The reset destroys the old gesture before the arguments are copied, so pressed and press
    // must not refer into it.
    gesture.reset();
    gesture.emplace (ActiveGesture { pressed, pressed.localPoint, press.eventTime, press });
    startTimerHz (kGestureWatchdogHz);
}

bool ProjectedInteraction::Impl::gestureStillValid() const
{
    if (! gesture || host == nullptr || ! owner.isEnabled() || ! owner.isVisible() || ! adapter.resolve)
        return false;
    const auto& pressed = gesture->target;
    // The target is resolved afresh and must still be the same component with the same parameter
    // IDs, so a control that switches to another parameter in mid-drag ends the gesture.
    const auto now = adapter.resolve (pressed.sourceId);
    return now.component != nullptr && now.showing && now.enabled && ! now.painted
           && now.component.getComponent() == pressed.target.component.getComponent()
           && now.parameterIds == pressed.target.parameterIds;
}

void ProjectedInteraction::Impl::clearGesture()
{
    ++generation;
    stopTimer();
    gesture.reset();
}

void ProjectedInteraction::Impl::endActiveGesture()
{
    if (! gesture)
        return;
    // The gesture is moved out and cleared before any native code runs. If the release leads back
    // here, no gesture is found and the call returns, so the target gets one release only.
    const auto ended = std::move (*gesture);
    clearGesture();

    // Called directly: no popup report and no dispatch notice for a release the user did not make.
    const juce::Component::SafePointer<juce::Component> target (ended.target.target.component.getComponent());
    if (target == nullptr)
        return;
    const auto release = makeNativeMouseEvent (*ended.lastEvent, *target, kOutsidePosition, ended.mouseDownPosition,
                                               ended.mouseDownTime);
    // A button that is no longer down does not treat the following mouseUp as a click. The state
    // change can notify listeners that delete the button, hence the second null check.
    if (auto* button = dynamic_cast<juce::Button*> (target.getComponent()))
        button->setState (juce::Button::buttonNormal);
    if (target != nullptr)
        target->mouseUp (release);
}

void ProjectedInteraction::Impl::checkActiveGesture()
{
    if (! gestureStillValid())
        endActiveGesture();
}

void ProjectedInteraction::Impl::timerCallback() { checkActiveGesture(); }
} // namespace tarvelo::skin::r27
