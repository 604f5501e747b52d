/*
 * Reads a level by linear interpolation, first between neighbouring samples of a cycle and then
 * between neighbouring frames at the given position.
 */
#include "engine/voice/CustomWavetable.h"

#include <algorithm>

namespace tarvelo::dsp
{
namespace
{
float readLevel (const float* s, double phase) noexcept
{
    const auto x = CustomWavetable::kCycleLength * phase;
    // A phase of exactly 1 gives x = 2048; the cap makes i 2047, so s[i + 1] is still the wrap
    // sample.
    const auto i = std::min (static_cast<int> (x), CustomWavetable::kCycleLength - 1);
    return s[i] + (s[i + 1] - s[i]) * static_cast<float> (x - i);
}
} // namespace

float CustomWavetable::sampleAt (float position, int level, double phase) const noexcept
{
    const auto clamped = position > 0.0f ? std::min (position, 1.0f) : 0.0f; // NaN reads frame 0
    const auto f = static_cast<float> (frameCount - 1) * clamped;
    const auto g = static_cast<std::int64_t> (f);
    const auto* base = tables.data() + level * kLevelStride;
    const auto v = readLevel (base + g * kFrameStride, phase);
    const auto fraction = f - static_cast<float> (g);
    // A single frame, or position 1, ends here with one read: f is then a whole number.
    if (fraction == 0.0f)
        return v;
    const auto next = std::min (frameCount - 1, g + 1);
    const auto v2 = readLevel (base + next * kFrameStride, phase);
    return v + (v2 - v) * fraction;
}
} // namespace tarvelo::dsp
