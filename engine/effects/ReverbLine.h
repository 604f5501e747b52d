#pragma once

#include <cstddef>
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

    void write (float sample) noexcept;

    // The sample delaySamples behind the write position; 1 is the newest sample. The delay is
    // clamped to 1..capacity - 2.
    [[nodiscard]] float read (float delaySamples) const noexcept;

    [[nodiscard]] std::size_t capacity() const noexcept { return buffer.size(); }

private:
    [[nodiscard]] float at (std::size_t index) const noexcept;

    std::vector<float> buffer;
    std::size_t writePos = 0;
    bool wrapped = false;
};
} // namespace tarvelo::dsp
