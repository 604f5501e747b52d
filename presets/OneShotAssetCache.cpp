/*
 * Counts the cache entries whose audio is still alive, under the lock, and provides the single
 * instance, which is constructed thread-safely on first call.
 */
#include "presets/OneShotAssetCache.h"

#include <algorithm>

namespace tarvelo::state
{
int OneShotAssetCache::liveCount() const
{
    std::lock_guard<std::mutex> lock (mutex);
    return int (std::count_if (entries.begin(), entries.end(), [] (const auto& entry) { return ! entry.second.expired(); }));
}

OneShotAssetCache& oneShotAssetCache()
{
    static OneShotAssetCache cache;
    return cache;
}
} // namespace tarvelo::state
