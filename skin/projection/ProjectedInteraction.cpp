/*
 * Holds the public side of the interaction and hands most work to Impl, which owns the document,
 * the adapter and the gesture. Construction parses the first document and throws on failure, while
 * later calls to parseProjectionDocument return false and leave the reason in lastError. A new
 * document is fully read before the old one is given up.
 */
#include "skin/projection/ProjectedInteraction.h"

#include "skin/projection/ProjectedInteractionImpl.h"
#include "skin/projection/ProjectionTexts.h"

#include <stdexcept>

namespace tarvelo::skin::r27
{
ProjectedInteraction::Impl::Impl (ProjectedInteraction& interaction, juce::Component& nativeRoot, Adapter routes)
    : owner (interaction), host (&nativeRoot), adapter (std::move (routes)),
      popupScopeExisted (adapter.popupScope != nullptr)
{
}

void ProjectedInteraction::Impl::replaceDocument (ProjectionDocument replacement)
{
    std::map<juce::String, size_t> index;
    for (size_t i = 0; i < replacement.controls.size(); ++i)
        index.emplace (replacement.controls[i].sourceId, i);
    document = std::move (replacement);
    controlIndex = std::move (index);
}

ProjectedInteraction::ProjectedInteraction (juce::Component& nativeRoot, Adapter adapter, const juce::var& projection)
    : impl (std::make_unique<Impl> (*this, nativeRoot, std::move (adapter)))
{
    setComponentID (kComponentId);
    // This component takes the clicks itself and its children get none.
    setInterceptsMouseClicks (true, false);
    setWantsKeyboardFocus (false);
    if (! parseProjectionDocument (projection))
        throw std::invalid_argument (impl->lastError.toStdString());
}

ProjectedInteraction::~ProjectedInteraction()
{
    // The gesture must end while impl still exists, so that the pressed native component receives
    // its release.
    impl->endActiveGesture();
    impl.reset();
    onNativePopup = nullptr;
    onDispatch = nullptr;
}

bool ProjectedInteraction::parseProjectionDocument (const juce::var& document)
{
    const SafePointer<ProjectedInteraction> self (this);
    try
    {
        const auto& adapter = impl->adapter;
        if (! adapter.resolve || ! adapter.sourceIdForRef || adapter.controlCount == 0 || impl->host == nullptr)
            throw std::invalid_argument (texts::kRouteOwnerUnavailable);
        if (adapter.replaceProjection)
            adapter.replaceProjection (document);
        // All steps that can reject the document come before the gesture is ended, so a refused
        // document leaves the current controls and a running drag as they were.
        auto replacement = readProjectionDocument (document, adapter.controlCount, adapter.sourceIdForRef);

        impl->endActiveGesture();
        // Ending the gesture runs native mouseUp code, which may delete this interaction; impl
        // must not be touched after that.
        if (self == nullptr)
            return false;
        impl->replaceDocument (std::move (replacement));
        impl->lastError.clear();
        return true;
    }
    catch (const std::exception& failure)
    {
        // The same deletion can come before an exception, so the error is stored only if the
        // interaction survived.
        if (self != nullptr)
            impl->lastError = failure.what();
        return false;
    }
}

juce::String ProjectedInteraction::lastError() const { return impl->lastError; }

const std::vector<ControlProjection>& ProjectedInteraction::controlProjections() const noexcept
{
    return impl->document.controls;
}

ProjectionCrop ProjectedInteraction::projectionCrop() const noexcept { return impl->document.crop; }

void ProjectedInteraction::endActiveGesture() { impl->endActiveGesture(); }

juce::String ProjectedInteraction::activeGestureSourceId() const
{
    return impl->gesture ? impl->gesture->target.sourceId : juce::String();
}

void ProjectedInteraction::checkActiveGesture() { impl->checkActiveGesture(); }

juce::Rectangle<int> ProjectedInteraction::projectedBoundsOf (juce::Component* component) const
{
    if (impl->host == nullptr || ! isEnabled() || ! isVisible())
        return {};

    // Every control is resolved once; the nearest projected component on the way up wins.
    std::vector<ProjectedTarget> resolved;
    for (const auto& control : impl->document.controls)
        if (auto target = impl->resolveProjectedTarget (control.sourceId, ResolveMode::pointer))
            resolved.push_back (std::move (*target));

    // The walk goes from the component towards the host, so a label inside a projected knob gets
    // the knob's bounds. The host itself is still compared before the loop stops.
    for (auto* c = component; c != nullptr; c = c->getParentComponent())
    {
        for (const auto& target : resolved)
            if (target.target.component.getComponent() == c)
                return localAreaToGlobal (target.projectedBounds.getSmallestIntegerContainer());
        if (c == impl->host.getComponent())
            break;
    }
    return {};
}

void ProjectedInteraction::setPointerSource (PointerSource source) { impl->pointer = std::move (source); }

bool ProjectedInteraction::isBlocked() const { return isCurrentlyBlockedByAnotherModalComponent(); }
} // namespace tarvelo::skin::r27
