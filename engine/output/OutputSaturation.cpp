#include "engine/output/OutputSaturation.h"

#include "engine/MathConstants.h"
#include "engine/SmoothStep.h"

#include <algorithm>
#include <cmath>

namespace tarvelo::dsp
{
namespace
{
constexpr double kMinRateHz = 8000.0;
constexpr double kMaxRateHz = 768000.0;
constexpr double kModulationRateHz = 192000.0;
constexpr double kFlushThreshold = 1e-12;
constexpr double kSnapThreshold = 1e-9;
constexpr double kInputLimit = 16.0;
constexpr std::array<double, 3> kButterworthQ { 1.03527618041, 1.414213562374, 3.863703305156 };

double flush (double x) noexcept { return std::abs (x) < kFlushThreshold ? 0.0 : x; }

// Pole of a one-pole low-pass at cutoffHz, the cutoff kept below 0.45 fs.
double onePole (double cutoffHz, double fs) noexcept
{
    return std::exp (-2.0 * kPi * std::min (cutoffHz, 0.45 * fs) / fs);
}

double onePoleStep (double& state, double pole, double input) noexcept
{
    state = flush (pole * state + (1.0 - pole) * input);
    return state;
}

// One step of a smoothed value toward its target; a zero target snaps a tiny value to 0.
void smoothToward (double& value, double target, double coefficient) noexcept
{
    value += (target - value) * coefficient;
    if (target == 0.0 && value < kSnapThreshold)
        value = 0.0;
}
} // namespace

OutputSaturation::OutputSaturation() noexcept { prepare (sampleRate); }

bool OutputSaturation::prepare (double newSampleRate) noexcept
{
    sampleRate = std::isfinite (newSampleRate) ? std::clamp (newSampleRate, kMinRateHz, kMaxRateHz) : 48000.0;
    smoothing = 1.0 - std::exp (-1.0 / (0.06 * sampleRate));
    emphasisSplit = onePole (1400.0, sampleRate);
    dcBlock = onePole (6.0, sampleRate);
    modulationPeriod = static_cast<std::int32_t> (std::ceil (sampleRate / kModulationRateHz));
    modulation.setControlRate (std::clamp (sampleRate / modulationPeriod, kMinRateHz, kModulationRateHz));
    reset();
    return true;
}

void OutputSaturation::reset() noexcept
{
    amount = amountTarget;
    mix = mixTarget;
    coefficientCounter = 0;
    modulationCounter = 0;
    modulation.seed (AgeModulation::kDefaultSeed);
    levelGain = 1.0;
    evenAmount = 0.0;
    clearState();
    updateCoefficients();
}

void OutputSaturation::clearState() noexcept
{
    channels = {};
    for (auto& biquad : butterworth)
        biquad.z1 = biquad.z2 = {};
}

void OutputSaturation::setAmount (float newAmount) noexcept
{
    amountTarget = std::isfinite (newAmount) ? std::clamp (static_cast<double> (newAmount), 0.0, 1.0) : 0.0;
}

void OutputSaturation::updateCoefficients() noexcept
{
    const auto a = amount;
    coefficientAmount = a;
    shapeAmount = smoothStep (a);
    hardAmount = smootherStep (std::clamp ((a - 0.8) / 0.2, 0.0, 1.0)); // engages above 80 %
    const auto hard = hardAmount;
    drive = 0.35 + 0.2 * shapeAmount;
    emphasis = 0.8 * hard;
    tableScale = 30000.0 + 80000.0 * hard * hard;
    preLowpass = onePole (18500.0 - 2500.0 * shapeAmount, sampleRate);
    loopLowpass = onePole (17500.0 - 13500.0 * hard, sampleRate);
    deEmphasisLowpass = onePole (1400.0 / (0.8 * hard + 1.0), sampleRate);
    updateButterworth();
}

void OutputSaturation::updateButterworth() noexcept
{
    // Six-pole Butterworth low-pass as three RBJ biquads (Robert Bristow-Johnson, Audio EQ Cookbook).
    const auto hard = hardAmount;
    const auto cutoffHz = std::min (18000.0, (1.0 - 0.2 * hard) * 0.4 * sampleRate / (7.0 * hard * hard + 1.0));
    const auto w = 2.0 * kPi * cutoffHz / sampleRate;
    const auto cosW = std::cos (w);
    const auto sinW = std::sin (w);
    for (std::size_t i = 0; i < butterworth.size(); ++i)
    {
        const auto alpha = sinW / kButterworthQ[i];
        const auto norm = 1.0 + alpha;
        auto& biquad = butterworth[i];
        biquad.b0 = biquad.b2 = (1.0 - cosW) / 2.0 / norm;
        biquad.b1 = (1.0 - cosW) / norm;
        biquad.a1 = -2.0 * cosW / norm;
        biquad.a2 = (1.0 - alpha) / norm;
    }
}

// Below 80 % (hardAmount 0) a nonzero w leaves the stage unchanged: every term scaled by hardAmount
// or emphasis adds a zero. The filters still follow w, and the shaper takes w as its last input.
double OutputSaturation::passStage (ShapingState& s, double w) noexcept
{
    onePoleStep (s.split, emphasisSplit, w);
    s.shaper.skip (tableScale * w);
    onePoleStep (s.deEmphasis, deEmphasisLowpass, w);
    onePoleStep (s.loop, loopLowpass, w);
    return w;
}

double OutputSaturation::shapeStage (ShapingState& s, double w) noexcept
{
    if (passes (w))
        return passStage (s, w);
    const auto split = onePoleStep (s.split, emphasisSplit, w);
    const auto e = (w - split) * emphasis + w; // high frequencies lifted before the shaper
    const auto y = s.shaper.process (tableScale * e);
    const auto z = (y / tableScale - e) * hardAmount + e;
    const auto d = onePoleStep (s.deEmphasis, deEmphasisLowpass, z);
    const auto j = (d * emphasis + z) / (emphasis + 1.0);
    const auto l = onePoleStep (s.loop, loopLowpass, j);
    return w + ((l - j) * 0.65 + j - w) * hardAmount;
}

double OutputSaturation::bandLimit (int channel, double w) noexcept
{
    auto b = w;
    for (auto& biquad : butterworth) // transposed direct form II
    {
        const auto in = b;
        b = biquad.b0 * in + biquad.z1[channel];
        biquad.z1[channel] = flush (biquad.b1 * in - biquad.a1 * b + biquad.z2[channel]);
        biquad.z2[channel] = flush (biquad.b2 * in - biquad.a2 * b);
    }
    return (b - w) * hardAmount + w;
}

double OutputSaturation::softStage (float input, double& m) const noexcept
{
    m = std::isfinite (input) ? std::clamp (static_cast<double> (input), -kInputLimit, kInputLimit) : 0.0;
    const auto m2 = m * m;
    const auto soft = std::tanh (drive * m) / drive + evenAmount * m2 / (m2 + 1.0);
    return ((soft - m) * 0.22 * shapeAmount + m) * levelGain;
}

double OutputSaturation::preStage (ChannelState& state, double t) noexcept
{
    const auto v = onePoleStep (state.preLowpass, preLowpass, t);
    return (v - t) * 0.14 * shapeAmount + t;
}

float OutputSaturation::finishChannel (ChannelState& state, double b, double m) noexcept
{
    state.dcOutput = flush (state.dcOutput * dcBlock + (b - state.dcInput));
    state.dcInput = b;
    const auto out = ((0.12 * shapeAmount * (state.dcOutput - b) + b) - m) * mix + m;
    return static_cast<float> (flush (out));
}

float OutputSaturation::processChannel (int channel, float input) noexcept
{
    auto& state = channels[static_cast<std::size_t> (channel)];
    double m = 0.0;
    auto w = preStage (state, softStage (input, m));
    for (auto& stage : state.stages)
        w = shapeStage (stage, w);
    return finishChannel (state, bandLimit (channel, w), m);
}

void OutputSaturation::stepModulation() noexcept
{
    if (modulationCounter == 0)
    {
        modulation.step (amount);
        levelGain = std::pow (10.0, modulation.getLevelWobbleDb() / 20.0);
        evenAmount = modulation.getEvenAmount();
    }
    modulationCounter = (modulationCounter + 1) % modulationPeriod;
}

// Amount and mix at their targets and above 0, coefficients computed for that amount: a sample
// step changes neither, so only the modulation moves from sample to sample.
bool OutputSaturation::isSettled() const noexcept
{
    return ! referenceLoop && amount == amountTarget && mix == mixTarget && amount == coefficientAmount
           && amount != 0.0 && mix != 0.0;
}

// The chain is feed-forward from stage to stage, so each stage can run over the whole run before
// the next: every stage keeps its own operations in sample order, and each loop carries only that
// stage's short state recurrence, for both channels side by side.
void OutputSaturation::processSettledRun (float* left, float* right, std::size_t n) noexcept
{
    double m[2][kRunLength];
    double w[2][kRunLength];
    for (std::size_t i = 0; i < n; ++i)
    {
        stepModulation();
        w[0][i] = softStage (left[i], m[0][i]);
        w[1][i] = softStage (right[i], m[1][i]);
    }
    coefficientCounter = static_cast<std::int32_t> ((static_cast<std::size_t> (coefficientCounter) + n) % kCoefficientPeriod);

    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t c = 0; c < 2; ++c)
            w[c][i] = preStage (channels[c], w[c][i]);
    for (std::size_t stage = 0; stage < 2; ++stage)
        for (std::size_t i = 0; i < n; ++i)
            for (std::size_t c = 0; c < 2; ++c)
            {
                auto& s = channels[c].stages[stage];
                w[c][i] = passes (w[c][i]) ? passStage (s, w[c][i]) : shapeStage (s, w[c][i]);
            }
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t c = 0; c < 2; ++c)
            w[c][i] = bandLimit (static_cast<int> (c), w[c][i]);
    for (std::size_t i = 0; i < n; ++i)
    {
        left[i] = finishChannel (channels[0], w[0][i], m[0][i]);
        right[i] = finishChannel (channels[1], w[1][i], m[1][i]);
    }
}

void OutputSaturation::processSample (float& left, float& right) noexcept
{
    smoothToward (amount, amountTarget, smoothing);
    smoothToward (mix, mixTarget, smoothing);
    if (amount == 0.0 || mix == 0.0)
        return;

    stepModulation();
    if (coefficientCounter == 0 && (amount != coefficientAmount || referenceLoop))
        updateCoefficients();
    coefficientCounter = (coefficientCounter + 1) % kCoefficientPeriod;

    left = processChannel (0, left);
    right = processChannel (1, right);
}

void OutputSaturation::process (float* left, float* right, std::size_t numSamples) noexcept
{
    if (left == nullptr || right == nullptr)
        return;
    // Settled and silent (amount or mix at 0): a sample would change nothing.
    if (amount == amountTarget && mix == mixTarget && (amount == 0.0 || mix == 0.0))
        return;
    std::size_t i = 0;
    for (; i < numSamples && ! isSettled(); ++i)
        processSample (left[i], right[i]);
    for (; i < numSamples; i += kRunLength)
        processSettledRun (left + i, right + i, std::min (kRunLength, numSamples - i));
}
} // namespace tarvelo::dsp
