/*
 * Checks the limit and the order of eviction on local VerifiedSkinKeys objects, then that the free
 * functions and verifiedSkinKeys() work on one shared cache.
 */
#include "content/VerifiedSkinKeys.h"

#include <gtest/gtest.h>

namespace tarvelo::skin
{
namespace
{
juce::String keyOf (int i)
{
    return "root\n0\nexpansion.k\n" + juce::String (i);
}

TEST (VerifiedSkinKeys, TheSixtyFifthKeyDropsTheOldest)
{
    VerifiedSkinKeys keys;
    for (int i = 0; i <= int (VerifiedSkinKeys::kMaxKeys); ++i)
        keys.remember (keyOf (i));
    EXPECT_FALSE (keys.contains (keyOf (0)));
    EXPECT_TRUE (keys.contains (keyOf (1)));
    EXPECT_TRUE (keys.contains (keyOf (64)));
    // One trailing space makes a different key, since the whole text is compared.
    EXPECT_FALSE (keys.contains (keyOf (1) + " "));
}

TEST (VerifiedSkinKeys, ARememberedKeyKeepsItsFirstPlace)
{
    VerifiedSkinKeys keys;
    keys.remember (keyOf (0));
    keys.remember (keyOf (1));
    keys.remember (keyOf (0));
    // Keys 0 to kMaxKeys - 1 fill the list exactly, so the next new key has to evict one.
    for (int i = 2; i < int (VerifiedSkinKeys::kMaxKeys); ++i)
        keys.remember (keyOf (i));
    EXPECT_TRUE (keys.contains (keyOf (0)));
    keys.remember (keyOf (100));
    EXPECT_FALSE (keys.contains (keyOf (0))) << "the repeat did not refresh it";
    EXPECT_TRUE (keys.contains (keyOf (1)));
}

TEST (VerifiedSkinKeys, TheProcessCacheIsOneForAllCallers)
{
    const juce::String key ("process cache key");
    // This lookup needs a key that no earlier code in the process has remembered.
    EXPECT_FALSE (isVerifiedSkin (key));
    rememberVerifiedSkin (key);
    EXPECT_TRUE (isVerifiedSkin (key));
    EXPECT_TRUE (verifiedSkinKeys().contains (key));
}
} // namespace
} // namespace tarvelo::skin
