/*
 * Looks up and records shared keyboard art by digest; find and store read and change the map
 * without locking, so their caller must already hold the mutex.
 */
#include "skin/package/KeyboardArtCache.h"

namespace tarvelo::skin::native
{
std::shared_ptr<const KeyboardArt> KeyboardArtCache::find (const juce::String& digest) const
{
    const auto found = entries.find (digest);
    // An entry whose last holder has let go locks to null, so it reads like an absent one.
    return found == entries.end() ? nullptr : found->second.lock();
}

void KeyboardArtCache::store (const juce::String& digest, const std::shared_ptr<const KeyboardArt>& art)
{
    // Expired entries go first, so a live one is evicted only while sixteen remain.
    for (auto entry = entries.begin(); entry != entries.end();)
        entry = entry->second.expired() ? entries.erase (entry) : std::next (entry);
    if (entries.size() >= kMaxEntries)
        entries.erase (entries.begin());
    entries[digest] = art;
}

std::vector<juce::String> KeyboardArtCache::digests()
{
    const std::lock_guard<std::mutex> lock (mutex);
    std::vector<juce::String> keys;
    for (const auto& entry : entries)
        keys.push_back (entry.first);
    return keys;
}

KeyboardArtCache& keyboardArtCache()
{
    static KeyboardArtCache cache;
    return cache;
}
} // namespace tarvelo::skin::native
