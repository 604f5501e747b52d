#pragma once

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>

// The on-screen keyboard's 64-entry ring: key presses and releases from the message thread
// to the audio thread. Single producer, single consumer; one slot stays empty, so 63 events
// fit. A release that finds the ring full raises the overflow flag instead of vanishing.
namespace tarvelo::dsp
{
class KeyboardRing
{
public:
    static constexpr int kSize = 64;

    struct Entry
    {
        std::uint8_t note = 0;
        std::uint8_t velocity = 0;
        std::uint8_t isNoteOn = 0;
    };

    // [message] Note above 127 becomes 127, velocity is limited to 1..127; a full ring drops it.
    bool pressKey (int note, int velocity) noexcept
    {
        return push ({ clampNote (note), static_cast<std::uint8_t> (std::clamp (velocity, 1, 127)), 1 });
    }

    // [message] A full ring drops the release and raises the overflow flag.
    bool releaseKey (int note) noexcept
    {
        if (push ({ clampNote (note), 0, 0 }))
            return true;
        overflow.store (1, std::memory_order_release);
        return false;
    }

    // [audio] Calls handle (const Entry&) for every pending entry in order.
    template <typename Handle>
    void drain (Handle&& handle) noexcept
    {
        const int write = writeIndex.load (std::memory_order_acquire);
        int read = readIndex.load (std::memory_order_relaxed);
        while (read != write)
        {
            handle (entries[static_cast<std::size_t> (read)]);
            read = (read + 1) % kSize;
        }
        readIndex.store (read, std::memory_order_release);
    }

    // [audio] True once after a release was dropped; clears the flag.
    bool takeOverflow() noexcept { return overflow.exchange (0, std::memory_order_acq_rel) != 0; }

    // [audio] Forgets everything pending (engine reset).
    void dropPending() noexcept
    {
        readIndex.store (writeIndex.load (std::memory_order_acquire), std::memory_order_release);
    }

    [[nodiscard]] bool isFull() const noexcept
    {
        return (writeIndex.load (std::memory_order_relaxed) + 1) % kSize == readIndex.load (std::memory_order_acquire);
    }

private:
    static std::uint8_t clampNote (int note) noexcept { return static_cast<std::uint8_t> (std::clamp (note, 0, 127)); }

    bool push (const Entry& entry) noexcept
    {
        const int write = writeIndex.load (std::memory_order_relaxed);
        const int next = (write + 1) % kSize;
        if (next == readIndex.load (std::memory_order_acquire))
            return false;
        entries[static_cast<std::size_t> (write)] = entry;
        writeIndex.store (next, std::memory_order_release);
        return true;
    }

    std::array<Entry, kSize> entries {};
    std::atomic<int> readIndex { 0 };
    std::atomic<int> writeIndex { 0 };
    std::atomic<std::uint8_t> overflow { 0 };
};
} // namespace tarvelo::dsp
