/*
 * Runs a four-pole low-pass as four identical one-pole sections with feedback from the last output
 * to the input. prepare sets the rate and the smoothing, setParameters only sets targets, and
 * processSample glides towards them and recomputes the coefficients when the cutoff moved. The
 * feedback is solved within the sample, without a delay in the loop. A value that is not finite or
 * leaves the bound clears the states and latches a fault, after which the output is 0 until reset
 * or prepare.
 */
#include "engine/voice/ProphetSsm2040FourPole.h"

#include "engine/voice/FilterMath.h"

#include <algorithm>
#include <cmath>

namespace orvin::morlan_filters
{
namespace
{
using tarvelo::dsp::filtermath::flushed;
using tarvelo::dsp::kPi;
constexpr std::string_view kEngineId = "orvin.morlan.filter.audition.prophet5_rev12_ssm2040_four_pole_lp.v1";
constexpr std::string_view kDescription = "Prophet-5 Rev 1/2 SSM2040 topology-informed candidate \xE2\x80\x94 uncalibrated";

double onePoleCoefficient (double sampleRateHz, double seconds) noexcept
{
    // The share of the remaining distance covered per sample: 5 ms at 48000 Hz is 240 samples and
    // gives about 0.00416.
    return 1.0 - std::exp (-1.0 / (sampleRateHz * seconds));
}

bool bounded (double value) noexcept
{
    return std::isfinite (value) && std::fabs (value) <= ProphetSsm2040FourPole::kStateBound;
}
} // namespace

std::string_view ProphetSsm2040FourPole::engineId() const noexcept { return kEngineId; }
std::string_view ProphetSsm2040FourPole::description() const noexcept { return kDescription; }

bool ProphetSsm2040FourPole::isReady() const noexcept
{
    return prepared && coefficientsValid && ! faulted;
}

double ProphetSsm2040FourPole::maxCutoffHz() const noexcept
{
    return std::min (kMaxCutoffRatio * sampleRate, kMaxCutoffHz);
}

double ProphetSsm2040FourPole::getSmoothedCutoffHz() const noexcept
{
    return std::exp (smoothedLogCutoff);
}

bool ProphetSsm2040FourPole::computeCoefficients (double cutoffHz) noexcept
{
    const double bigG = std::tan (cutoffHz * kPi / sampleRate);
    const double onePlusG = 1.0 + bigG;
    if (! std::isfinite (bigG) || ! std::isfinite (onePlusG) || onePlusG <= 0.0)
        return false;
    // g and h add up to 1, which gives each section unity gain at DC. A cutoff at a quarter of the
    // rate has a tangent of 1, so both are 0.5.
    g = bigG / onePlusG;
    h = 1.0 / onePlusG;
    return std::isfinite (g) && std::isfinite (h);
}

bool ProphetSsm2040FourPole::updateCoefficients (double logCutoff) noexcept
{
    const double cutoff = std::exp (logCutoff);
    if (! std::isfinite (cutoff) || ! computeCoefficients (cutoff))
        return false;
    // Recorded only after success, so a failed update is never taken for cached coefficients.
    coefficientLogCutoff = logCutoff;
    coefficientsCached = true;
    return true;
}

void ProphetSsm2040FourPole::snapSmoothers() noexcept
{
    // Jumps both smoothers to their targets, so that there is no glide from old values after
    // prepare or reset.
    smoothedLogCutoff = targetLogCutoff = std::log (parameters.cutoffHz);
    smoothedResonance = parameters.resonance;
}

bool ProphetSsm2040FourPole::prepare (double sampleRateHz) noexcept
{
    // Cleared before the rate is checked, so a refused rate leaves the filter not ready and
    // processSample returns 0.
    prepared = coefficientsValid = faulted = coefficientsCached = false;
    s1 = s2 = s3 = s4 = 0.0;
    sampleRate = g = h = 0.0;
    if (! std::isfinite (sampleRateHz) || sampleRateHz < kMinRateHz || sampleRateHz > kMaxRateHz)
        return false;

    const double maxCutoff = std::min (kMaxCutoffRatio * sampleRateHz, kMaxCutoffHz);
    // A cutoff kept from an earlier rate may not fit the new one; it becomes 1000 Hz, or the new
    // maximum if that is lower.
    if (parameters.cutoffHz < kMinCutoffHz || parameters.cutoffHz > maxCutoff)
        parameters.cutoffHz = std::min (maxCutoff, 1000.0);
    parameters.auxiliary = 0.0;
    sampleRate = sampleRateHz;
    cutoffSmoothing = onePoleCoefficient (sampleRate, 0.005);
    resonanceSmoothing = onePoleCoefficient (sampleRate, 0.01);
    if (! std::isfinite (cutoffSmoothing) || ! std::isfinite (resonanceSmoothing))
        return false;

    prepared = true;
    snapSmoothers();
    coefficientsValid = computeCoefficients (parameters.cutoffHz);
    return coefficientsValid;
}

bool ProphetSsm2040FourPole::setParameters (const FilterEngineParameters& p) noexcept
{
    if (! prepared || ! std::isfinite (p.cutoffHz) || ! std::isfinite (p.resonance) || ! std::isfinite (p.auxiliary))
        return false;
    // A refused set changes nothing: the earlier parameters and targets stay in force.
    if (p.cutoffHz < kMinCutoffHz || p.cutoffHz > maxCutoffHz() || p.resonance < 0.0 || p.resonance > 1.0
        || p.auxiliary != 0.0)
        return false;
    if (p.cutoffHz != parameters.cutoffHz)
    {
        const double logCutoff = std::log (p.cutoffHz);
        if (! std::isfinite (logCutoff))
            return false;
        targetLogCutoff = logCutoff;
    }
    // g and h are not recomputed here; processSample does that as the smoothed cutoff moves. A
    // latched fault also stays, as only reset and prepare clear it.
    coefficientsValid = true;
    parameters = p;
    return true;
}

void ProphetSsm2040FourPole::reset() noexcept
{
    s1 = s2 = s3 = s4 = 0.0;
    coefficientsCached = faulted = false;
    if (! prepared)
        return;
    snapSmoothers();
    coefficientsValid = computeCoefficients (parameters.cutoffHz);
}

double ProphetSsm2040FourPole::fault() noexcept
{
    s1 = s2 = s3 = s4 = 0.0;
    faulted = true;
    return 0.0;
}

double ProphetSsm2040FourPole::processSample (double x) noexcept
{
    if (! isReady())
        return 0.0;
    if (! std::isfinite (x))
        return fault();

    // Smoothing the logarithm makes the cutoff glide by equal ratios, so an octave takes as long
    // at low frequencies as at high ones.
    smoothedLogCutoff += (targetLogCutoff - smoothedLogCutoff) * cutoffSmoothing;
    smoothedResonance += (parameters.resonance - smoothedResonance) * resonanceSmoothing;

    // Tangent only while the smoothed cutoff moves.
    if ((! coefficientsCached || smoothedLogCutoff != coefficientLogCutoff) && ! updateCoefficients (smoothedLogCutoff))
        return fault();

    // Cascade output for zero input, then the feedback loop resolved in closed form.
    const double g2 = g * g;
    const double g3 = g2 * g;
    const double g4 = g2 * g2;
    // What the last section would give for zero input: each state is scaled by h and by one g for
    // every section after its own.
    const double zeroInputOutput = h * (g3 * s1 + g2 * s2 + g * s3 + s4);
    const double r = std::clamp (smoothedResonance, 0.0, 1.0);
    // Squaring gives finer control at low settings: a resonance of 0.5 yields a quarter of the
    // full feedback.
    const double k = std::isfinite (smoothedResonance) ? kFeedbackAtFullResonance * r * r : 0.0;
    if (! std::isfinite (zeroInputOutput))
        return fault();
    const double denominator = 1.0 + k * g4;
    if (! std::isfinite (denominator) || denominator <= 0.0)
        return fault();

    // A trapezoidal integrator step. With g = h = 0.5, a zero state and an input of 1, y is 0.5
    // and the state becomes 1, so the next y is 1.
    const auto section = [this] (double in, double& state) noexcept {
        const double y = g * in + h * state;
        state = flushed (2.0 * y - state);
        return y;
    };
    // Solves u = x - k * y4 with y4 = g4 * u + zeroInputOutput, so the feedback uses this sample's
    // own output. The sections must then run in order, each taking the output of the one before.
    const double u = (x - k * zeroInputOutput) / denominator;
    const double y1 = section (u, s1);
    const double y2 = section (y1, s2);
    const double y3 = section (y2, s3);
    const double y4 = section (y3, s4);

    // The states are checked as well as the output, since a bad one would otherwise carry over
    // into later samples.
    if (! bounded (y4) || ! bounded (s1) || ! bounded (s2) || ! bounded (s3) || ! bounded (s4))
        return fault();
    return flushed (y4);
}
} // namespace orvin::morlan_filters
