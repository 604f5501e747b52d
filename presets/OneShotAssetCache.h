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
    // The resources still alive.
    [[nodiscard]] int liveCount() const;

private:
    mutable std::mutex mutex;
    std::map<juce::String, std::weak_ptr<const OneShotAudioResource>> entries;
};

OneShotAssetCache& oneShotAssetCache();
} // namespace tarvelo::state
