#include "skin/package/SharedPackageCache.h"

#include "platform/SystemSha256.h"
#include "skin/package/KeyboardArtCache.h"
#include "skin/package/ReleaseOnPool.h"

namespace tarvelo::skin::native
{
std::atomic<bool> releasePoolRunning { false };

namespace
{
// The first use of libcrypto and of JUCE's per-thread bookkeeping come before the pool, so that
// their exit clean-up runs after the pool's thread has ended.
void makeWhatThePoolOutlives()
{
    { const platform::SystemSha256 firstUse; }
    juce::ignoreUnused (juce::Thread::getCurrentThread());
}

void releasePackage (const Package* package) noexcept
{
    releaseOnPool (package, releasePoolRunning, [] () -> juce::ThreadPool& { return sharedPackageCache().releasePool; },
                   "package release");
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
