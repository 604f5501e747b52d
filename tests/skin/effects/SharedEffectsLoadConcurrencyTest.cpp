#include "support/ScopedWatchdog.h"
#include "support/SharedEffectsRequests.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

// Requests for one key at once: one read, one object; a request cancelled while it waits for
// another's read fails without reading.
namespace tarvelo::skin::native
{
namespace
{
constexpr int kWaitLimitMs = 20'000;

std::atomic<bool> readerHeld { false };
std::atomic<bool> releaseReader { false };
std::atomic<std::thread::id> heldThread {};

// Holds the designated thread in its first package load until released (bounded).
void holdFirstLoad (Package::HookEvent event, std::thread::id thread)
{
    if (event != Package::HookEvent::load || thread != heldThread.load() || readerHeld.exchange (true))
        return;
    for (int i = 0; i < kWaitLimitMs && ! releaseReader.load(); ++i)
        std::this_thread::sleep_for (std::chrono::milliseconds (1));
}

bool waitFor (const std::atomic<bool>& flag)
{
    for (int i = 0; i < kWaitLimitMs && ! flag.load(); ++i)
        std::this_thread::sleep_for (std::chrono::milliseconds (1));
    return flag.load();
}

// The first request reads while held in its first package load; the second starts once the
// first is held and is given time to reach the entry before the first goes on.
class SharedEffectsLoadConcurrency : public ::testing::Test
{
protected:
    void SetUp() override
    {
        readerHeld = false;
        releaseReader = false;
        Package::hook.store (&holdFirstLoad);
    }
    void TearDown() override
    {
        releaseReader = true;
        Package::hook.store (nullptr);
    }

    std::future<test::SharedEffectsRequests::PackagePtr> startHeldReader()
    {
        return std::async (std::launch::async, [this] {
            heldThread = std::this_thread::get_id();
            return requests.request();
        });
    }

    // The second request: it is past its first check, then the first goes on after a while.
    std::future<std::string> startWaiter (std::atomic<bool>& cancelled, std::atomic<bool>& started)
    {
        return std::async (std::launch::async, [this, &cancelled, &started] {
            return requests.failure (kDefaultPedalPlacement, [&] {
                started = true;
                return cancelled.load();
            });
        });
    }

    test::SharedEffectsRequests requests;
};
} // namespace

TEST_F (SharedEffectsLoadConcurrency, TwoRequestsForOneKeyReadOnceAndGetOneObject)
{
    const test::ScopedWatchdog watchdog ("two requests for one key", kWaitLimitMs * 2);
    const auto before = requests.parses();
    auto first = startHeldReader();
    ASSERT_TRUE (waitFor (readerHeld));
    auto second = std::async (std::launch::async, [this] { return requests.request(); });
    std::this_thread::sleep_for (std::chrono::milliseconds (50));
    releaseReader = true;
    const auto a = first.get();
    const auto b = second.get();
    ASSERT_NE (a, nullptr);
    EXPECT_EQ (a, b);
    EXPECT_EQ (requests.parses(), before + 1);
    EXPECT_EQ (requests.liveEntries(), 1u);
}

TEST_F (SharedEffectsLoadConcurrency, ARequestCancelledWhileItWaitsFailsWithoutReading)
{
    const test::ScopedWatchdog watchdog ("a cancelled waiter", kWaitLimitMs * 2);
    const auto before = requests.parses();
    auto first = startHeldReader();
    ASSERT_TRUE (waitFor (readerHeld));
    std::atomic<bool> cancelled { false };
    std::atomic<bool> started { false };
    auto second = startWaiter (cancelled, started);
    ASSERT_TRUE (waitFor (started));
    std::this_thread::sleep_for (std::chrono::milliseconds (50));
    cancelled = true;
    releaseReader = true;
    EXPECT_NE (first.get(), nullptr);
    EXPECT_EQ (second.get(), "Obsolete shared FX load request");
    EXPECT_EQ (requests.parses(), before + 1);
}
} // namespace tarvelo::skin::native
