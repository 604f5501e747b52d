#pragma once

#include "skin/package/KeyboardArt.h"

#include <map>
#include <mutex>
#include <vector>

// The process-wide keyboard art cache: manifest digest → weak reference, at most kMaxEntries
// entries. It never keeps art alive by itself. [any; find and store under mutex]
namespace tarvelo::skin::native
{
class KeyboardArtCache
{
public:
    static constexpr std::size_t kMaxEntries = 16;

    // Held by a keyboard load from before its cache lookup until it returns or fails.
    std::mutex mutex;

    // The live art of the digest, or null.
    [[nodiscard]] std::shared_ptr<const KeyboardArt> find (const juce::String& digest) const;

    // Sweeps the entries whose art is gone, evicts the smallest digest while the cache is full,
    // then refers to the art under its digest.
    void store (const juce::String& digest, const std::shared_ptr<const KeyboardArt>& art);

    // The digests of the entries, smallest first; takes the mutex.
    [[nodiscard]] std::vector<juce::String> digests();

private:
    std::map<juce::String, std::weak_ptr<const KeyboardArt>> entries;
};

// Made on first use; lives until the process ends.
KeyboardArtCache& keyboardArtCache();
} // namespace tarvelo::skin::native
