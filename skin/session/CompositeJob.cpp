/*
 * Turns a session's requests into widget images on the single pool thread. A queued job loops over
 * the worker's pending slot; each request goes through the render cache item by item, and what
 * cannot be reused is drawn onto its quad and, where the package has a plane of its id, through
 * the glass. The mutex covers the hand-over of requests and results but not the drawing, which
 * watches atomics to learn that it has become pointless.
 */
#include "skin/session/CompositeJob.h"

#include "content/integrity/ContentCancellation.h"
#include "skin/package/SharedPackageCache.h"

#include <algorithm>
#include <cstring>
#include <exception>

namespace tarvelo::skin::native
{
namespace
{
// Owns its reference to the worker and drops it before runJob returns, so that a session's worker
// state dies on this thread and never with a copy kept by the pool or the poster.
class CompositeJob final : public juce::ThreadPoolJob
{
public:
    explicit CompositeJob (std::shared_ptr<CompositeWorker> shared)
        : juce::ThreadPoolJob ("skin compositing"), worker (std::move (shared))
    {
    }

    JobStatus runJob() override
    {
        runCompositeRequests (*worker);
        worker.reset();
        return jobHasFinished;
    }

private:
    std::shared_ptr<CompositeWorker> worker;
};

std::optional<CompositeRequest> takeRequest (CompositeWorker& worker)
{
    const std::lock_guard<std::mutex> lock (worker.mutex);
    if (worker.cancelled.load() || ! worker.pending)
    {
        // Cleared under the same lock that found nothing pending. A poster holding the mutex
        // therefore either sees busy and leaves its request to this job, or sees it cleared and
        // starts a new one; no request is stranded in between.
        worker.busy = false;
        return std::nullopt;
    }
    auto request = std::move (worker.pending);
    // Moving out of an optional leaves it engaged, so without the reset the next round would take
    // an emptied request.
    worker.pending.reset();
    return request;
}

// The cached output stands for the item when it was projected onto the same quad from the same
// picture: the same image object, or one of the same size and format with identical rows.
bool reusable (const CompositeCacheEntry& entry, const CompositeItem& item)
{
    const auto& cached = entry.snapshot;
    const auto& snapshot = item.snapshot;
    return entry.quad == item.quad.quad && identicalSnapshots (cached, snapshot);
}

WidgetImage project (const CompositeRequest& request, const CompositeItem& item, const state::CancelCheck& cancel)
{
    if (auto* hook = compositeHook.load())
        hook();
    const auto& quad = item.quad;
    WidgetImage output { quad.id, { quad.x, quad.y, quad.width, quad.height }, drawDisplayContent (quad, item.snapshot, cancel) };
    if (const auto* plane = glassPlaneFor (*request.package, quad.id))
    {
        // The glass gets the quad's own rectangle; only afterwards does the output take on the
        // plane's, which is what the composed picture covers.
        output.image = composeGlass (*request.package, *plane, output.image, output.rect, {}, cancel);
        output.rect = { plane->x, plane->y, plane->width, plane->height };
    }
    return output;
}

void composite (CompositeWorker& worker, CompositeRequest& request)
{
    const auto key = request.key;
    // The key is captured by value, so the check keeps asking about this request: once latestKey
    // goes from 7 to 8, work for 7 stops.
    const auto cancel = state::capturedCancelCheck (
        [&worker, key] { return worker.cancelled.load() || worker.latestKey.load() != key; });
    const auto current = [&cancel] { return ! cancel(); };

    CompositeResult result;
    result.key = key;
    auto cacheChanged = false;
    if (worker.renderCacheKey != key)
    {
        worker.renderCache.clear();
        worker.renderCacheKey = key;
        cacheChanged = true;
    }

    // Built afresh for each request, so entries of controls that are no longer in it vanish when
    // this map replaces the cache.
    std::map<juce::String, CompositeCacheEntry> rendered;
    try
    {
        for (const auto& item : request.items)
        {
            if (! current())
                break;
            const auto& id = item.quad.id;
            const auto cached = worker.renderCache.find (id);
            if (cached != worker.renderCache.end() && reusable (cached->second, item))
            {
                result.images.push_back (cached->second.output);
                rendered.emplace (id, cached->second);
                continue;
            }
            cacheChanged = true;
            auto output = project (request, item, cancel);
            ++worker.projections;
            result.images.push_back (output);
            rendered.emplace (id, CompositeCacheEntry { item.snapshot, std::move (output), item.quad.quad });
        }
    }
    catch (const std::exception& e)
    {
        result.error = e.what();
    }

    // A pass that was cut short may have covered only some items, so neither the cache nor the
    // result is touched, and an error it caught is dropped.
    if (! current())
        return;
    // Must be worked out before the cache is replaced. The size test catches a control that
    // disappeared: with five cached entries and four items, all reused, nothing was drawn and yet
    // the result has changed.
    const auto changed = cacheChanged || rendered.size() != worker.renderCache.size();
    if (result.error.isEmpty())
        worker.renderCache = std::move (rendered);
    const std::lock_guard<std::mutex> lock (worker.mutex);
    // Asked again under the mutex that guards writes of latestKey, so no newer key can slip in
    // between this check and the store.
    if (current() && (changed || result.error.isNotEmpty()))
        worker.result = std::move (result);
}
} // namespace

bool identicalSnapshots (const juce::Image& a, const juce::Image& b)
{
    if (a == b)
        return true;
    if (a.getBounds() != b.getBounds() || a.getFormat() != b.getFormat())
        return false;
    const juce::Image::BitmapData left (a, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData right (b, juce::Image::BitmapData::readOnly);
    if (left.pixelStride != right.pixelStride)
        return false;
    // Compares pixel bytes only, so row padding and differing line strides do not count as a
    // difference.
    const auto rowBytes = std::size_t (left.width) * std::size_t (left.pixelStride);
    for (int y = 0; y < left.height; ++y)
        if (std::memcmp (left.getLinePointer (y), right.getLinePointer (y), rowBytes) != 0)
            return false;
    return true;
}

const GlassPlane* glassPlaneFor (const Package& package, const juce::String& id)
{
    const auto found = std::find_if (package.glassPlanes.begin(), package.glassPlanes.end(),
                                     [&id] (const GlassPlane& plane) { return plane.id == id; });
    return found != package.glassPlanes.end() ? &*found : nullptr;
}

juce::ThreadPool& skinCompositePool()
{
    // Function statics are destroyed in reverse order of construction, so what is touched here
    // before the pool is made outlives it.
    static juce::ThreadPool& pool = [] () -> juce::ThreadPool& {
        juce::ignoreUnused (juce::Thread::getCurrentThread());
        touchSkinCaches();
        static juce::ThreadPool made (1);
        return made;
    }();
    return pool;
}

void startCompositeJob (std::shared_ptr<CompositeWorker> worker)
{
    // The true hands ownership to the pool, which deletes the job when it has finished.
    skinCompositePool().addJob (new CompositeJob (std::move (worker)), true);
}

void runCompositeRequests (CompositeWorker& worker)
{
    while (auto request = takeRequest (worker))
        composite (worker, *request);
}
} // namespace tarvelo::skin::native
