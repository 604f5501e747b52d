#pragma once

#include "skin/package/Package.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>

// The process-wide shared package cache and the one thread on which every package is destroyed,
// so that releasing a package (possibly hundreds of megabytes of images) never runs on the thread
// that drops the last reference. [any]
namespace tarvelo::skin::native
{
// One key's package while it is alive; its lock serialises the loads of the key.
struct SharedPackageEntry
{
    std::mutex mutex;
    std::weak_ptr<const Package> package;
};

class SharedPackageCache
{
public:
    SharedPackageCache();
    ~SharedPackageCache();
    SharedPackageCache (const SharedPackageCache&) = delete;
    SharedPackageCache& operator= (const SharedPackageCache&) = delete;

    std::mutex mutex; // guards entries; may be held while an entry's lock is taken, never the reverse
    std::map<juce::String, std::shared_ptr<SharedPackageEntry>> entries; // manifest path "|" digest
    juce::ThreadPool releasePool { 1 };
};

// Whether the release pool takes packages: set once it is made, cleared first thing when the
// cache object is destroyed at exit (then packages die on the releasing thread).
extern std::atomic<bool> releasePoolRunning;

// Made on first use; lives until the process ends.
SharedPackageCache& sharedPackageCache();

// Makes the shared package cache, then the keyboard art cache, so that at exit every pool made
// after this call is destroyed before both. Cheap once done.
void touchSkinCaches();

// A new package whose last release hands it to the release pool (or destroys it at once when the
// pool no longer runs or the hand-over cannot be made).
std::shared_ptr<Package> makePackage();
} // namespace tarvelo::skin::native
