/*
 * Keeps at most one skin session, main or effects, above the page of an opened overlay, and
 * separately one projected input component over an artboard root. A session is opened with create,
 * which also places it, then given its skin by the matching load call; place has to run again
 * whenever the page moves or changes its transform. Queries look at the main session first, then
 * the effects session, and give empty results when neither exists. The projected input has its own
 * install, place and remove calls and is untouched by create and destroy.
 */
#include "editor/NativeSkinViews.h"

#include "editor/ProductionOverlay.h"
#include "editor/window/TarveloAudioProcessorEditor.h"
#include "processor/TarveloAudioProcessor.h"
#include "skin/effects/NativeEffectsSkinSession.h"
#include "skin/projection/ComponentRoutes.h"
#include "skin/projection/NearAreaPlacement.h"
#include "skin/projection/ProjectedInteraction.h"
#include "skin/session/NativeSkinSession.h"

#include <exception>
#include <utility>

namespace tarvelo::ui
{
namespace
{
// A session may have no interaction yet, so a null pointer gives an empty rectangle instead of a
// failed call.
juce::Rectangle<int> boundsThrough (const skin::r27::ProjectedInteraction* interaction, juce::Component& component)
{
    return interaction != nullptr ? interaction->projectedBoundsOf (&component) : juce::Rectangle<int>();
}

// Works for either session type because both offer loadState() and getInteraction(). A non-empty
// error replaces the load message; the effects session passes an empty one, so its load message
// always shows.
template <typename Session>
skin::SkinSessionState stateOf (const Session& session, const juce::String& error)
{
    const auto& load = session.loadState();
    return { load.loading, load.ready, load.proofOnly, session.getInteraction() != nullptr, load.controlCount,
             error.isNotEmpty() ? error : load.message };
}

// Adds the session above the page in the page's parent.
void addAbove (juce::Component& session, juce::Component& page)
{
    // With no parent the session stays undisplayed, though it is still owned by its unique_ptr.
    if (auto* parent = page.getParentComponent())
        parent->addAndMakeVisible (session);
}
} // namespace

NativeSkinViews::NativeSkinViews (juce::AudioProcessorValueTreeState& tree, juce::Component& hostComponent)
    : parameters (tree), host (hostComponent)
{
}

// Defined here, where the session and interaction types are complete, because the header only
// forward declares them and unique_ptr needs the full type to delete.
NativeSkinViews::~NativeSkinViews()
{
    removeInteraction();
    destroy();
}

// Any earlier session is destroyed before the slot page is checked, so a false result leaves no
// session open, not the previous one. The page's kind must match: asking for main with an effects
// overlay fails the cast and returns false.
bool NativeSkinViews::create (skin::SkinPageKind kind, StandInPage& slotPage, std::function<void()> statusChanged)
{
    destroy();
    if (kind == skin::SkinPageKind::main)
    {
        auto* overlay = dynamic_cast<ProductionOverlay*> (&slotPage);
        if (overlay == nullptr)
            return false;
        mainSession = std::make_unique<skin::native::NativeSkinSession> (overlay->getPage(), parameters, &host);
        // Set before the session is shown and before any load can be started through this class,
        // so status changes from loading reach the caller.
        mainSession->statusCallback = std::move (statusChanged);
        page = &overlay->getPage();
        addAbove (*mainSession, overlay->getPage());
    }
    else
    {
        auto* overlay = dynamic_cast<ProductionEffectsOverlay*> (&slotPage);
        if (overlay == nullptr)
            return false;
        effectsSession = std::make_unique<skin::native::NativeEffectsSkinSession> (overlay->getPage(), parameters, &host);
        effectsSession->statusCallback = std::move (statusChanged);
        page = &overlay->getPage();
        addAbove (*effectsSession, overlay->getPage());
    }
    place();
    return true;
}

// Can be called repeatedly or with nothing open.
void NativeSkinViews::destroy()
{
    if (mainSession != nullptr)
    {
        // Cleared first, so that ending the gesture or deleting the session cannot call back into
        // the owner halfway through teardown.
        mainSession->statusCallback = nullptr;
        if (auto* interaction = mainSession->getInteraction())
            interaction->endActiveGesture();
    }
    if (effectsSession != nullptr)
        effectsSession->statusCallback = nullptr;
    mainSession.reset();
    effectsSession.reset();
    // The page belongs to its overlay, so only the pointer is dropped here.
    page = nullptr;
}

std::optional<skin::SkinPageKind> NativeSkinViews::current() const
{
    if (mainSession != nullptr)
        return skin::SkinPageKind::main;
    if (effectsSession != nullptr)
        return skin::SkinPageKind::effects;
    return std::nullopt;
}

skin::SkinSessionState NativeSkinViews::state() const
{
    if (mainSession != nullptr)
        return stateOf (*mainSession, mainSession->errorText());
    if (effectsSession != nullptr)
        return stateOf (*effectsSession, {});
    return {};
}

void NativeSkinViews::loadMain (const juce::File& manifest, const juce::String& manifestSha256, const juce::var& projection,
                                bool allowProof, std::shared_ptr<const skin::native::Package> package)
{
    // Ignored unless a main session is open; loadEffects has the matching rule for the effects
    // session.
    if (mainSession != nullptr)
        mainSession->loadAsync (manifest, manifestSha256, projection, allowProof, std::move (package));
}

void NativeSkinViews::loadEffects (const juce::File& manifest, const juce::String& manifestSha256, bool allowProof,
                                   std::shared_ptr<const skin::native::EffectsSkinPackage> package)
{
    if (effectsSession != nullptr)
        effectsSession->loadAsync (manifest, manifestSha256, allowProof, std::move (package));
}

std::shared_ptr<const skin::native::Package> NativeSkinViews::mainPackage() const
{
    return mainSession != nullptr ? mainSession->package() : nullptr;
}

std::shared_ptr<const skin::native::EffectsSkinPackage> NativeSkinViews::effectsPackage() const
{
    return effectsSession != nullptr ? effectsSession->package() : nullptr;
}

juce::Rectangle<int> NativeSkinViews::projectedBoundsOf (juce::Component& component) const
{
    if (mainSession != nullptr)
        return boundsThrough (mainSession->getInteraction(), component);
    if (effectsSession != nullptr)
        return boundsThrough (effectsSession->getInteraction(), component);
    return {};
}

// Returns the shared Component base, so place needs no knowledge of the session kind; null when
// nothing is open.
juce::Component* NativeSkinViews::sessionComponent() const noexcept
{
    if (mainSession != nullptr)
        return mainSession.get();
    return effectsSession.get();
}

void NativeSkinViews::place()
{
    auto* session = sessionComponent();
    // page is a SafePointer and turns null if the overlay is deleted while the session lives; the
    // session then keeps its last position.
    if (session == nullptr || page == nullptr)
        return;
    // Session and page are siblings, so the page's bounds and transform carry over unconverted.
    // Raising with false leaves keyboard focus where it is.
    session->setBounds (page->getBounds());
    session->setTransform (page->getTransform());
    session->toFront (false);
}

// Replaces the projected input over root. Exceptions from building the routes or the interaction
// come back as a failed Result, with the previous interaction still installed and working.
juce::Result NativeSkinViews::installInteraction (juce::Component& root, const juce::var& inventory, const juce::var& projection)
{
    try
    {
        auto builtRoutes = std::make_shared<skin::r25::ComponentRoutes> (root, parameters, inventory, projection);
        auto built = std::make_unique<skin::r27::ProjectedInteraction> (root, builtRoutes, projection);
        // Runs only once both new objects exist; removing the old pair earlier would lose it when
        // a constructor throws.
        removeInteraction();
        routes = std::move (builtRoutes);
        fascia = std::move (built);
    }
    catch (const std::exception& failure)
    {
        return juce::Result::fail (juce::String::fromUTF8 (failure.what()));
    }
    fascia->onNativePopup = [this] (juce::Component& popup, juce::Rectangle<float> area)
    {
        // The popup's parent is raised, not the popup itself, and only if the placement succeeded.
        if (fascia != nullptr && skin::r27::placeComponentNearArea (*fascia, popup, area))
            if (auto* parent = popup.getParentComponent())
                parent->toFront (false);
    };
    fascia->onDispatch = [this, &root] (const skin::r27::ProjectedInteraction::DispatchContext& context)
    {
        // Looked up on each dispatch among root's direct children, so a readout that is absent or
        // hidden is simply skipped. The lambda holds root by reference, so root must outlive the
        // interaction.
        auto* readout = root.findChildWithID ("value.readout");
        if (fascia != nullptr && readout != nullptr && readout->isVisible()
            && skin::r27::placeComponentNearArea (*fascia, *readout, context.projectedBounds))
            readout->toFront (false);
    };
    root.addAndMakeVisible (*fascia);
    return juce::Result::ok();
}

void NativeSkinViews::removeInteraction()
{
    // An active gesture is ended while the interaction and its routes still exist; the interaction
    // then goes before the routes it was built on.
    if (fascia != nullptr)
        fascia->endActiveGesture();
    fascia.reset();
    routes.reset();
}

juce::Rectangle<int> NativeSkinViews::fasciaBoundsOf (juce::Component& component) const
{
    return boundsThrough (fascia.get(), component);
}

void NativeSkinViews::placeInteraction (juce::Rectangle<int> bounds, juce::AffineTransform transform)
{
    if (fascia == nullptr)
        return;
    fascia->setBounds (bounds);
    fascia->setTransform (transform);
}

void installNativeSkinViews (TarveloAudioProcessorEditor& editor, TarveloAudioProcessor& processor)
{
    // The editor serves both as the receiver of the views and as the host component given to each
    // session.
    editor.setSkinSessions (std::make_unique<NativeSkinViews> (processor.getParameterTree(), editor));
}
} // namespace tarvelo::ui
