#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

// A mono delay line of the reverb: a float ring with linear-interpolated reads. clear() is
// constant-time: slots not written since the last clear read as 0.
namespace tarvelo::dsp
{
class ReverbLine
{
public:
    // Allocates and zeroes size samples (at least 4); may throw std::bad_alloc.
    void allocate (std::size_t size);
    void clear() noexcept;

    void write (float sample) noexcept
    {
        buffer[writePos] = sample;
        if (++writePos == buffer.size())
        {
            writePos = 0;
            wrapped = true;
        }
    }

    // The sample delaySamples behind the write position; 1 is the newest sample. The delay is
    // clamped to 1..capacity - 2.
    [[nodiscard]] float read (float delaySamples) const noexcept
    {
        const auto size = static_cast<float> (buffer.size());
        const float delay = std::clamp (delaySamples, 1.0f, size - 2.0f);
        float position = static_cast<float> (writePos) - delay;
        if (position < 0.0f)
            position += size;
        auto index = static_cast<std::size_t> (static_cast<std::int64_t> (position)); // position >= 0: truncation floors
        const float fraction = position - static_cast<float> (index);
        if (index >= buffer.size())
            index -= buffer.size();
        const auto next = index + 1 == buffer.size() ? 0 : index + 1;
        const float a = at (index);
        return a + (at (next) - a) * fraction;
    }

    [[nodiscard]] std::size_t capacity() const noexcept { return buffer.size(); }

private:
    [[nodiscard]] float at (std::size_t index) const noexcept
    {
        return (wrapped || index < writePos) ? buffer[index] : 0.0f;
    }

    std::vector<float> buffer;
    std::size_t writePos = 0;
    bool wrapped = false;
};
} // namespace tarvelo::dsp
