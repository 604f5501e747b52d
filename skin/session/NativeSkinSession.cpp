/*
 * Carries a skin from load request to a live, clickable layer over the page. loadAsync checks the
 * projection document and starts the surface's load; the surface's package callback then either
 * mounts the package, building a new projection and interaction, or refuses it and hides the
 * surface. The error text doubles as the failure signal between these steps, so it is cleared
 * before each attempt. Status is reported as the last step of a path, because the callback may
 * destroy the session.
 */
#include "skin/session/NativeSkinSession.h"

#include "skin/session/SessionTexts.h"

#include <stdexcept>

namespace tarvelo::skin::native
{
NativeSkinSession::NativeSkinSession (ui::r73::MainPage& pageToShow, juce::AudioProcessorValueTreeState& parameterTree,
                                      juce::Component* hostComponent)
    : worker (std::make_shared<WorkerState>()),
      page (&pageToShow),
      host (hostComponent),
      parameters (parameterTree),
      surface ([this] (juce::StringRef id, const juce::StringArray& parameterIds) { return controlValue (id, parameterIds); })
{
    setComponentID (kComponentId);
    // Clicks that miss the children fall through to the page beneath; the children still receive
    // theirs.
    setInterceptsMouseClicks (false, true);
    addChildComponent (surface);
    surface.toFront (false);
    surface.onPackageChanged = [this] { packageChanged(); };
    startTimer (kTimerIntervalMs);
}

NativeSkinSession::~NativeSkinSession()
{
    stopTimer();
    // Jobs share this state and can outlive the session, so they are flagged as cancelled before
    // the waiting request and result are dropped under the lock.
    worker->cancelled = true;
    {
        const std::lock_guard<std::mutex> lock (worker->mutex);
        worker->pending.reset();
        worker->result.reset();
    }
    if (interaction != nullptr)
        interaction->endActiveGesture();
    surface.onPackageChanged = nullptr;
}

NativeProjection::Resolver NativeSkinSession::makeResolver()
{
    // The lambda may be called after the session is gone; the safe pointer then yields an empty
    // target instead of a dangling call.
    return [session = juce::Component::SafePointer<NativeSkinSession> (this)] (juce::StringRef sourceId, juce::StringRef ref) {
        return session != nullptr ? session->resolveTarget (sourceId, ref) : r25::ComponentRoutes::Target();
    };
}

void NativeSkinSession::reportStatus()
{
    if (statusCallback)
        statusCallback();
}

void NativeSkinSession::loadAsync (const juce::File& manifest, const juce::String& expectedSha256,
                                   const juce::var& projectionDocument, bool proofAllowed, std::shared_ptr<const Package> current)
{
    error.clear();
    try
    {
        if (page == nullptr)
            throw std::invalid_argument (texts::kPageUnavailable);
        // Built only to prove that the document fits the page.
        (void) NativeProjection (*page, projectionDocument, makeResolver(), host.getComponent());
        // A deep copy, so edits the caller makes to its document while the load runs do not reach
        // the mount.
        requestedProjection = projectionDocument.clone();
        allowProof = proofAllowed;
    }
    catch (const std::exception& e)
    {
        error = e.what();
        reportStatus();
        return;
    }
    surface.startLoad (manifest, expectedSha256, std::move (current));
}

void NativeSkinSession::packageChanged()
{
    if (surface.loadState().message.isNotEmpty())
    {
        error = surface.loadState().message;
        reportStatus();
        return;
    }
    const auto previousProjection = activeProjection;
    activeProjection = requestedProjection.clone();
    error.clear();

    const auto shown = surface.package();
    if (shown == nullptr || page == nullptr)
    {
        reportStatus();
        return;
    }
    if (shown->proofOnly && ! allowProof)
        error = texts::kPartialProof;
    else
        mountPackage (*shown);

    if (error.isNotEmpty())
        refuse (previousProjection);
    reportStatus();
}

void NativeSkinSession::mountPackage (const Package& shown)
{
    try
    {
        addDerivedControls (activeProjection, *page, shown.canvasWidth, shown.canvasHeight);
        // Both objects are built before the current pair is replaced, so an exception here is
        // caught with no half-made pair installed; the error it leaves makes packageChanged call
        // refuse.
        auto built = std::make_unique<NativeProjection> (*page, activeProjection, makeResolver(), host.getComponent());
        auto created = built->createInteraction();
        const juce::Component::SafePointer<NativeSkinSession> session (this);
        created->onDispatch = [session] (const r27::ProjectedInteraction::DispatchContext&) {
            if (session != nullptr)
                session->refreshKeyStates();
        };
        created->onNativePopup = [session] (juce::Component& popup, juce::Rectangle<float> area) {
            if (session != nullptr)
                session->placePopupNearArea (popup, area);
        };
        // The old interaction must finish its gesture while it still exists, and it is replaced
        // before the projection that created it.
        if (interaction != nullptr)
            interaction->endActiveGesture();
        interaction = std::move (created);
        projection = std::move (built);

        addAndMakeVisible (*interaction);
        interaction->toFront (false);
        surface.setVisible (true);
        refreshKeyStates();
        surface.setBounds (getLocalBounds());
        interaction->setBounds (getLocalBounds());
    }
    catch (const std::exception& e)
    {
        error = e.what();
    }
}

// Brings back the previous document only, not its projection or interaction; with these gone and
// the surface hidden, compositingActive is false.
void NativeSkinSession::refuse (const juce::var& previousProjection)
{
    activeProjection = previousProjection;
    if (interaction != nullptr)
        interaction->endActiveGesture();
    interaction.reset();
    projection.reset();
    surface.setVisible (false);
}

void NativeSkinSession::timerCallback() { pollCompositing(); }

void NativeSkinSession::visibilityChanged()
{
    if (! isVisible() && interaction != nullptr)
        interaction->endActiveGesture();
}

void NativeSkinSession::resized()
{
    surface.setBounds (getLocalBounds());
    if (interaction != nullptr)
        interaction->setBounds (getLocalBounds());
}
} // namespace tarvelo::skin::native
