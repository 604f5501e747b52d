#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <new>
#include <vector>

// Fixed-capacity event list of a note input: sized once, cleared every block, never grows.
// Events beyond the capacity are dropped and counted.
namespace tarvelo::dsp
{
template <typename Event>
class NoteEventList
{
public:
    // [message] Sizes the storage once; false when it cannot be allocated.
    bool allocate (int capacity)
    {
        try
        {
            if (static_cast<int> (storage.size()) != capacity)
                storage.assign (static_cast<std::size_t> (capacity), Event {});
        }
        catch (const std::bad_alloc&)
        {
            storage.clear();
            return false;
        }
        return true;
    }

    void clear() noexcept
    {
        count = 0;
        lostCount = 0;
    }

    void push (const Event& event) noexcept
    {
        if (count < static_cast<int> (storage.size()))
            storage[static_cast<std::size_t> (count++)] = event;
        else if (lostCount != std::numeric_limits<std::uint64_t>::max())
            ++lostCount;
    }

    [[nodiscard]] int size() const noexcept { return count; }
    [[nodiscard]] const Event& operator[] (int index) const noexcept { return storage[static_cast<std::size_t> (index)]; }
    [[nodiscard]] const Event* begin() const noexcept { return storage.data(); }
    [[nodiscard]] const Event* end() const noexcept { return storage.data() + count; }
    [[nodiscard]] std::uint64_t lost() const noexcept { return lostCount; }

private:
    std::vector<Event> storage;
    int count = 0;
    std::uint64_t lostCount = 0;
};
} // namespace tarvelo::dsp
