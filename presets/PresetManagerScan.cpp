/*
 * Scans the preset folders on a pool thread and hands the list back through a shared state guarded
 * by a mutex. rescanAsync posts a request, the job turns it into a result, and pollScanResult,
 * called from the timer, installs that result. A generation number ties the three together: a new
 * request or a cancel raises it, which makes older work stale.
 */
#include "presets/PresetManager.h"
#include "presets/ScanCoordinator.h"

namespace tarvelo::state
{
namespace
{
using ScanState = PresetManager::ScanState;

// One job per state: takes the newest request until none is pending. A result is kept only
// while its generation is the newest and the manager lives.
void runScanJob (ScanState& state)
{
    // The lock is held whenever the loop starts a round; it is released only for the scan itself.
    std::unique_lock<std::mutex> lock (state.mutex);
    for (;;)
    {
        if (state.cancelled || ! state.request)
        {
            // Cleared under the mutex that guards request. A rescan therefore either leaves its
            // request for this loop to find, or sees false here and starts a new job.
            state.jobRunning = false;
            return;
        }
        const auto request = std::move (*state.request);
        state.request.reset();
        lock.unlock();

        // Passed into scanLibraries as well, so the scan can ask while it runs whether its answer
        // is still wanted.
        const auto stale = [&state, generation = request.generation] {
            return state.cancelled || state.generation != generation;
        };
        PresetManager::ScanResult result;
        result.generation = request.generation;
        bool finished = true;
        try
        {
            if (! stale())
                result.list = PresetManager::scanLibraries (request.factoryFolder, request.userFolder,
                                                            request.legacyFolder, stale, result.message,
                                                            request.useIdentityCache);
        }
        catch (const std::exception&)
        {
            finished = false; // out of memory: the list stays as it is
        }
        lock.lock();
        // Checked again under the lock. If generation 5 was scanning when a rescan raised it to 6,
        // result 5 is dropped here and the next round takes request 6.
        if (finished && ! stale())
            state.result = std::move (result);
    }
}
} // namespace

void PresetManager::rescanAsync (bool useIdentityCache)
{
    const auto state = scanState;
    const auto generation = ++state->generation;
    bool startJob = false;
    {
        const std::lock_guard<std::mutex> lock (state->mutex);
        // Drops a finished but unpolled result, and the next line overwrites a request not yet
        // taken, so at most one of each waits.
        state->result.reset();
        state->request = ScanRequest { generation, getFactoryPresetFolder(), getUserPresetFolder(),
                                       getLegacyUserPresetFolder(), useIdentityCache };
        // exchange returns the old value: a job is started only if none was running.
        startJob = ! std::exchange (state->jobRunning, true);
    }
    scanning = true;
    listeners.call ([] (Listener& l) { l.scanStateChanged(); });
    if (getTimerInterval() != kBusyPeriodMs)
        startTimer (kBusyPeriodMs);
    // The job captures the state pointer and not this, so it does not reach into the manager.
    if (startJob)
        scanCoordinator().pool().addJob ([state] { runScanJob (*state); });
}

void PresetManager::cancelScan()
{
    // Makes a scan in progress stale; the resets below remove what is already waiting.
    ++scanState->generation;
    {
        const std::lock_guard<std::mutex> lock (scanState->mutex);
        scanState->request.reset();
        scanState->result.reset();
    }
    scanning = false;
}

void PresetManager::pollScanResult()
{
    std::optional<ScanResult> taken;
    {
        const std::lock_guard<std::mutex> lock (scanState->mutex);
        // The swap empties the shared slot under the lock, while the list is installed and
        // listeners are called without it.
        taken.swap (scanState->result);
    }
    // An outdated result is discarded and scanning stays as it is, since a newer request may be
    // under way.
    if (! taken || taken->generation != scanState->generation)
        return;
    scanning = false;
    if (taken->message.isNotEmpty())
        lastError = taken->message;
    replacePresetList (std::move (taken->list));
    listeners.call ([] (Listener& l) { l.scanStateChanged(); });
}
} // namespace tarvelo::state
