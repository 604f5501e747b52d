#pragma once

#include "presets/OneShotJobPool.h"
#include "presets/OneShotState.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace tarvelo::test
{
// Holds lane jobs at the start of their work until released; jobs after the release pass.
struct JobGate
{
    void arrive()
    {
        std::unique_lock<std::mutex> lock (mutex);
        ++arrived;
        changed.notify_all();
        changed.wait (lock, [this] { return open; });
    }
    // True once `count` jobs wait (or passed), within a few seconds.
    bool awaitArrivals (int count)
    {
        std::unique_lock<std::mutex> lock (mutex);
        return changed.wait_for (lock, std::chrono::seconds (10), [&] { return arrived >= count; });
    }
    void release()
    {
        std::lock_guard<std::mutex> lock (mutex);
        open = true;
        changed.notify_all();
    }

    std::mutex mutex;
    std::condition_variable changed;
    int arrived = 0;
    bool open = false;
};

// A gate every job of the state passes; the gate outlives the state if a job does.
inline std::shared_ptr<JobGate> holdJobs (state::OneShotState& state)
{
    auto gate = std::make_shared<JobGate>();
    state.setWorkHookForTesting ([gate] (int) { gate->arrive(); });
    return gate;
}

// Waits until the one-shot worker pool has run every job, within a few seconds.
inline bool waitForOneShotJobs()
{
    for (int i = 0; i < 5000; ++i)
    {
        if (state::oneShotJobPool().getNumJobs() == 0)
            return true;
        std::this_thread::sleep_for (std::chrono::milliseconds (2));
    }
    return false;
}

// The state's results once every job has run.
inline state::OneShotState::Results settle (state::OneShotState& state)
{
    EXPECT_TRUE (waitForOneShotJobs());
    return state.takeResults();
}
} // namespace tarvelo::test
