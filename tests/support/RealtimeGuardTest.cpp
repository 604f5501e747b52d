/*
 * Checks that the guard counts heap calls and locks on its own thread, and stays at zero for plain
 * arithmetic despite an allocation on another thread.
 */
#include "support/RealtimeGuard.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace tarvelo::test
{
TEST (RealtimeGuard, CatchesAllocationsFreesAndLocksOnItsThread)
{
    if (! RealtimeGuard::isAvailable())
        GTEST_SKIP() << "sanitizer build: the guard is compiled out";

    std::mutex mutex;
    RealtimeGuard guard;
    {
        // Two allocations, the vector object and its buffer for 64 ints, which is why the checks
        // below expect at least 2.
        auto block = std::make_unique<std::vector<int>> (64);
        std::lock_guard<std::mutex> lock (mutex);
        block->at (3) = 1;
    }
    const auto counts = guard.counts();
    EXPECT_GE (counts.allocations, 2u);
    EXPECT_GE (counts.frees, 2u);
    EXPECT_GE (counts.locks, 1u);
}

TEST (RealtimeGuard, CountsNothingForCleanCodeOrOtherThreads)
{
    if (! RealtimeGuard::isAvailable())
        GTEST_SKIP() << "sanitizer build: the guard is compiled out";

    float buffer[256] {};
    RealtimeCounts counts;
    // Started before the guard, because creating a thread allocates on this one.
    std::thread other ([] { auto p = std::make_unique<int[]> (1000); p[0] = 1; });
    {
        RealtimeGuard guard;
        for (auto& x : buffer)
            x += 0.5f;
        counts = guard.counts();
    }
    other.join();
    EXPECT_EQ (counts.allocations, 0u);
    EXPECT_EQ (counts.frees, 0u);
    EXPECT_EQ (counts.locks, 0u);
}
} // namespace tarvelo::test
