/*
 * Keeps a bounded first-in, first-out list of keys behind one mutex, which the free functions
 * reach through a single cache for the whole process.
 */
#include "content/VerifiedSkinKeys.h"

#include <algorithm>

namespace tarvelo::skin
{
void VerifiedSkinKeys::remember (const juce::String& key)
{
    std::lock_guard<std::mutex> lock (mutex);
    // Without this early return, repeating a key in a full list would push out another one.
    if (std::find (keys.begin(), keys.end(), key) != keys.end())
        return;
    // With 64 keys listed, the 65th drops the front one first, so the size never passes the limit.
    if (keys.size() >= kMaxKeys)
        keys.pop_front();
    keys.push_back (key);
}

bool VerifiedSkinKeys::contains (const juce::String& key) const
{
    std::lock_guard<std::mutex> lock (mutex);
    return std::find (keys.begin(), keys.end(), key) != keys.end();
}

VerifiedSkinKeys& verifiedSkinKeys()
{
    // Never destroyed, so a worker still running at exit never meets a destroyed cache.
    static auto* const cache = new VerifiedSkinKeys();
    return *cache;
}

void rememberVerifiedSkin (const juce::String& key)
{
    verifiedSkinKeys().remember (key);
}

bool isVerifiedSkin (const juce::String& key)
{
    return verifiedSkinKeys().contains (key);
}
} // namespace tarvelo::skin
