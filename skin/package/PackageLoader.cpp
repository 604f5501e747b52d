/*
 * Runs package loads in the background and delivers only the newest request of a loader. loadAsync
 * stores a pending request and starts a job unless one is running; the job takes requests until
 * none is left and publishes a completion if its generation is still current. Loader and job share
 * State through a shared pointer, so a job can safely finish after its loader is gone. The pending
 * request and the running flag change under one mutex, which keeps a request from being left
 * without a job.
 */
#include "skin/package/PackageLoader.h"

#include "content/integrity/ContentCancellation.h"
#include "skin/package/PackageTexts.h"
#include "skin/package/SharedPackageCache.h"
#include "skin/package/SharedPackageLoad.h"

#include <exception>

namespace tarvelo::skin::native
{
namespace
{
// Made after the skin caches and JUCE's per-thread bookkeeping, so that at exit it is destroyed
// (its jobs asked to exit and joined) before any of them.
juce::ThreadPool& loaderPool()
{
    static juce::ThreadPool& pool = [] () -> juce::ThreadPool& {
        touchSkinCaches();
        juce::ignoreUnused (juce::Thread::getCurrentThread());
        static juce::ThreadPool made (2);
        return made;
    }();
    return pool;
}

// The package a request resolves to: the view's own package after one hash of its manifest, or
// a shared load that stops once the request is superseded or the pool asks its jobs to exit.
std::shared_ptr<const Package> resolve (const PackageLoader::Request& request, PackageLoader::State& state)
{
    if (request.current != nullptr && request.current->mainManifestSha256 == request.expectedSha256)
    {
        // A matching digest shows only what the view holds, so the file is hashed again: a
        // manifest deleted or edited since then fails even though its package is in memory.
        verifyManifestFile (request.manifest, request.expectedSha256, kMaxReusedManifestBytes,
                            packageText::kCachedManifestMissing, packageText::kCachedManifestChanged);
        return request.current;
    }
    const auto generation = request.generation;
    // The check for request 4 reports superseded as soon as the generation reads 5. It refers to
    // state by reference, which the job's shared pointer keeps alive during the call.
    const auto superseded = state::capturedCancelCheck ([&state, generation] { return state.generation.load() != generation; });
    return loadSharedPackage (request.manifest, request.expectedSha256, superseded);
}

class LoaderJob final : public juce::ThreadPoolJob
{
public:
    explicit LoaderJob (std::shared_ptr<PackageLoader::State> shared)
        : juce::ThreadPoolJob ("skin package load"), state (std::move (shared))
    {
    }

    JobStatus runJob() override
    {
        while (auto request = takeRequest())
        {
            // An outdated request is skipped without ending the job, because only takeRequest
            // clears running.
            if (state->generation.load() != request->generation)
                continue;
            publish (complete (*request));
        }
        return jobHasFinished;
    }

private:
    // The pending request, or none after clearing running.
    std::optional<PackageLoader::Request> takeRequest()
    {
        // Taking the request and clearing running under one lock closes a gap: loadAsync either
        // finds running set while the job has yet to look again, or finds it cleared and adds a
        // new job.
        const std::lock_guard<std::mutex> lock (state->mutex);
        auto request = std::move (state->pending);
        // A moved-from optional still has a value, so without the reset the next pass would take
        // an emptied request.
        state->pending.reset();
        if (! request)
            state->running = false;
        return request;
    }

    std::shared_ptr<PackageLoader::Completion> complete (const PackageLoader::Request& request)
    {
        auto completion = std::make_shared<PackageLoader::Completion>();
        completion->generation = request.generation;
        try
        {
            completion->package = resolve (request, *state);
        }
        catch (const std::exception& failure)
        {
            // Failures become data here, so an exception from a load does not escape into the
            // pool's thread.
            completion->package.reset();
            completion->error = failure.what();
        }
        return completion;
    }

    void publish (std::shared_ptr<const PackageLoader::Completion> completion)
    {
        const std::lock_guard<std::mutex> lock (state->mutex);
        // Compared under the mutex: if the generation advances just after this test, loadAsync or
        // cancel clears the stale completion once it gets the lock.
        if (state->generation.load() == completion->generation)
            state->completion = std::move (completion);
    }

    const std::shared_ptr<PackageLoader::State> state;
};
} // namespace

PackageLoader::PackageLoader() : state (std::make_shared<State>()) {}

// Does not wait for a running job, which stops at its next cancel point.
PackageLoader::~PackageLoader() { cancel(); }

std::uint64_t PackageLoader::loadAsync (const juce::File& manifest, const juce::String& expectedSha256,
                                        std::shared_ptr<const Package> current)
{
    // Raised before the mutex is taken, so a running load can notice at once that it is
    // superseded.
    const auto generation = ++state->generation;
    {
        const std::lock_guard<std::mutex> lock (state->mutex);
        state->completion.reset();
        // Overwrites a waiting request: if 2 and 3 arrive while 1 is loading, only 3 is left to
        // run.
        state->pending = Request { generation, manifest, expectedSha256, std::move (current) };
        if (state->running)
            return generation;
        state->running = true;
    }
    touchSkinCaches();
    // The second argument hands ownership to the pool, which deletes the job when it is done.
    loaderPool().addJob (new LoaderJob (state), true);
    return generation;
}

void PackageLoader::cancel()
{
    // Leaves running as it is; the job clears it on finding nothing pending, so isRunning can stay
    // true for a while after a cancel.
    ++state->generation;
    const std::lock_guard<std::mutex> lock (state->mutex);
    state->pending.reset();
    state->completion.reset();
}

std::shared_ptr<const PackageLoader::Completion> PackageLoader::takeCompletion()
{
    const std::lock_guard<std::mutex> lock (state->mutex);
    if (state->completion == nullptr || state->completion->generation != state->generation.load())
        return nullptr;
    // The move leaves the stored pointer null, which is why a second call returns null.
    return std::move (state->completion);
}

bool PackageLoader::isRunning() const
{
    const std::lock_guard<std::mutex> lock (state->mutex);
    return state->running;
}
} // namespace tarvelo::skin::native
