/*
 * Passes tooltip requests and file drags on to the native component behind the projected control.
 * Each request resolves its target anew with its own ResolveMode, and nothing is kept between a
 * drag query and the drop.
 */
#include "skin/projection/ProjectedInteractionImpl.h"

namespace tarvelo::skin::r27
{
juce::String ProjectedInteraction::getTooltip()
{
    // The position is in screen coordinates from either source and is converted to local ones
    // before the hit test.
    const auto onScreen = impl->pointer ? impl->pointer() : juce::Desktop::getInstance().getMainMouseSource().getScreenPosition();
    const auto hit = impl->findProjectedTargetAt (getLocalPoint (nullptr, onScreen), ResolveMode::tooltip, false);
    if (hit)
        if (auto* client = dynamic_cast<juce::TooltipClient*> (hit->target.component.getComponent()))
            return client->getTooltip();
    return {};
}

bool ProjectedInteraction::isInterestedInFileDrag (const juce::StringArray& files)
{
    if (! isEnabled() || ! isVisible() || impl->host == nullptr || isBlocked())
        return false;
    // The query carries no position, so one interested control anywhere is enough for a yes.
    // filesDropped then looks for the control actually under the pointer and asks it again.
    for (const auto& control : impl->document.controls)
        if (const auto target = impl->resolveProjectedTarget (control.sourceId, ResolveMode::fileDrop))
            if (auto* dropTarget = dynamic_cast<juce::FileDragAndDropTarget*> (target->target.component.getComponent());
                dropTarget != nullptr && dropTarget->isInterestedInFileDrag (files))
                return true;
    return false;
}

void ProjectedInteraction::filesDropped (const juce::StringArray& files, int x, int y)
{
    if (! isVisible() || isBlocked())
        return;
    const auto hit = impl->findProjectedTargetAt ({ (float) x, (float) y }, ResolveMode::fileDrop, true);
    if (! hit)
        return;
    const SafePointer<juce::Component> target (hit->target.component.getComponent());
    auto* dropTarget = dynamic_cast<juce::FileDragAndDropTarget*> (target.getComponent());
    // The null test stands last because the isInterestedInFileDrag call before it may delete the
    // target.
    if (dropTarget == nullptr || ! dropTarget->isInterestedInFileDrag (files) || target == nullptr)
        return;

    const SafePointer<ProjectedInteraction> self (this);
    dropTarget->filesDropped (files, juce::roundToInt (hit->localPoint.x), juce::roundToInt (hit->localPoint.y));
    // The drop may have deleted this interaction, so onDispatch is read only after the self check.
    if (self != nullptr && onDispatch)
    {
        const auto report = onDispatch;
        report (DispatchContext { hit->sourceId, target, hit->projectedBounds, {} });
    }
}
} // namespace tarvelo::skin::r27
