#pragma once

#include <chrono>
#include <functional>
#include <future>

namespace tarvelo::test
{
// Runs the work on a thread of its own and waits at most timeoutMs for it. When it is still
// running then, `release` is called to unblock it (opening a FIFO's other end, say) and the work
// is waited for, so a regression fails the test instead of hanging it. Whether it finished in time.
inline bool finishesWithin (int timeoutMs, const std::function<void()>& work, const std::function<void()>& release)
{
    auto running = std::async (std::launch::async, work);
    if (running.wait_for (std::chrono::milliseconds (timeoutMs)) == std::future_status::ready)
    {
        running.get();
        return true;
    }
    release();
    running.wait();
    return false;
}
} // namespace tarvelo::test
