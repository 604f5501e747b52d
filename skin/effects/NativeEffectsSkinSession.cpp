/*
 * Shows an effects skin over the live page and keeps it in step with the order of the native
 * pedals. loadAsync and order changes go through queueLoad, which numbers the request and leaves
 * it in the worker's slot for the load job. takeResults later fetches the outcome, and
 * acceptLoadResult drops it, queues again, keeps its message or presents it. The worker's slots
 * are shared with the jobs under its mutex, while the presented package and load state are used
 * without that lock and belong to the message thread.
 */
#include "skin/effects/NativeEffectsSkinSession.h"

#include "editor/support/ShowingCheck.h"
#include "skin/effects/EffectsSessionLoadJob.h"
#include "skin/effects/EffectsSessionTexts.h"

#include <exception>
#include <utility>

namespace tarvelo::skin::native
{
namespace
{
// Slots without a package add nothing: a chassis with 4 controls and two loaded pedals with 3 each
// give 10.
std::size_t valueControlCount (const EffectsSkinPackage& package)
{
    auto count = package.chassis != nullptr ? package.chassis->controls.size() : std::size_t (0);
    for (const auto& slot : package.pedals)
        if (slot.package != nullptr)
            count += slot.package->controls.size();
    return count;
}
} // namespace

NativeEffectsSkinSession::NativeEffectsSkinSession (ui::r73::EffectsPage& pageToShow, juce::AudioProcessorValueTreeState& tree,
                                                    juce::Component* hostComponent)
    : worker (std::make_shared<Worker>()), page (&pageToShow), host (hostComponent), parameters (tree)
{
    setComponentID (kComponentId);
    // The session itself lets clicks through to what lies beneath, while its child components can
    // still receive them.
    setInterceptsMouseClicks (false, true);
    startTimerHz (kTimerHz);
}

NativeEffectsSkinSession::~NativeEffectsSkinSession()
{
    // Stopped first so that no tick runs during the teardown below.
    stopTimer();
    worker->shutdown = true;
    // Makes the number of a load still in flight outdated.
    ++worker->loadGeneration;
    {
        const std::lock_guard<std::mutex> lock (worker->mutex);
        worker->pendingLoad.reset();
        worker->loadResult.reset();
        worker->pendingComposite.reset();
        worker->compositeResult.reset();
    }
    cancelGroundedDrag();
    if (interaction != nullptr)
        interaction->endActiveGesture();
}

void NativeEffectsSkinSession::reportStatus()
{
    if (statusCallback)
        statusCallback();
}

bool NativeEffectsSkinSession::isGrounded() const
{
    return presented != nullptr && presented->presentation == ReorderPresentation::groundedMarker;
}

bool NativeEffectsSkinSession::isGestureActive() const
{
    return interaction != nullptr && interaction->activeGestureSourceId().isNotEmpty();
}

bool NativeEffectsSkinSession::isDragInProgress() const
{
    return (page != nullptr && page->isPedalDragActive()) || isGestureActive();
}

void NativeEffectsSkinSession::cancelGroundedDrag()
{
    if (page != nullptr && isGrounded())
        page->cancelPedalDrag();
}

// An engine without a module keeps x 0, as does every engine when the page is gone.
PedalPlacement NativeEffectsSkinSession::nativePlacement() const
{
    PedalPlacement placement {};
    if (page == nullptr)
        return placement;
    for (int engine = 0; engine < (int) kPedalCount; ++engine)
        if (const auto* module = page->getModule (engine))
            placement[(std::size_t) engine] = module->getX();
    return placement;
}

// A grounded package stands at its own placement, and without a package the native one counts. If
// a destination view was rendered with a pedal at x 40 and its module has settled at 240, the
// artwork stays at 40 until a matching package is presented. During a page drag such a package
// follows the modules instead.
PedalPlacement NativeEffectsSkinSession::effectivePlacement() const
{
    const auto native = nativePlacement();
    if (presented == nullptr)
        return native;
    if (presented->presentation == ReorderPresentation::groundedMarker)
        return presented->placement();
    // Loaded views stay where they were rendered until the views of the new order arrive.
    if (presented->usesDestinationViews && page != nullptr && ! page->isPedalDragActive() && ! presented->matchesPlacement (native))
        return presented->placement();
    return native;
}

void NativeEffectsSkinSession::loadAsync (const juce::File& descriptor, const juce::String& expectedSha256, bool proofAllowed,
                                          std::shared_ptr<const EffectsSkinPackage> current)
{
    allowProof = proofAllowed;
    descriptorFile = descriptor;
    descriptorSha256 = expectedSha256;
    // Module positions are in flux during a drag, so the default order is requested;
    // acceptLoadResult queues again if a destination-view package then does not match.
    const auto placement = page != nullptr && page->isPedalDragActive() ? kDefaultPedalPlacement : nativePlacement();
    queueLoad (std::move (current), placement);
}

void NativeEffectsSkinSession::queueLoad (std::shared_ptr<const EffectsSkinPackage> current, const PedalPlacement& placement)
{
    state.loading = true;
    state.message.clear();
    requestedPlacement = placement;
    // If the counter stood at 4, this request becomes 5, and a late result numbered 4 is ignored
    // by acceptLoadResult.
    const auto generation = ++worker->loadGeneration;
    state.requestGeneration = (std::int64_t) generation;
    bool startJob = false;
    {
        const std::lock_guard<std::mutex> lock (worker->mutex);
        worker->loadResult.reset();
        // There is one slot, so a request not yet picked up is replaced by the newer one.
        worker->pendingLoad = LoadRequest { generation, descriptorFile, descriptorSha256, std::move (current), placement };
        // The exchange returns the old flag, so only the call that turns it from false to true
        // starts a job.
        startJob = ! std::exchange (worker->loadJobRunning, true);
    }
    if (startJob)
        startEffectsLoadJob (worker);
    reportStatus();
}

NativeEffectsSkinSession::TakenResults NativeEffectsSkinSession::takeResults (bool dragging, bool showing)
{
    TakenResults taken;
    const std::lock_guard<std::mutex> lock (worker->mutex);
    // While a drag runs, a finished load stays in its slot for a later call, so the artwork is not
    // swapped under the pointer.
    if (! dragging)
        taken.load = std::exchange (worker->loadResult, std::nullopt);
    if (showing)
        taken.composite = std::exchange (worker->compositeResult, std::nullopt);
    return taken;
}

void NativeEffectsSkinSession::acceptLoadResult (LoadResult result)
{
    // The loading flag is left alone, because it belongs to the newer request.
    if ((std::int64_t) result.generation != state.requestGeneration)
        return;
    if (result.package != nullptr && result.package->usesDestinationViews && ! result.package->matchesPlacement (nativePlacement()))
    {
        // The order changed while loading.
        queueLoad (presented, nativePlacement());
        return;
    }
    state.loading = false;
    // A null package without a message leaves the message empty, which followNativeOrder takes as
    // leave to retry.
    if (result.message.isNotEmpty() || result.package == nullptr)
        state.message = result.message;
    else if (result.package->proofOnly && ! allowProof)
        state.message = fxText::kStillProof;
    else
        present (result);
    repaintArea (getLocalBounds());
    reportStatus();
}

void NativeEffectsSkinSession::present (const LoadResult& result)
{
    // Kept so that a throwing rebuild can put the old package and its pedal index back; the
    // exception's text then becomes the message.
    auto previous = presented;
    auto previousIndex = pedalIndex;
    try
    {
        presented = result.package;
        rebuildPedalIndex();
        rebuildProjection();
        // These caches were made from the former package's controls and frames, so they must not
        // outlive it.
        widgets.clear();
        signatureCache.clear();
        layerFrames.clear();
        ++presentationRevision;
        // Has to come after presented is set, because effectivePlacement reads it.
        presentedPlacement = effectivePlacement();
        compositePlacement = presentedPlacement;
        state.ready = true;
        state.proofOnly = presented->proofOnly;
        state.packageId = presented->id;
        state.shownGeneration = (std::int64_t) result.generation;
        state.decodedBytes = (std::int64_t) presented->decodedBytes;
        state.hasKeyboard = presented->chassis != nullptr && presented->chassis->keyboard != nullptr;
        state.controlCount = (std::int64_t) valueControlCount (*presented);
        state.message.clear();
    }
    catch (const std::exception& e)
    {
        presented = std::move (previous);
        pedalIndex = std::move (previousIndex);
        state.message = e.what();
    }
}

// Does nothing unless the shown package has destination views, comes from the descriptor last
// requested and no page drag runs.
void NativeEffectsSkinSession::followNativeOrder()
{
    if (presented == nullptr || ! presented->usesDestinationViews || page == nullptr || page->isPedalDragActive()
        || ! presented->descriptorSha256.equalsIgnoreCase (descriptorSha256))
        return;
    const auto native = nativePlacement();
    // An order already requested is not queued again while it loads or once it has left a message,
    // so a failing load is not repeated on each call.
    if (! presented->matchesPlacement (native))
    {
        // A failed or dropped load of this order is retried.
        if (native != requestedPlacement || (! state.loading && state.message.isEmpty()))
            queueLoad (presented, native);
        return;
    }
    // From here on the shown order is the native one. A load for this same order may still land;
    // one for another order is dropped by raising the generation.
    if (! state.loading || native == requestedPlacement)
        return;
    // The pedals went back to the presented order: the load in flight is superseded without a new one.
    state.requestGeneration = (std::int64_t) ++worker->loadGeneration;
    state.loading = false;
    state.message.clear();
    requestedPlacement = native;
    {
        // Only the waiting request is removed. A result already delivered carries the older
        // generation, and acceptLoadResult discards it.
        const std::lock_guard<std::mutex> lock (worker->mutex);
        worker->pendingLoad.reset();
    }
    reportStatus();
}

void NativeEffectsSkinSession::resized()
{
    // A drag is cancelled only when the bounds really differ, as its positions refer to the old
    // size.
    if (interaction != nullptr && interaction->getBounds() != getLocalBounds())
    {
        cancelGroundedDrag();
        interaction->setBounds (getLocalBounds());
    }
    updateDragMarker();
}

void NativeEffectsSkinSession::visibilityChanged()
{
    // Once hidden, the session must not leave a drag or a control gesture open.
    if (! isVisible())
    {
        cancelGroundedDrag();
        if (interaction != nullptr)
            interaction->endActiveGesture();
    }
    updateDragMarker();
}

void NativeEffectsSkinSession::enablementChanged()
{
    // Only a grounded skin ends its gestures when disabled; the marker is brought up to date in
    // either case.
    if (! isEnabled() && isGrounded())
    {
        cancelGroundedDrag();
        if (interaction != nullptr)
            interaction->endActiveGesture();
    }
    updateDragMarker();
}
} // namespace tarvelo::skin::native
