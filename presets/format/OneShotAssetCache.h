#pragma once

#include <juce_core/juce_core.h>

#include <map>
#include <memory>
#include <mutex>

// The process-wide cache of decoded one-shot audio, keyed by a resource's cache key. It holds
// weak references only and never keeps audio alive. Created on first use, before the content and
// one-shot pools, so jobs still running at exit can use it. [any]
namespace tarvelo::state
{
struct OneShotAudioResource; // decoded one-shot audio with its digest

class OneShotAssetCache
{
public:
    using SharedResource = std::shared_ptr<const OneShotAudioResource>;

    // The live resource under the key, or null.
    [[nodiscard]] SharedResource find (const juce::String& key) const;

    // Sweeps dead entries, then registers the resource unless a live one has its key: returns
    // the resource now registered under the key.
    SharedResource insert (SharedResource resource);

    // The resources still alive.
    [[nodiscard]] int liveCount() const;
    // Entries held, dead ones included until the next insertion.
    [[nodiscard]] int entryCount() const;

private:
    mutable std::mutex mutex;
    std::map<juce::String, std::weak_ptr<const OneShotAudioResource>> entries;
};

OneShotAssetCache& oneShotAssetCache();
} // namespace tarvelo::state
