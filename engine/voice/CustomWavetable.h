#pragma once

#include <cstdint>
#include <vector>

// A wavetable imported by the user: 1..256 frames, each at ten band-limited levels of 2049 float
// samples (level L keeps harmonics 1 .. 512 >> L; sample 2048 repeats sample 0). Built on the
// message thread, shared and never changed once a player can see it.
namespace tarvelo::dsp
{
struct CustomWavetable
{
    static constexpr int kCycleLength = 2048;
    static constexpr int kNumLevels = 10;
    static constexpr std::int64_t kLevelStride = kCycleLength + 1;
    static constexpr std::int64_t kFrameStride = kNumLevels * kLevelStride;
    static constexpr std::int64_t kMaxFrames = 256;

    std::int64_t frameCount = 0;
    std::vector<float> tables; // frameCount x kFrameStride

    // 1..256 frames and exactly frameCount x kFrameStride values.
    [[nodiscard]] bool isValid() const noexcept
    {
        return frameCount >= 1 && frameCount <= kMaxFrames
               && tables.size() == static_cast<std::size_t> (frameCount * kFrameStride);
    }

    // Position 0..1 across the frames (clamped), level 0..9 and phase [0, 1) are not checked:
    // the caller keeps them in range. [any]
    [[nodiscard]] float sampleAt (float position, int level, double phase) const noexcept;
};
} // namespace tarvelo::dsp
