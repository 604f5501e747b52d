#pragma once

#include <cstdint>

// The master output level: every change of the target is reached by a 10 ms linear ramp.
// Audio thread only.
namespace tarvelo::dsp
{
class OutputGainRamp
{
public:
    // A non-finite or non-positive rate counts as 48000 Hz; jumps to the requested level.
    bool prepare (double sampleRate) noexcept;
    void reset() noexcept;

    // Level 0..1 (non-finite: 0); a change starts a new ramp from the current value.
    void setTarget (float level) noexcept;

    // Multiplies both channels by the ramped level; nothing when a pointer is null.
    void process (float* left, float* right, std::uint64_t numSamples) noexcept;

    [[nodiscard]] float getCurrent() const noexcept { return current; }
    [[nodiscard]] float getTarget() const noexcept { return target; }

private:
    float nextValue() noexcept;

    float current = 1.0f;
    float target = 1.0f;
    float step = 0.0f;
    std::int32_t countdown = 0;
    std::int32_t stepsToTarget = 480;
    float requestedLevel = 1.0f;
    double sampleRate = 48000.0;
};
} // namespace tarvelo::dsp
