#pragma once

#include "presets/OneShotPayload.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

// The part of a one-shot state that the message thread, its jobs and the audio thread share:
// the owning pointers to the current and earlier bundles (under the mutex) and the raw pointers
// the audio thread reads and marks (atomics). Bundles leave only through pruneRetired, never
// while the audio thread may still reach them.
namespace tarvelo::state
{
struct OneShotShared
{
    std::mutex mutex;
    SharedOneShotBundle current;                // under the mutex
    std::vector<SharedOneShotBundle> retained;  // under the mutex, oldest first, never `current`
    bool collectJobQueued = false;              // under the mutex

    std::atomic<const OneShotBundle*> published { nullptr };
    std::atomic<const OneShotBundle*> inUse { nullptr };
    std::atomic<const OneShotBundle*> audioCurrent { nullptr };
    std::atomic<const OneShotBundle*> retired { nullptr };
    std::atomic<bool> collectPending { false };

    // [any, mutex held] Makes the bundle current and visible to the audio thread.
    void publish (SharedOneShotBundle bundle);
    // [any, mutex held] Drops the retained bundles nobody owns or reaches any more.
    void pruneRetired();
    // [any, mutex held] Some retained bundle holds audio, so freeing it may take long.
    [[nodiscard]] bool retainedHoldAudio() const noexcept;
    // [any, mutex held] Some retained entry could be freed now.
    [[nodiscard]] bool hasCollectable() const noexcept;

private:
    [[nodiscard]] bool isCollectable (const SharedOneShotBundle& bundle, const OneShotBundle* a, const OneShotBundle* b,
                                      const OneShotBundle* c) const noexcept;
};
} // namespace tarvelo::state
