/*
 * Renders an effects session's display snapshots on the load pool and leaves the result in the
 * shared worker for the session to collect. The job takes one pending request at a time, reuses
 * cached outputs whose snapshot is unchanged and projects the others. The mutex covers the pending
 * request, the running flag and the published result, while the render cache is used here without
 * it, so only one job per worker may run at a time. A revision number ties request, cache and
 * result together, and work for an outdated revision is dropped.
 */
#include "skin/effects/EffectsCompositeJob.h"

#include "skin/effects/package/SharedEffectsRegistry.h"
#include "skin/session/CompositeJob.h"

#include <exception>
#include <optional>

namespace tarvelo::skin::native
{
namespace
{
using Worker = NativeEffectsSkinSession::Worker;
using CompositeRequest = NativeEffectsSkinSession::CompositeRequest;
using CompositeResult = NativeEffectsSkinSession::CompositeResult;
using CompositeItem = NativeEffectsSkinSession::CompositeItem;
using RenderedControl = NativeEffectsSkinSession::RenderedControl;
using RenderCache = std::map<juce::String, RenderedControl>;

bool isCurrent (const Worker& worker, std::uint64_t revision)
{
    return ! worker.shutdown.load() && worker.compositeRevision.load() == revision;
}

std::optional<CompositeRequest> takeRequest (Worker& worker)
{
    // Finding nothing pending and clearing the running flag happen under one lock, so a request
    // queued under the same mutex is either taken here or finds the flag already cleared.
    const std::lock_guard<std::mutex> lock (worker.mutex);
    if (worker.shutdown.load() || ! worker.pendingComposite)
    {
        worker.compositeJobRunning = false;
        return std::nullopt;
    }
    auto request = std::move (worker.pendingComposite);
    // Moving from an optional leaves it engaged; without the reset the job would take the emptied
    // request again and never finish.
    worker.pendingComposite.reset();
    return request;
}

// The snapshot on its quad, behind the glass of the first live layer set with a plane of its id.
WidgetImage project (const CompositeRequest& request, const CompositeItem& item, const state::CancelCheck& cancel)
{
    const auto& quad = item.quad;
    WidgetImage output { quad.id, { quad.x, quad.y, quad.width, quad.height }, drawDisplayContent (quad, item.snapshot, cancel) };
    for (const auto& layerSet : request.layerSets)
    {
        // A package released meanwhile gives no glass.
        const auto package = layerSet.package.lock();
        const auto* plane = package != nullptr ? glassPlaneFor (*package, quad.id) : nullptr;
        if (plane == nullptr)
            continue;
        // The glass is composed from the snapshot's own rectangle, so output.rect may be replaced
        // only afterwards.
        output.image = composeGlass (*package, *plane, output.image, output.rect, layerSet.offset, cancel);
        output.rect = juce::Rectangle<int> (plane->x, plane->y, plane->width, plane->height) + layerSet.offset;
        break;
    }
    return output;
}

void composite (Worker& worker, const CompositeRequest& request)
{
    const auto revision = request.revision;
    // The worker is captured by reference, which holds because the job keeps its shared pointer
    // until all requests are drained.
    const auto cancel = state::capturedCancelCheck ([&worker, revision] { return ! isCurrent (worker, revision); });
    CompositeResult result { revision, {}, {}, request.placement };
    auto changed = false;
    // Within a revision only snapshots are compared, so a changed quad or layer set shows up only
    // under a new revision. Setting changed also publishes a request that has no items.
    if (worker.renderCacheRevision != revision)
    {
        worker.renderCache.clear();
        worker.renderCacheRevision = revision;
        changed = true;
    }

    // Collects just the controls of this request, so those no longer asked for fall out of the
    // cache when it is replaced.
    RenderCache rendered;
    try
    {
        for (const auto& item : request.items)
        {
            if (cancel())
                break;
            const auto& id = item.quad.id;
            const auto cached = worker.renderCache.find (id);
            if (cached != worker.renderCache.end() && identicalSnapshots (cached->second.snapshot, item.snapshot))
            {
                result.images.push_back (cached->second.output);
                rendered.emplace (id, cached->second);
                continue;
            }
            changed = true;
            auto output = project (request, item, cancel);
            ++worker.projections;
            // Copied here because the next step moves output into the cache entry.
            result.images.push_back (output);
            rendered.emplace (id, RenderedControl { item.snapshot, std::move (output) });
        }
    }
    catch (const std::exception& e)
    {
        // Images finished before the failure stay in the result beside the message.
        result.message = e.what();
    }

    // Leaves before the cache is replaced, since a cancelled loop has filled rendered only in
    // part.
    if (cancel())
        return;
    // Catches removals: with three cached controls and a request for two of them unchanged,
    // nothing is projected but the sizes 2 and 3 differ.
    changed = changed || rendered.size() != worker.renderCache.size();
    // After an error the previous cache is kept, so the partial set does not displace it.
    if (result.message.isEmpty())
        worker.renderCache = std::move (rendered);
    const std::lock_guard<std::mutex> lock (worker.mutex);
    // Checked again under the lock, as the revision may have moved on since the last poll. An
    // unchanged request without an error publishes nothing.
    if (isCurrent (worker, revision) && (changed || result.message.isNotEmpty()))
        worker.compositeResult = std::move (result);
}

// Owns its reference to the worker and drops it before runJob returns, so that the worker dies on
// this thread or with the session, never with a copy kept by the pool.
class CompositeJob final : public juce::ThreadPoolJob
{
public:
    explicit CompositeJob (std::shared_ptr<Worker> shared) : juce::ThreadPoolJob ("effects skin compositing"), worker (std::move (shared)) {}

    JobStatus runJob() override
    {
        while (auto request = takeRequest (*worker))
            composite (*worker, *request);
        worker.reset();
        return jobHasFinished;
    }

private:
    std::shared_ptr<Worker> worker;
};
} // namespace

void startEffectsCompositeJob (std::shared_ptr<Worker> worker)
{
    // The true flag hands ownership to the pool, which deletes the job once it has finished.
    effectsLoadPool().addJob (new CompositeJob (std::move (worker)), true);
}
} // namespace tarvelo::skin::native
