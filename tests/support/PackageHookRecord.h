#pragma once

#include "skin/package/Package.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

// Records the threads on which one kind of package hook event (a load starting, a package being
// destroyed) happens, and can hold each such event until released. One record at a time,
// installed for its scope.
namespace tarvelo::test
{
class PackageHookRecord
{
public:
    using Event = skin::native::Package::HookEvent;

    explicit PackageHookRecord (Event recorded)
    {
        const std::lock_guard<std::mutex> lock (mutex());
        threads().clear();
        holding().store (false);
        event().store (recorded);
        skin::native::Package::hook.store (&record);
    }
    ~PackageHookRecord()
    {
        holding().store (false);
        skin::native::Package::hook.store (nullptr);
    }
    PackageHookRecord (const PackageHookRecord&) = delete;
    PackageHookRecord& operator= (const PackageHookRecord&) = delete;

    static void hold (bool held) { holding().store (held); }

    [[nodiscard]] static std::vector<std::thread::id> threadsSeen()
    {
        const std::lock_guard<std::mutex> lock (mutex());
        return threads();
    }

    [[nodiscard]] static std::size_t count() { return threadsSeen().size(); }

    // Waits until count events have been recorded.
    static bool waitFor (std::size_t wanted)
    {
        for (int i = 0; i < 10'000 && count() < wanted; ++i)
            std::this_thread::sleep_for (std::chrono::milliseconds (1));
        return count() >= wanted;
    }

private:
    static std::mutex& mutex()
    {
        static std::mutex m;
        return m;
    }
    static std::vector<std::thread::id>& threads()
    {
        static std::vector<std::thread::id> list;
        return list;
    }
    static std::atomic<bool>& holding()
    {
        static std::atomic<bool> flag { false };
        return flag;
    }
    static std::atomic<Event>& event()
    {
        static std::atomic<Event> recorded { Event::load };
        return recorded;
    }
    // A load is recorded as it starts, then held; a destruction is held, then recorded as done.
    static void record (Event happened, std::thread::id thread)
    {
        if (happened != event().load())
            return;
        if (happened == Event::load)
            push (thread);
        while (holding().load())
            std::this_thread::sleep_for (std::chrono::milliseconds (1));
        if (happened == Event::destroyed)
            push (thread);
    }
    static void push (std::thread::id thread)
    {
        const std::lock_guard<std::mutex> lock (mutex());
        threads().push_back (thread);
    }
};
} // namespace tarvelo::test
