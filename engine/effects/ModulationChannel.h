#pragma once

#include "engine/effects/ModulationTickRamp.h"

#include <array>
#include <cstddef>
#include <vector>

// One channel of the modulation effect: the flux delay's averaged read position and loop filter,
// and the six-stage all-pass phaser. The flux ring itself is shared and owned by the effect.
namespace tarvelo::dsp
{
class ModulationChannel
{
public:
    static constexpr int kStages = 6;

    // Sizes the moving-average ring (ticks); may throw std::bad_alloc.
    void allocate (std::size_t averageCapacity);
    void releaseStorage() noexcept;

    void clearFlux() noexcept;
    void clearPhaser() noexcept;

    // Averages the delay of this tick (samples) over the last window ticks and aims the delay ramp
    // and loop filter at the result, which it returns (3..maxDelaySamples).
    float setFluxDelay (float delaySamples, std::size_t window, float maxDelaySamples, double sampleRate, bool snap) noexcept;

    // Aims the all-pass stages at centreHz spread by stageSpread.
    void setPhaserCentre (double centreHz, const std::array<double, kStages>& stageSpread, double sampleRate, bool snap) noexcept;

    // One sample of the flux loop: a Catmull-Rom read of ring (length samples, writePos the next
    // slot) at the ramped delay, through the loop low-passes and DC blocker.
    float readFluxLoop (const float* ring, std::size_t length, std::size_t writePos, float maxDelaySamples, float dcCoeff) noexcept;

    // One sample of the phaser; returns the last stage's output.
    float processPhaser (float in, float feedback, float dcCoeff) noexcept;

    // Zeroes filter states that went non-finite or below 1e-25.
    void flushStates() noexcept;

private:
    TickRamp delayRamp;
    float lp1 = 0.0f, lp2 = 0.0f, dcIn = 0.0f, dcOut = 0.0f;
    float loopAlpha = 1.0f;
    double loopCutoffHz = 0.0;

    std::vector<float> average;
    double averageSum = 0.0;
    std::size_t averageWritePos = 0, averageWindow = 0;

    std::array<TickRamp, kStages> stageCoefficient {};
    std::array<float, kStages> xPrev {}, yPrev {};
    float phaserState = 0.0f, phaserDcIn = 0.0f, phaserDcOut = 0.0f;
};
} // namespace tarvelo::dsp
