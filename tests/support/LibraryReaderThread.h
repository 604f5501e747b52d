#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <thread>

// A reader of a library on a thread of its own for concurrency tests: runs a check in a loop
// until stopped and keeps the first failure it meets, a returned text or an exception's.
namespace tarvelo::test
{
class LibraryReaderThread
{
public:
    // The check answers an empty text when what it read was whole.
    explicit LibraryReaderThread (std::function<std::string()> checkToRun)
        : check (std::move (checkToRun)), thread ([this] { run(); })
    {
    }
    ~LibraryReaderThread() { stop(); }
    LibraryReaderThread (const LibraryReaderThread&) = delete;
    LibraryReaderThread& operator= (const LibraryReaderThread&) = delete;

    // Returns once the reader has read `count` times in all, however loaded the machine.
    void waitForReads (int count) const
    {
        while (reads.load() < count)
            std::this_thread::yield();
    }

    // Ends the loop; the failure and the count are then final.
    void stop()
    {
        finished = true;
        if (thread.joinable())
            thread.join();
    }

    [[nodiscard]] const std::string& firstFailure() const { return failure; } // after stop()
    [[nodiscard]] int readCount() const { return reads.load(); }

private:
    void run()
    {
        while (! finished.load())
        {
            try
            {
                const auto found = check();
                if (! found.empty() && failure.empty())
                    failure = found;
            }
            catch (const std::exception& e)
            {
                if (failure.empty())
                    failure = e.what();
            }
            ++reads;
        }
    }

    const std::function<std::string()> check;
    std::atomic<bool> finished { false };
    std::atomic<int> reads { 0 };
    std::string failure; // the reader's until stopped
    std::thread thread;  // last: starts once the rest is made
};
} // namespace tarvelo::test
