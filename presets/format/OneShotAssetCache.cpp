/*
 * Shares one-shot resources and wavetables by key through two maps of weak pointers, so the cache
 * itself keeps nothing alive. One mutex guards both maps. An insertion returns the value to use,
 * which can be an earlier live one, so callers must go on with the returned pointer and not their
 * own.
 */
#include "presets/format/OneShotAssetCache.h"

#include "engine/voice/CustomWavetable.h"
#include "presets/format/OneShotAudioResource.h"

#include <algorithm>

namespace tarvelo::state
{
namespace
{
// An expired entry locks to null and so looks the same as an unknown key.
template <typename Value>
std::shared_ptr<const Value> findLive (const std::map<juce::String, std::weak_ptr<const Value>>& map, const juce::String& key)
{
    const auto entry = map.find (key);
    return entry == map.end() ? nullptr : entry->second.lock();
}

// Sweeps dead entries, then keeps an earlier live value of the key or registers the given one.
template <typename Value>
std::shared_ptr<const Value> insertLive (std::map<juce::String, std::weak_ptr<const Value>>& map, const juce::String& key,
                                         std::shared_ptr<const Value> value)
{
    // Each insertion walks its whole map, which keeps dead keys from piling up.
    for (auto entry = map.begin(); entry != map.end();)
        entry = entry->second.expired() ? map.erase (entry) : std::next (entry);
    auto& slot = map[key];
    // Two threads can both miss a key and build its value; the first to register wins and the
    // second receives that one.
    if (auto earlier = slot.lock())
        return earlier;
    slot = value;
    return value;
}
} // namespace

OneShotAssetCache::SharedResource OneShotAssetCache::find (const juce::String& key) const
{
    std::lock_guard<std::mutex> lock (mutex);
    return findLive (entries, key);
}

OneShotAssetCache::SharedResource OneShotAssetCache::insert (SharedResource resource)
{
    if (resource == nullptr)
        return nullptr;
    // Taken before the resource is moved from and before the lock is held.
    const auto key = resource->cacheKey();
    std::lock_guard<std::mutex> lock (mutex);
    return insertLive (entries, key, std::move (resource));
}

OneShotAssetCache::SharedWavetable OneShotAssetCache::findWavetable (const juce::String& key) const
{
    std::lock_guard<std::mutex> lock (mutex);
    return findLive (wavetables, key);
}

OneShotAssetCache::SharedWavetable OneShotAssetCache::insertWavetable (const juce::String& key, SharedWavetable table)
{
    if (table == nullptr)
        return nullptr;
    std::lock_guard<std::mutex> lock (mutex);
    return insertLive (wavetables, key, std::move (table));
}

int OneShotAssetCache::liveCount() const
{
    std::lock_guard<std::mutex> lock (mutex);
    return int (std::count_if (entries.begin(), entries.end(), [] (const auto& entry) { return ! entry.second.expired(); }));
}

// Includes expired entries that no insertion has swept yet, so it can exceed liveCount.
int OneShotAssetCache::entryCount() const
{
    std::lock_guard<std::mutex> lock (mutex);
    return int (entries.size());
}

OneShotAssetCache& oneShotAssetCache()
{
    static OneShotAssetCache cache;
    return cache;
}
} // namespace tarvelo::state
