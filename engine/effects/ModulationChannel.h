#pragma once

#include "engine/effects/ModulationShapes.h"
#include "engine/effects/ModulationTickRamp.h"

#include <algorithm>
#include <array>
#include <cmath>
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

// Per-sample paths, inline for the render loop.
inline float ModulationChannel::readFluxLoop (const float* ring, std::size_t length, std::size_t writePos,
                                             float maxDelaySamples, float dcCoeff) noexcept
{
    const float delay = std::clamp (delayRamp.next(), 3.0f, maxDelaySamples);
    const float position = static_cast<float> (writePos) - delay;
    auto i = static_cast<long long> (position);
    if (static_cast<float> (i) > position)
        --i; // floor of a possibly negative position
    const float f = position - static_cast<float> (i);
    const auto n = static_cast<long long> (length);
    const auto sampleAt = [&] (long long index) {
        if (index < 0)
            index += n;
        else if (index >= n)
            index -= n;
        return ring[index];
    };
    const float ym1 = sampleAt (i - 1), y0 = sampleAt (i), y1 = sampleAt (i + 1), y2 = sampleAt (i + 2);
    const float y = (((0.5f * (y2 - ym1) + 1.5f * (y0 - y1)) * f + (ym1 - 2.5f * y0 + 2.0f * y1 - 0.5f * y2)) * f
                     + 0.5f * (y1 - ym1)) * f + y0;

    lp1 += (y - lp1) * loopAlpha;
    lp2 += (lp1 - lp2) * loopAlpha;
    const float m = dcOut * dcCoeff + (lp2 - dcIn);
    dcIn = lp2;
    dcOut = m;
    return m;
}

inline float ModulationChannel::processPhaser (float in, float feedback, float dcCoeff) noexcept
{
    float x = feedback * phaserState + in;
    for (int k = 0; k < kStages; ++k)
    {
        const float a = stageCoefficient[k].next();
        const float y = a * x + xPrev[k] - a * yPrev[k];
        xPrev[k] = x;
        yPrev[k] = y;
        x = y;
    }
    phaserDcOut = phaserDcOut * dcCoeff + (x - phaserDcIn);
    phaserDcIn = x;
    phaserState = modulation::softClip (phaserDcOut);
    return x;
}
} // namespace tarvelo::dsp
