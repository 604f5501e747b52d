/*
 * Gathers pictures of live controls, with the quads they belong on, into a request for the
 * composite job. A pass walks the document's controls, reuses a cached picture while the control's
 * signature is unchanged, and notes whether anything differs from the last pass. The request is
 * sent only if something did or the caller forces it. The signature cache and the last sent
 * revision and item count carry over between passes, while the worker's mutex guards the hand-over
 * to the job.
 */
#include "editor/artboard/PianoKey.h"
#include "editor/controls/ActiveSwitch.h"
#include "editor/controls/SegmentedTab.h"
#include "editor/looks/UiPalette.h"
#include "pages/r73/SourceIdentity.h"
#include "skin/effects/EffectsCanvasArea.h"
#include "skin/effects/EffectsCompositeJob.h"
#include "skin/effects/EffectsLiveSnapshots.h"
#include "skin/effects/EffectsSessionTexts.h"
#include "skin/effects/NativeEffectsSkinSession.h"
#include "skin/effects/PresentationModes.h"
#include "skin/session/ControlSignature.h"
#include "skin/session/ControlSnapshot.h"
#include "skin/session/NativeSkinSession.h"

#include <stdexcept>

// The tick's capture of the live controls the artwork cannot show and the hand-over of the
// composite request. [message]
namespace tarvelo::skin::native
{
namespace
{
// Drawn by the artwork (value layers, keyboard art, baked switches) or never drawn at all.
bool shownOtherwise (const juce::Component& component, const EffectsSkinPackage& package)
{
    if ((bool) component.getProperties()[ui::r73::kNativeSkinInputOnly])
        return true;
    if (dynamic_cast<const juce::Slider*> (&component) != nullptr || dynamic_cast<const ui::ActiveSwitch*> (&component) != nullptr)
        return true;
    // Piano keys count as drawn only when the chassis carries keyboard art; without it they are
    // captured like other controls.
    const auto keyboardArt = package.chassis != nullptr && package.chassis->keyboard != nullptr;
    return keyboardArt && dynamic_cast<const ui::PianoKey*> (&component) != nullptr;
}

// The two values an LED picture is drawn from, apart from its size.
struct LiveLed
{
    bool lit = false;
    double offOpacity = 0.0;
};

// Throws std::runtime_error when the tree lacks the LED's parameter.
LiveLed liveLed (const juce::var& presentation, const juce::AudioProcessorValueTreeState& parameters)
{
    const auto* parameter = parameters.getParameter (presentation[fxPresentation::kParameterId].toString());
    if (parameter == nullptr)
        throw std::runtime_error (fxText::kLedParameterUnavailable);
    // The parameter's value is normalised to 0 to 1, so the upper half counts as lit: 0.5 is lit,
    // 0.49 is not.
    return { parameter->getValue() >= 0.5f, double (presentation[fxPresentation::kOffOpacity]) };
}
} // namespace

void NativeEffectsSkinSession::requestComposite (bool forced)
{
    CompositeRequest request { presentationRevision, {}, presentedPlacement, layerSets (presentedPlacement) };
    auto changed = forced || request.revision != lastRequestedRevision;
    SignatureMap next;
    if (const auto* controls = document["controls"].getArray())
        for (const auto& control : *controls)
            captureControl (control, request, next, changed);
    // Catches a control that dropped out. If 12 items were sent and 11 remain, all with matching
    // signatures, nothing else would set changed and the old picture would stay.
    changed = changed || request.items.size() != lastItemCount;
    // Replacing the map rather than merging drops controls not captured in this pass; one that
    // returns later is drawn anew. It must follow the loop, which still reads the old map.
    signatureCache = std::move (next);
    if (changed)
        sendComposite (std::move (request));
}

// Lists the chassis first and then the pedals in engine order, leaving out packages that are
// absent or have no glass planes. A pedal comes with its origin at the given placement, the
// chassis with a default one.
std::vector<NativeEffectsSkinSession::LayerSetRef> NativeEffectsSkinSession::layerSets (const PedalPlacement& placement) const
{
    std::vector<LayerSetRef> sets;
    if (presented->chassis != nullptr && ! presented->chassis->glassPlanes.empty())
        sets.push_back ({ presented->chassis, {} });
    for (int engine = 0; engine < (int) kPedalCount; ++engine)
        if (const auto& pedal = presented->pedals[(std::size_t) engine].package; pedal != nullptr && ! pedal->glassPlanes.empty())
            sets.push_back ({ pedal, pedalOrigin (engine, placement[(std::size_t) engine]) });
    return sets;
}

void NativeEffectsSkinSession::captureControl (const juce::var& control, CompositeRequest& request, SignatureMap& next, bool& changed) const
{
    // Without a composite source hash the presentation metadata is ignored: the mode stays empty,
    // and baked or LED controls go through the ordinary path below.
    const auto presentation = presented->compositeSourceSha256.isNotEmpty() ? control[fxPresentation::kKey] : juce::var();
    const auto mode = presentation[fxPresentation::kMode].toString();
    if (mode == fxPresentation::kBakedStatic)
        return;
    const auto id = control["sourceId"].toString();
    const auto ref = control["ref"].toString();
    const auto target = resolveTarget (id, ref);
    auto* component = target.component.getComponent();
    if (component == nullptr || ! target.showing || target.area.getWidth() <= 0 || target.area.getHeight() <= 0
        || shownOtherwise (*component, *presented))
        return;

    const auto liveRef = liveRefFor (ref);
    const auto isLed = mode == fxPresentation::kLiveLed;
    const auto led = isLed ? liveLed (presentation, parameters) : LiveLed {};
    const auto width = component->getWidth(), height = component->getHeight();
    // An LED is signed by its parameter's state rather than by its component. An ordinary control
    // may have no signature, and then it cannot be matched with the cache.
    const auto signature = isLed ? std::optional<juce::MemoryBlock> (ledSignature (id, led.lit, led.offOpacity, width, height))
                                 : controlSignature (*component, liveRef);

    const auto cached = signatureCache.find (id);
    const auto found = cached != signatureCache.end();
    juce::Image snapshot;
    if (signature && found && cached->second.signature == *signature)
    {
        snapshot = cached->second.snapshot;
    }
    else
    {
        // Reached on a new id, a differing signature or none at all. A control without a signature
        // is therefore drawn in each pass that captures it and makes that pass send its request.
        changed = true;
        if (isLed)
            snapshot = ledSnapshot (led.lit, led.offOpacity, width, height);
        else if (auto* tab = dynamic_cast<ui::SegmentedTab*> (component))
            snapshot = segmentedTabSnapshot (tab->getLabels(), tab->getSelectedIndex(), width, height, ui::uiPalette());
        else
            snapshot = snapshotControl (*component, liveRef, kLiveSnapshotScale);
    }
    // The signature says nothing about where the control sits, so the quad is reused only within
    // the same presentation revision. After a revision change a cached picture can still serve
    // while its quad is computed again.
    const auto quad = found && cached->second.revision == presentationRevision
                          ? cached->second.quad
                          : NativeSkinSession::controlDisplayQuad (control, presented->canvasWidth, presented->canvasHeight);
    if (signature)
        next.emplace (id, SignedControl { *signature, snapshot, quad, presentationRevision });
    request.items.push_back ({ quad, snapshot });
}

void NativeEffectsSkinSession::sendComposite (CompositeRequest&& request)
{
    // Revision and item count are noted before the request is moved into the worker below; its
    // items must not be read after that.
    lastRequestedRevision = request.revision;
    lastItemCount = request.items.size();
    ++requestsSent;
    bool startJob = false;
    {
        const std::lock_guard<std::mutex> lock (worker->mutex);
        worker->compositeRevision = request.revision;
        // Overwrites a request that is still waiting, so only the newest one is left to be taken.
        worker->pendingComposite = std::move (request);
        // exchange returns the old flag: false means no job was running, so this call starts one;
        // true leaves the request to the running job. Setting the flag under the lock keeps two
        // jobs from being started.
        startJob = ! std::exchange (worker->compositeJobRunning, true);
    }
    if (startJob)
        startEffectsCompositeJob (worker);
}
} // namespace tarvelo::skin::native
