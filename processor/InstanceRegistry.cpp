/*
 * Counts live processors and runs a replaceable hook when the count returns to zero. The count is
 * atomic, while the hook has its own mutex.
 */
#include "processor/InstanceRegistry.h"

#include <atomic>
#include <mutex>

namespace tarvelo::state
{
namespace
{
// The only process-wide state of the processor: all instances in one module share it.
std::atomic<int> liveInstances { 0 };

struct ReleaseHook
{
    std::mutex mutex;
    std::function<void()> hook;
};

ReleaseHook& releaseHook()
{
    // Created on first use, so it does not depend on the order of static initialisation.
    static ReleaseHook instance;
    return instance;
}
} // namespace

void registerLiveInstance() noexcept { liveInstances.fetch_add (1); }

void unregisterLiveInstance()
{
    // fetch_sub returns the previous count, so 1 means this was the last instance.
    if (liveInstances.fetch_sub (1) != 1)
        return;

    std::function<void()> hook;
    {
        auto& slot = releaseHook();
        std::lock_guard<std::mutex> lock (slot.mutex);
        // Calling a copy outside the lock lets the hook replace itself without deadlocking on this
        // mutex.
        hook = slot.hook;
    }
    if (hook)
        hook();
}

int liveInstanceCount() noexcept { return liveInstances.load(); }

void setLastInstanceReleaseHook (std::function<void()> hook)
{
    auto& slot = releaseHook();
    std::lock_guard<std::mutex> lock (slot.mutex);
    slot.hook = std::move (hook);
}
} // namespace tarvelo::state
