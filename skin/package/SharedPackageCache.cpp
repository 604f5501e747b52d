#include "skin/package/SharedPackageCache.h"

#include "platform/SystemSha256.h"
#include "skin/package/KeyboardArtCache.h"

namespace tarvelo::skin::native
{
std::atomic<bool> releasePoolRunning { false };

namespace
{
// Owns one package and deletes it when run, or when removed from the pool without running.
class PackageReleaseJob final : public juce::ThreadPoolJob
{
public:
    explicit PackageReleaseJob (const Package* owned) : juce::ThreadPoolJob ("package release"), package (owned) {}
    ~PackageReleaseJob() override { delete package; }

    JobStatus runJob() override
    {
        delete package;
        package = nullptr;
        return jobHasFinished;
    }

private:
    const Package* package;
};

// The first use of libcrypto and of JUCE's per-thread bookkeeping come before the pool, so that
// their exit clean-up runs after the pool's thread has ended.
void makeWhatThePoolOutlives()
{
    { const platform::SystemSha256 firstUse; }
    juce::ignoreUnused (juce::Thread::getCurrentThread());
}

void releasePackage (const Package* package) noexcept
{
    if (! releasePoolRunning.load())
    {
        delete package;
        return;
    }
    std::unique_ptr<PackageReleaseJob> job;
    try
    {
        job = std::make_unique<PackageReleaseJob> (package);
    }
    catch (...)
    {
        delete package;
        return;
    }
    sharedPackageCache().releasePool.addJob (job.release(), true);
}
} // namespace

SharedPackageCache::SharedPackageCache() { releasePoolRunning.store (true); }

SharedPackageCache::~SharedPackageCache() { releasePoolRunning.store (false); }

SharedPackageCache& sharedPackageCache()
{
    static SharedPackageCache& cache = [] () -> SharedPackageCache& {
        makeWhatThePoolOutlives();
        static SharedPackageCache made;
        return made;
    }();
    return cache;
}

void touchSkinCaches()
{
    sharedPackageCache();
    keyboardArtCache();
}

std::shared_ptr<Package> makePackage() { return std::shared_ptr<Package> (new Package(), &releasePackage); }
} // namespace tarvelo::skin::native
