#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// A FIFO made where a file is expected, and a watchdog for a step that must not block on it: the
// step runs on the calling thread (the message thread where it needs one); when it has not
// returned in time, the watchdog opens and closes the FIFO's other end until it does, so a
// regression fails instead of hanging.
namespace tarvelo::test
{
class ScopedFifo
{
public:
    explicit ScopedFifo (const juce::File& path) : file (path)
    {
        path.getParentDirectory().createDirectory();
        made = ::mkfifo (path.getFullPathName().toRawUTF8(), 0600) == 0;
    }
    ~ScopedFifo() { file.deleteFile(); }
    ScopedFifo (const ScopedFifo&) = delete;
    ScopedFifo& operator= (const ScopedFifo&) = delete;

    [[nodiscard]] bool exists() const { return made; }

    // Gives a reader blocked in open or read its writer and then the end of the stream.
    void unblockReaders() const
    {
        const int end = ::open (file.getFullPathName().toRawUTF8(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        if (end >= 0)
            ::close (end);
    }

    const juce::File file;

private:
    bool made = false;
};

// Runs the step; true when it returned within the time without the watchdog's help.
template <typename Step>
bool returnsWithoutBlocking (const ScopedFifo& fifo, Step&& step, std::chrono::milliseconds limit = std::chrono::seconds (10))
{
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    std::atomic<bool> rescued { false };
    std::thread watchdog ([&] {
        std::unique_lock<std::mutex> lock (mutex);
        if (finished.wait_for (lock, limit, [&] { return done; }))
            return;
        rescued = true;
        while (! done)
        {
            lock.unlock();
            fifo.unblockReaders();
            std::this_thread::sleep_for (std::chrono::milliseconds (10));
            lock.lock();
        }
    });
    step();
    {
        const std::lock_guard<std::mutex> lock (mutex);
        done = true;
    }
    finished.notify_all();
    watchdog.join();
    return ! rescued;
}
} // namespace tarvelo::test
