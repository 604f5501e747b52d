/*
 * Holds one channel's state for the flux delay and the phaser and turns control values into ramp
 * targets. The flux delay time is smoothed by a moving average before it reaches its ramp, and the
 * loop filter follows the smoothed time. allocate must come before setFluxDelay, which takes
 * indices modulo the history size.
 */
#include "engine/effects/ModulationChannel.h"

#include "engine/MathConstants.h"
#include "engine/effects/ModulationShapes.h"

#include <algorithm>
#include <cmath>

namespace tarvelo::dsp
{
namespace
{
// Stops a NaN from circulating in a feedback path and zeroes tiny values long before they become
// slow subnormals.
void flushState (float& x) noexcept
{
    if (! std::isfinite (x) || std::abs (x) < 1e-25f)
        x = 0.0f;
}
} // namespace

void ModulationChannel::allocate (std::size_t averageCapacity)
{
    average.assign (averageCapacity, 0.0f);
}

void ModulationChannel::releaseStorage() noexcept
{
    average.clear();
    average.shrink_to_fit();
}

void ModulationChannel::clearFlux() noexcept
{
    delayRamp.snap (0.0f);
    lp1 = lp2 = dcIn = dcOut = 0.0f;
    loopAlpha = 1.0f;
    loopCutoffHz = 0.0;
    std::fill (average.begin(), average.end(), 0.0f);
    averageSum = 0.0;
    // A window of 0 matches no real window, so the next setFluxDelay without snap rebuilds its
    // sum.
    averageWritePos = averageWindow = 0;
}

void ModulationChannel::clearPhaser() noexcept
{
    for (auto& ramp : stageCoefficient)
        ramp.snap (0.0f);
    xPrev = {};
    yPrev = {};
    phaserState = phaserDcIn = phaserDcOut = 0.0f;
}

// Needs a window of 1 up to the history size and maxDelaySamples of at least 3, or the division,
// indexing or clamp breaks.
float ModulationChannel::setFluxDelay (float delaySamples, std::size_t window, float maxDelaySamples, double sampleRate,
                                       bool snap) noexcept
{
    const std::size_t capacity = average.size();
    if (snap)
    {
        // Fills the whole history, not just the window, so a later wider window still averages
        // valid values.
        std::fill (average.begin(), average.end(), delaySamples);
        averageSum = static_cast<double> (delaySamples) * static_cast<double> (window);
        averageWindow = window;
    }
    else
    {
        if (window != averageWindow)
        {
            averageSum = 0.0;
            for (std::size_t i = 0; i < window; ++i)
                averageSum += average[(averageWritePos + capacity - i) % capacity];
            averageWindow = window;
        }
        averageWritePos = (averageWritePos + 1) % capacity;
        // Running sum: with a window of 4 holding 100s, a new 108 gives 400 + 108 - 100 = 408,
        // mean 102. The oldest value must be read before the write below, which overwrites it when
        // the window spans the whole history.
        averageSum += static_cast<double> (delaySamples) - average[(averageWritePos + capacity - window) % capacity];
        average[averageWritePos] = delaySamples;
    }

    const float target = std::clamp (static_cast<float> (averageSum / static_cast<double> (window)), 3.0f, maxDelaySamples);
    delayRamp.moveTo (target, snap);

    // Longer delays get a darker loop: 20 ms gives 7680 Hz, 12.8 ms or less 12000, 38.4 ms or more
    // 4000. The last limit keeps the cutoff below half the sample rate.
    const double cutoff = std::min (std::clamp (153.6 / (target / sampleRate), 4000.0, 12000.0), 0.45 * sampleRate);
    loopCutoffHz = cutoff;
    loopAlpha = static_cast<float> (std::min (1.0 - std::exp (-2.0 * kPi * cutoff / sampleRate), 1.0));
    return target;
}

void ModulationChannel::setPhaserCentre (double centreHz, const std::array<double, kStages>& stageSpread, double sampleRate,
                                         bool snap) noexcept
{
    for (int k = 0; k < kStages; ++k)
    {
        const double f = std::clamp (centreHz * stageSpread[k], 20.0, 0.45 * sampleRate);
        const double q = std::tan (kPi * f / sampleRate);
        // First-order all-pass coefficient: 0 at a quarter of the sample rate, towards -1 for low
        // frequencies. The clamp keeps its magnitude below 1; 20 Hz at 768000 Hz would give about
        // -0.9998 and is held at -0.9995.
        stageCoefficient[k].moveTo (static_cast<float> (std::clamp ((q - 1.0) / (q + 1.0), -0.9995, 0.9995)), snap);
    }
}

void ModulationChannel::flushStates() noexcept
{
    for (float* s : { &lp1, &lp2, &dcIn, &dcOut, &phaserState, &phaserDcIn, &phaserDcOut })
        flushState (*s);
    for (int k = 0; k < kStages; ++k)
    {
        flushState (xPrev[k]);
        flushState (yPrev[k]);
    }
}
} // namespace tarvelo::dsp
