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
    [[nodiscard]] float read (float delaySamples) const noexcept { return readFrom (writePos, wrapped, delaySamples); }

    // Whether readAhead serves count samples whose delays are all at least shortestDelay: every
    // sample they read was written before the first of them.
    [[nodiscard]] bool readsAhead (float shortestDelay, std::size_t count) const noexcept
    {
        return clampedDelay (shortestDelay) >= static_cast<float> (count) + 1.0f;
    }
    // The reads of the next count samples, bit for bit as read makes them with the line's writes
    // of those samples between them: sample i at delays[i], i samples on. Those writes follow. Only
    // where readsAhead holds; the outputs are written every stride floats.
    void readAhead (const float* delays, std::size_t count, float* out, std::size_t stride) const noexcept;
    void writeRun (const float* samples, std::size_t count) noexcept;

    [[nodiscard]] std::size_t capacity() const noexcept { return buffer.size(); }

private:
    // readAhead from sample first on, step by step.
    void readAheadFrom (std::size_t first, const float* delays, std::size_t count, float* out, std::size_t stride) const noexcept;
    void readAheadAvx2 (const float* delays, std::size_t count, float* out, std::size_t stride) const noexcept;

    [[nodiscard]] float clampedDelay (float delaySamples) const noexcept
    {
        return std::clamp (delaySamples, 1.0f, static_cast<float> (buffer.size()) - 2.0f);
    }

    // read with the write position at `position` and the ring full or not.
    [[nodiscard]] float readFrom (std::size_t position, bool full, float delaySamples) const noexcept
    {
        const auto size = static_cast<float> (buffer.size());
        float at = static_cast<float> (position) - clampedDelay (delaySamples);
        if (at < 0.0f)
            at += size;
        auto index = static_cast<std::size_t> (static_cast<std::int64_t> (at)); // at >= 0: truncation floors
        const float fraction = at - static_cast<float> (index);
        if (index >= buffer.size())
            index -= buffer.size();
        const auto next = index + 1 == buffer.size() ? 0 : index + 1;
        const auto slot = [&] (std::size_t i) { return (full || i < position) ? buffer[i] : 0.0f; };
        const float a = slot (index);
        return a + (slot (next) - a) * fraction;
    }

    std::vector<float> buffer;
    std::size_t writePos = 0;
    bool wrapped = false;
};
} // namespace tarvelo::dsp
