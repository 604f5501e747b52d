/*
 * Computes how far behind the write position each channel reads, from six sines whose phases
 * advance once per sample. The left channel uses the bare phases, while the right adds its seeded
 * offsets scaled by spread. Rate-dependent terms are cached, and gates fade the far read in and
 * out. Without drift, cheaper steps move the same phases and gates, so the LFOs carry on without a
 * jump when drift returns. setSampleRate has to come before any step, as the phase increments
 * divide by the rate.
 */
#include "engine/effects/DriftLfoBank.h"

#include "engine/MathConstants.h"
#include "engine/Random.h"

#include <algorithm>
#include <cmath>

namespace tarvelo::dsp
{
namespace
{
constexpr double kWowDepth = 0.033;
constexpr double kFlutterDepth = 0.011;
constexpr double kModulationSeconds = 0.03;
constexpr double kBaseDelaySeconds = 0.001;

// Lands exactly on the goal instead of overshooting, which lets gatesShut compare with 0.0.
double moveTowards (double value, double goal, double step) noexcept
{
    return goal > value ? std::min (goal, value + step) : std::max (goal, value - step);
}
} // namespace

void DriftLfoBank::setSampleRate (double newSampleRate) noexcept
{
    sampleRate = newSampleRate;
    cachedRatePct = -1.0;
    // A gate opens or shuts in 10 ms: 480 steps of 1/480 at 48000 Hz.
    gateStep = 1.0 / std::max (newSampleRate * 0.01, 1.0);
}

void DriftLfoBank::setLofiRateCurve (bool useLofiCurve) noexcept
{
    lofiRateCurve = useLofiCurve;
    cachedRatePct = -1.0;
}

void DriftLfoBank::updateRateTerms (double ratePct) noexcept
{
    if (ratePct == cachedRatePct)
        return;
    cachedRatePct = ratePct;
    const double multiplier = rateMultiplier (ratePct);
    for (std::size_t i = 0; i < kNumLfos; ++i)
        phaseIncrement[i] = multiplier * kTwoPi * kFrequenciesHz[i] / sampleRate;
    cachedDepthFactor = depthFactor (ratePct);
}

void DriftLfoBank::reset (std::uint64_t seed) noexcept
{
    phase = kResetPhases;
    farAmount = 0.0;
    gate = {};
    for (int k = 0; k < kNumLfos; ++k)
    {
        // The top 53 bits give u in 0..1 (1 excluded), so an offset lies within three quarters of
        // a turn either way.
        const double u = static_cast<double> (splitMix64 (seed + static_cast<std::uint64_t> (k)) >> 11)
                         * 0x1.0p-53;
        offset[static_cast<std::size_t> (k)] = (2.0 * u - 1.0) * 0.75 * kTwoPi;
    }
}

double DriftLfoBank::rateMultiplier (double ratePct) const noexcept
{
    // Runs from 0.05 at rate 15 to 0.4 at rate 100.
    if (! lofiRateCurve)
        return 0.05 * std::pow (8.0, std::clamp ((ratePct - 15.0) / 85.0, 0.0, 1.0));
    const double w = std::clamp (ratePct / 100.0, 0.0, 1.0);
    // Both pieces meet at 1.0 for rate 80; the upper one ends at 1.2.
    if (w <= 0.8)
        return 0.2 + 0.8 * std::pow (w / 0.8, 1.35);
    return 1.0 + (w - 0.8) / 0.2 * 0.2;
}

double DriftLfoBank::depthFactor (double ratePct) noexcept
{
    const double x = std::clamp ((ratePct - 15.0) / 85.0, 0.0, 1.0);
    return 1.0 + 1.75 * std::pow (1.0 - x, 1.6);
}

DriftLfoBank::Step DriftLfoBank::step (double driftPct, double ratePct, double spreadPct) noexcept
{
    const double depth = std::clamp (driftPct / 100.0, 0.0, 1.0);
    const double spread = std::clamp (spreadPct / 100.0, 0.0, 1.0);
    updateRateTerms (ratePct);
    const double k = cachedDepthFactor;
    // Three sines sum to at most 3, so dividing by 3 makes depth * kWowDepth * k the peak.
    const double wowAmp = depth * kWowDepth * k / 3.0;
    const double flutterAmp = depth * kFlutterDepth * k / 3.0;

    const bool farRead = driftPct >= 99.0 && ratePct <= 16.0;
    farAmount = moveTowards (farAmount, farRead ? 1.0 : 0.0, gateStep);

    Step result;
    for (std::size_t c = 0; c < 2; ++c)
    {
        const double o = c == 0 ? 0.0 : spread;
        double wow = 0.0;
        double flutter = 0.0;
        // Zero amplitudes give exactly 0; skipping the sines keeps drift 0 cheap.
        if (depth > 0.0)
        {
            wow = wowAmp * (std::sin (phase[0] + o * offset[0]) + std::sin (phase[1] + o * offset[1])
                            + std::sin (phase[2] + o * offset[2]));
            flutter = flutterAmp * (std::sin (phase[3] + o * offset[3]) + std::sin (phase[4] + o * offset[4])
                                    + std::sin (phase[5] + o * offset[5]));
        }
        // At 48000 Hz, drift 100 and rate 15, the sines reach at most 0.121, or about 174 samples,
        // around a base of 48; so the delay can fall to about -126.
        const double delay = (wow + flutter) * sampleRate * kModulationSeconds + sampleRate * kBaseDelaySeconds;

        const bool wantsFar = farRead && delay < 0.0;
        gate[c] = std::clamp (moveTowards (gate[c], wantsFar ? 1.0 : 0.0, gateStep), 0.0, 1.0);
        // Both the shared amount and the channel's own gate must open before the far read is
        // heard.
        result[c] = { delay, std::max (0.0, delay), std::min (-1e-9, delay), gate[c] * farAmount };
    }

    advancePhases (1);
    return result;
}

// Without drift no far read is wanted, and a delay of the base alone is never below 0.
void DriftLfoBank::stepWithoutDrift (double ratePct) noexcept
{
    updateRateTerms (ratePct);
    farAmount = moveTowards (farAmount, 0.0, gateStep);
    for (auto& g : gate)
        g = std::clamp (moveTowards (g, 0.0, gateStep), 0.0, 1.0);
    advancePhases (1);
}

// Shut gates stay shut, so only the phases move.
bool DriftLfoBank::advanceWithoutDrift (double ratePct, std::size_t n) noexcept
{
    if (! gatesShut())
        return false;
    updateRateTerms (ratePct);
    advancePhases (n);
    return true;
}

// Each phase on its own over the n samples, all six stepped together.
void DriftLfoBank::advancePhases (std::size_t n) noexcept
{
    double p[kNumLfos], increment[kNumLfos];
    for (std::size_t i = 0; i < kNumLfos; ++i)
    {
        p[i] = phase[i];
        increment[i] = phaseIncrement[i];
    }
    for (std::size_t s = 0; s < n; ++s)
        for (std::size_t i = 0; i < kNumLfos; ++i)
        {
            // Stepped one by one so the rounding matches n single steps. One subtraction is
            // enough, as an increment is far below a full turn.
            const double next = p[i] + increment[i];
            p[i] = next > kTwoPi ? next - kTwoPi : next;
        }
    for (std::size_t i = 0; i < kNumLfos; ++i)
        phase[i] = p[i];
}
} // namespace tarvelo::dsp
