#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// The drift stage's 200 ms stereo ring. Each slot carries the generation that wrote it,
// so clearing is a counter step instead of a sweep over the audio.
namespace tarvelo::dsp
{
class DriftDelayLine
{
public:
    // Allocates and clears the ring; false for a rate outside 1000..768000 Hz, a ring
    // shorter than 8 samples or a failed allocation (the line is then released).
    bool prepare (double sampleRate);
    void release() noexcept;

    // Constant time except when the generation wraps.
    void clear() noexcept;

    void write (float left, float right) noexcept;
    void advance() noexcept { writePos = writePos + 1 < length ? writePos + 1 : 0; }
    // n times write (left[i], right[i]) and advance.
    void writeBlock (const float* left, const float* right, std::size_t n) noexcept;

    // Linear read delaySamples behind the write position; a negative delay reads from
    // the far end of the ring.
    [[nodiscard]] float read (int channel, double delaySamples) const noexcept;

    [[nodiscard]] std::size_t size() const noexcept { return length; }

private:
    [[nodiscard]] float slot (const std::vector<float>& row, std::size_t index) const noexcept
    {
        return tags[index] == generation ? row[index] : 0.0f;
    }

    std::array<std::vector<float>, 2> rows;
    std::vector<std::uint64_t> tags;
    std::size_t length = 0;
    std::size_t writePos = 0;
    std::uint64_t generation = 1;
};
} // namespace tarvelo::dsp
