/*
 * On each timer tick, compares a signature of every eligible control with the one from the last
 * pass, redraws the ones that differ and, if anything changed, posts the full set of pictures to a
 * worker. The worker's result is collected on a later tick and handed to the surface. The shown
 * package's generation is the key on both requests and results, which keeps pictures made for one
 * package off another. The mutex guards the pending request, the result and the busy flag shared
 * with the worker.
 */
#include "editor/artboard/PianoKey.h"
#include "editor/support/ShowingCheck.h"
#include "skin/session/CompositeJob.h"
#include "skin/session/ControlSignature.h"
#include "skin/session/ControlSnapshot.h"
#include "skin/session/NativeSkinSession.h"

#include <exception>

// The session's compositing poll: which projected controls changed since the last tick, their
// flat pictures, and the hand-over to the compositing worker and back. [message]
namespace tarvelo::skin::native
{
namespace
{
constexpr float kSnapshotScale = 2.0f;

// Knobs come from the package's frame strips; keys from its keyboard art when it has some.
bool drawnByPackage (const juce::Component& component, const Package& shown)
{
    if (dynamic_cast<const juce::Slider*> (&component) != nullptr)
        return true;
    return shown.keyboard != nullptr && dynamic_cast<const ui::PianoKey*> (&component) != nullptr;
}
} // namespace

bool NativeSkinSession::compositingActive() const
{
    return page != nullptr && isVisible() && surface.isVisible() && projection != nullptr && ! surface.loadState().loading
           && surface.package() != nullptr;
}

void NativeSkinSession::pollCompositing()
{
    if (! ui::isComponentShowing (*this))
        return;
    // Comes before the compositing check, so held keys still reach the surface while a load is
    // running.
    refreshKeyStates();
    if (! compositingActive())
        return;
    const auto shown = surface.package();
    const auto key = surface.loadState().shownGeneration;

    auto changed = false;
    takeCompositeResult (key, changed);
    CompositeRequest request { key, {}, shown };
    // Cached quads depend on the package's canvas size, so a newly shown package starts with an
    // empty cache and a forced post.
    if (signatureGeneration != key)
    {
        signatureCache.clear();
        signatureGeneration = key;
        changed = true;
    }
    try
    {
        auto signatures = signControls (*shown, request, changed);
        // Catches a control that disappeared: if five were posted and the four left all match the
        // cache, nothing else would set changed.
        if (std::int64_t (request.items.size()) != lastItemCount)
            changed = true;
        signatureCache = std::move (signatures);
    }
    catch (const std::exception& e)
    {
        error = e.what();
        return;
    }
    if (changed)
        postComposite (std::move (request));
}

void NativeSkinSession::takeCompositeResult (std::int64_t key, bool& changed)
{
    std::optional<CompositeResult> taken;
    {
        const std::lock_guard<std::mutex> lock (worker->mutex);
        taken = std::move (worker->result);
        // A moved-from optional still counts as holding a value, so without the reset the next
        // tick would take a spent result.
        worker->result.reset();
    }
    if (! taken || taken->key != key)
        return;
    if (taken->error.isNotEmpty())
    {
        // Setting changed makes this tick post again, even when the signatures still match.
        error = taken->error;
        changed = true;
        return;
    }
    surface.acceptWidgetImages (key, std::move (taken->images));
}

NativeSkinSession::SignatureMap NativeSkinSession::signControls (const Package& shown, CompositeRequest& request, bool& changed) const
{
    SignatureMap signatures;
    const auto* controls = activeProjection["controls"].getArray();
    if (controls == nullptr)
        return signatures;
    for (const auto& control : *controls)
    {
        const auto id = control["sourceId"].toString();
        const auto ref = control["ref"].toString();
        const auto target = resolveTarget (id, ref);
        auto* component = target.component.getComponent();
        if (component == nullptr || ! target.showing || target.area.getWidth() <= 0 || target.area.getHeight() <= 0
            || drawnByPackage (*component, shown))
            continue;

        // A control without a signature cannot be matched or cached, so it is pictured afresh on
        // each tick and forces a post.
        auto signature = controlSignature (*component, ref);
        const auto cached = signatureCache.find (id);
        const auto found = cached != signatureCache.end();
        // A second control with an id already signed this tick has a quad of its own.
        const auto repeated = signatures.count (id) != 0;
        const auto quad = found && ! repeated ? cached->second.quad
                                              : controlDisplayQuad (control, shown.canvasWidth, shown.canvasHeight);
        juce::Image image;
        if (signature && found && cached->second.signature == *signature)
        {
            image = cached->second.snapshot;
        }
        else
        {
            image = snapshotControl (*component, ref, kSnapshotScale);
            changed = true;
        }
        if (signature)
            signatures.emplace (id, SignedControl { std::move (*signature), image, quad });
        // Unchanged controls are added too, with their cached picture, so a request describes the
        // full set rather than the differences.
        request.items.push_back ({ quad, image });
    }
    return signatures;
}

void NativeSkinSession::postComposite (CompositeRequest&& request)
{
    lastItemCount = std::int64_t (request.items.size());
    ++posts;
    const auto key = request.key;
    {
        // One pending slot means a newer request overwrites an unstarted one. Testing and setting
        // busy under the same lock keeps two jobs from being started at once.
        const std::lock_guard<std::mutex> lock (worker->mutex);
        worker->pending = std::move (request);
        worker->latestKey = key;
        if (worker->busy)
            return;
        worker->busy = true;
    }
    startCompositeJob (worker);
}

NativeSkinSession::CompositeCounts NativeSkinSession::compositeCounts() const noexcept
{
    return { posts, lastItemCount, std::int64_t (signatureCache.size()), worker->projections.load() };
}

bool NativeSkinSession::isCompositing() const
{
    const std::lock_guard<std::mutex> lock (worker->mutex);
    return worker->busy;
}
} // namespace tarvelo::skin::native
