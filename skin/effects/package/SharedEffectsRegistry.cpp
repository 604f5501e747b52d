#include "skin/effects/package/SharedEffectsRegistry.h"

#include "skin/package/SharedPackageCache.h"

namespace tarvelo::skin::native
{
std::atomic<bool> effectsReleasePoolRunning { false };

SharedEffectsRegistry::SharedEffectsRegistry() { effectsReleasePoolRunning.store (true); }

SharedEffectsRegistry::~SharedEffectsRegistry() { effectsReleasePoolRunning.store (false); }

SharedEffectsRegistry& sharedEffectsRegistry()
{
    static SharedEffectsRegistry& registry = [] () -> SharedEffectsRegistry& {
        // The skin caches (which first make libcrypto's and JUCE's per-thread state) come first,
        // so that the registry's threads end before any of them is torn down.
        touchSkinCaches();
        juce::ignoreUnused (juce::Thread::getCurrentThread());
        static SharedEffectsRegistry made;
        return made;
    }();
    return registry;
}

juce::ThreadPool& effectsLoadPool() { return sharedEffectsRegistry().loadPool; }
} // namespace tarvelo::skin::native
