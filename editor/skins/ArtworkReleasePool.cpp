#include "editor/skins/ArtworkReleasePool.h"

namespace tarvelo::skin
{
namespace
{
// Owns its packages from the moment it is made. A job built from a std::function would not do:
// juce::ThreadPool::addJob copies the function and the caller's copy, still alive while the job
// runs, could end up holding the last reference.
class ArtworkRelease final : public juce::ThreadPoolJob
{
public:
    explicit ArtworkRelease (ArtworkReleaseList toRelease)
        : juce::ThreadPoolJob ("skin artwork release"), packages (std::move (toRelease))
    {
    }

    JobStatus runJob() override
    {
        packages.clear();
        return jobHasFinished;
    }

private:
    ArtworkReleaseList packages;
};

juce::ThreadPool& makePool()
{
    // JUCE keeps its per-thread bookkeeping in a function-local static made on first use: made
    // before the pool, it is destroyed after it, so the pool is shut down while JUCE's own
    // statics still exist. Jobs still queued then are deleted by the pool's destructor.
    juce::ignoreUnused (juce::Thread::getCurrentThread());
    static juce::ThreadPool pool (1);
    return pool;
}

juce::ThreadPool& artworkReleasePool()
{
    static juce::ThreadPool& pool = makePool();
    return pool;
}
} // namespace

void releaseOnArtworkThread (ArtworkReleaseList packages)
{
    if (packages.empty())
        return;
    artworkReleasePool().addJob (new ArtworkRelease (std::move (packages)), true);
}

void releaseOnArtworkThread (std::shared_ptr<const void> package)
{
    ArtworkReleaseList packages;
    if (package != nullptr)
        packages.push_back (std::move (package));
    releaseOnArtworkThread (std::move (packages));
}
} // namespace tarvelo::skin
