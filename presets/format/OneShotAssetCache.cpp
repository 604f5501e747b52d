#include "presets/format/OneShotAssetCache.h"

#include "presets/format/OneShotAudioResource.h"

#include <algorithm>

namespace tarvelo::state
{
OneShotAssetCache::SharedResource OneShotAssetCache::find (const juce::String& key) const
{
    std::lock_guard<std::mutex> lock (mutex);
    const auto entry = entries.find (key);
    return entry == entries.end() ? nullptr : entry->second.lock();
}

OneShotAssetCache::SharedResource OneShotAssetCache::insert (SharedResource resource)
{
    if (resource == nullptr)
        return nullptr;
    const auto key = resource->cacheKey();
    std::lock_guard<std::mutex> lock (mutex);
    for (auto entry = entries.begin(); entry != entries.end();)
        entry = entry->second.expired() ? entries.erase (entry) : std::next (entry);
    auto& slot = entries[key];
    if (auto earlier = slot.lock())
        return earlier;
    slot = resource;
    return resource;
}

int OneShotAssetCache::liveCount() const
{
    std::lock_guard<std::mutex> lock (mutex);
    return int (std::count_if (entries.begin(), entries.end(), [] (const auto& entry) { return ! entry.second.expired(); }));
}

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
