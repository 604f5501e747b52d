/*
 * Runs effects package loads on a pool thread and leaves the outcome in the worker. One job takes
 * pending requests in a loop until there is none, loads them without holding the mutex, and stores
 * a result under it. The load generation decides what is still wanted: a stale request is skipped,
 * a running load is cancelled and a late result is dropped.
 */
#include "skin/effects/EffectsSessionLoadJob.h"

#include "skin/effects/SharedEffectsLoad.h"
#include "skin/effects/package/SharedEffectsRegistry.h"

#include <exception>
#include <optional>

namespace tarvelo::skin::native
{
namespace
{
using Worker = NativeEffectsSkinSession::Worker;
using LoadRequest = NativeEffectsSkinSession::LoadRequest;
using LoadResult = NativeEffectsSkinSession::LoadResult;

bool isCurrent (const Worker& worker, std::uint64_t generation)
{
    return ! worker.shutdown.load() && worker.loadGeneration.load() == generation;
}

// The next request, or none once the worker shuts down or has nothing pending (the job then ends).
std::optional<LoadRequest> takeRequest (Worker& worker)
{
    const std::lock_guard<std::mutex> lock (worker.mutex);
    if (worker.shutdown.load() || ! worker.pendingLoad)
    {
        worker.pendingLoad.reset();
        if (worker.shutdown.load())
            worker.loadResult.reset();
        // Cleared under the same lock that found nothing pending. A request queued under that lock
        // is thus either seen by this job or finds the flag already false.
        worker.loadJobRunning = false;
        return std::nullopt;
    }
    auto request = std::move (worker.pendingLoad);
    // A moved-from optional still holds a value; without the reset the same request would look
    // pending again and the loop would not end.
    worker.pendingLoad.reset();
    return request;
}

LoadResult load (const std::shared_ptr<Worker>& worker, const LoadRequest& request)
{
    LoadResult result;
    result.generation = request.generation;
    // The check holds the worker weakly, so it does not keep it alive; an expired worker counts as
    // cancelled.
    const auto cancel = state::capturedCancelCheck (
        [weak = std::weak_ptr<Worker> (worker), generation = request.generation]
        {
            const auto alive = weak.lock();
            return alive == nullptr || ! isCurrent (*alive, generation);
        });
    try
    {
        result.package = loadSharedEffectsSkinPackage (request.descriptor, request.expectedSha256, request.placement, cancel,
                                                       request.current);
    }
    catch (const std::exception& e)
    {
        // A failure becomes a result with a message and no package, and is published like a
        // success if still current.
        result.package.reset();
        result.message = e.what();
    }
    return result;
}

void drain (const std::shared_ptr<Worker>& worker)
{
    while (auto request = takeRequest (*worker))
    {
        if (! isCurrent (*worker, request->generation))
            continue;
        auto result = load (worker, *request);
        request.reset();
        const std::lock_guard<std::mutex> lock (worker->mutex);
        // Checked again because the generation may have moved during the load: if 8 was queued
        // while 7 loaded, the result of 7 is dropped and the loop goes on to 8.
        if (isCurrent (*worker, result.generation))
            worker->loadResult = std::move (result);
    }
}

// Owns its reference to the worker and drops it before runJob returns, so that the worker dies on
// this thread or with the session, never with a copy kept by the pool.
class LoadJob final : public juce::ThreadPoolJob
{
public:
    explicit LoadJob (std::shared_ptr<Worker> shared) : juce::ThreadPoolJob ("effects skin load"), worker (std::move (shared)) {}

    JobStatus runJob() override
    {
        drain (worker);
        worker.reset();
        return jobHasFinished;
    }

private:
    std::shared_ptr<Worker> worker;
};
} // namespace

void startEffectsLoadJob (std::shared_ptr<Worker> worker)
{
    // The true argument hands ownership of the job to the pool, which deletes it when it is done.
    effectsLoadPool().addJob (new LoadJob (std::move (worker)), true);
}
} // namespace tarvelo::skin::native
