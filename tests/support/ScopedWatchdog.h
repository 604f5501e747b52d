#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

// Ends the test binary when the scope outlives its limit, so a call that blocks for ever (a FIFO
// opened for reading, a lock that waits) fails the run instead of hanging it.
namespace tarvelo::test
{
class ScopedWatchdog
{
public:
    ScopedWatchdog (std::string what, int limitMs) : name (std::move (what))
    {
        watcher = std::thread ([this, limitMs] {
            std::unique_lock<std::mutex> lock (mutex);
            if (! ended.wait_for (lock, std::chrono::milliseconds (limitMs), [this] { return done; }))
            {
                std::fprintf (stderr, "Watchdog: %s did not finish within %d ms\n", name.c_str(), limitMs);
                std::_Exit (124);
            }
        });
    }

    ~ScopedWatchdog()
    {
        {
            const std::lock_guard<std::mutex> lock (mutex);
            done = true;
        }
        ended.notify_all();
        watcher.join();
    }

    ScopedWatchdog (const ScopedWatchdog&) = delete;
    ScopedWatchdog& operator= (const ScopedWatchdog&) = delete;

private:
    const std::string name;
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    std::thread watcher;
};
} // namespace tarvelo::test
