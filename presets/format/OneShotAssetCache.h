#pragma once

#include <juce_core/juce_core.h>

#include <map>
#include <memory>
#include <mutex>

// The process-wide cache of decoded one-shot audio, keyed by a resource's cache key, and beside
// it the custom wavetables built from that audio under the same key, so a state read while its
// set is alive builds no table again. It holds weak references only and never keeps audio or
// tables alive. Created on first use, before the content and one-shot pools, so jobs still
// running at exit can use it. [any]
namespace tarvelo::dsp
{
struct CustomWavetable;
}

namespace tarvelo::state
{
struct OneShotAudioResource; // decoded one-shot audio with its digest

class OneShotAssetCache
{
public:
    using SharedResource = std::shared_ptr<const OneShotAudioResource>;
    using SharedWavetable = std::shared_ptr<const dsp::CustomWavetable>;

    // The live resource under the key, or null.
    [[nodiscard]] SharedResource find (const juce::String& key) const;

    // Sweeps dead entries, then registers the resource unless a live one has its key: returns
    // the resource now registered under the key.
    SharedResource insert (SharedResource resource);

    // The live wavetable built from the audio under the key, or null.
    [[nodiscard]] SharedWavetable findWavetable (const juce::String& key) const;

    // Sweeps dead tables, then registers the table built from the audio under the key unless a
    // live one is there: returns the table now registered under the key.
    SharedWavetable insertWavetable (const juce::String& key, SharedWavetable table);

    // The resources still alive.
    [[nodiscard]] int liveCount() const;
    // Entries held, dead ones included until the next insertion.
    [[nodiscard]] int entryCount() const;

private:
    mutable std::mutex mutex;
    std::map<juce::String, std::weak_ptr<const OneShotAudioResource>> entries;
    std::map<juce::String, std::weak_ptr<const dsp::CustomWavetable>> wavetables;
};

OneShotAssetCache& oneShotAssetCache();
} // namespace tarvelo::state
