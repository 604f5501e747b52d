#pragma once

#include <cstddef>

// Counts heap calls and mutex locks made by the current thread while a guard is alive.
// The test executable replaces malloc and friends and pthread_mutex_lock; the replacements
// forward to the C library and bump per-thread counters only while counting is on.
// Sanitizer builds replace malloc themselves: there the guard is compiled out and counts 0.
namespace tarvelo::test
{
struct RealtimeCounts
{
    std::size_t allocations = 0; // malloc, calloc, realloc, aligned allocations
    std::size_t frees = 0;
    std::size_t locks = 0;       // pthread_mutex_lock and trylock
};

class RealtimeGuard
{
public:
    RealtimeGuard() noexcept;  // starts counting on this thread, from zero
    ~RealtimeGuard();

    RealtimeGuard (const RealtimeGuard&) = delete;
    RealtimeGuard& operator= (const RealtimeGuard&) = delete;

    [[nodiscard]] RealtimeCounts counts() const noexcept;

    // False in sanitizer builds, where nothing is counted.
    [[nodiscard]] static bool isAvailable() noexcept;
};
} // namespace tarvelo::test
