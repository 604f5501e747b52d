#pragma once

#include "skin/effects/package/EffectsSkinPackage.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>

// The process-wide registry of the effects skin packages: the map of shared packages by key, the
// one thread on which every effects package is destroyed and the two threads of the effects loads
// and compositing. Made on first use after the skin package caches, so that at exit it is
// destroyed before them; any pool whose jobs reach the skin loaders calls sharedEffectsRegistry()
// before it is made, so that it is destroyed first. [any]
namespace tarvelo::skin::native
{
// One key's package while it is alive; its lock serialises the loads of the key.
struct SharedEffectsEntry
{
    std::mutex mutex;
    std::weak_ptr<const EffectsSkinPackage> package;
};

class SharedEffectsRegistry
{
public:
    SharedEffectsRegistry();
    ~SharedEffectsRegistry();
    SharedEffectsRegistry (const SharedEffectsRegistry&) = delete;
    SharedEffectsRegistry& operator= (const SharedEffectsRegistry&) = delete;

    std::mutex mutex; // guards entries; may be held while an entry's lock is taken, never the reverse
    std::map<juce::String, std::shared_ptr<SharedEffectsEntry>> entries;
    juce::ThreadPool releasePool { 1 };
    juce::ThreadPool loadPool { 2 };
};

// Whether the release pool takes packages: set once the registry is made, cleared first thing
// when it is destroyed at exit (then a package dies on the releasing thread).
extern std::atomic<bool> effectsReleasePoolRunning;

// Made on first use (thread-safe); lives until the process ends.
SharedEffectsRegistry& sharedEffectsRegistry();

// The registry's two-thread pool of the effects package loads and compositing jobs.
juce::ThreadPool& effectsLoadPool();
} // namespace tarvelo::skin::native
