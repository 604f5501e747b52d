/*
 * Hammers the process-wide key cache from six threads that remember and look up their own keys,
 * then holds the number of keys still listed against the cache's limit.
 */
#include "content/VerifiedSkinKeys.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace tarvelo::skin
{
namespace
{
TEST (VerifiedSkinKeysConcurrency, RememberAndLookUpFromSeveralThreads)
{
    constexpr int kThreads = 6;
    constexpr int kRounds = 2000;
    std::atomic<int> foundOwn { 0 };
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back ([t, &foundOwn] {
            for (int i = 0; i < kRounds; ++i)
            {
                const auto key = "thread " + juce::String (t) + " key " + juce::String (i % 40);
                rememberVerifiedSkin (key);
                // Another thread's keys can push this one out between the two calls, so a lookup
                // may miss and the test asks for some hits, not for all 12000.
                if (isVerifiedSkin (key))
                    ++foundOwn;
            }
        });
    for (auto& thread : threads)
        thread.join();
    EXPECT_GT (foundOwn.load(), 0);

    int listed = 0;
    for (int t = 0; t < kThreads; ++t)
        for (int i = 0; i < 40; ++i)
            listed += isVerifiedSkin ("thread " + juce::String (t) + " key " + juce::String (i)) ? 1 : 0;
    EXPECT_LE (listed, int (VerifiedSkinKeys::kMaxKeys));
}
} // namespace
} // namespace tarvelo::skin
