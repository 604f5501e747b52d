/*
 * Runs a stereo signal through the reverb in place. process cuts the call into sub-blocks, and for
 * each one applyParams sets ramp targets and coefficients, renderTank fills wetLeft and wetRight,
 * runDrift may rework those buffers and writeOutput filters them and mixes them over the input.
 * That order matters, because the input is read before its memory is overwritten and the wet
 * buffers carry the signal between the steps. process does nothing until prepare has succeeded,
 * while setParams may come before or after it. Most settings glide through ramps, and clear makes
 * them jump.
 */
#include "engine/effects/ReverbEffect.h"

#include "engine/MathConstants.h"
#include "engine/effects/ReverbMath.h"
#include "engine/voice/LaneKernels.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>

namespace tarvelo::dsp
{
namespace
{
using namespace reverbmath;

// Lengths in milliseconds, in ascending order. The scale limits divide by entry 11 here and entry
// 7 of the diffusers as the longest, so a longer entry placed earlier could outgrow its capacity.
constexpr std::array<float, ReverbEffect::kTankLines> kTankBaseMs { 37.1f, 41.7f, 47.3f, 53.9f, 61.1f, 70.7f,
                                                                    79.3f, 89.9f, 101.3f, 113.9f, 127.7f, 149.3f };
constexpr std::array<float, ReverbEffect::kDiffusers> kDiffuserBaseMs { 7.3f, 11.9f, 17.1f, 23.7f,
                                                                        31.3f, 39.7f, 48.1f, 59.3f };
constexpr float kSqrtHalf = 0.70710677f;

// Slots for a delay of that many samples, with 1 percent and 32 slots of headroom because a line
// clamps delays to its size minus 2. A delay of 1000 samples gives 1010 + 32 = 1042.
std::size_t need (double samples) noexcept
{
    return static_cast<std::size_t> (std::ceil (samples * 1.01)) + 32;
}

// The capacity wins over the headroom, and the floor of 4 matches the smallest ring a line
// allocates.
std::size_t lineSize (double samples, std::size_t capacity) noexcept
{
    return std::max<std::size_t> (std::min (need (samples), capacity), 4);
}

std::uint32_t rampLength (double sampleRate, double seconds) noexcept
{
    return static_cast<std::uint32_t> (std::max (1.0, std::ceil (sampleRate * seconds)));
}
} // namespace

// The flag drops first, so a call that fails leaves process doing nothing until a later call
// succeeds. The finiteness test is needed because a NaN rate passes both range comparisons.
bool ReverbEffect::prepare (double newSampleRate, std::uint64_t newMaxBlock)
{
    prepared = false;
    if (! std::isfinite (newSampleRate) || newSampleRate < 8000.0 || newSampleRate > 768000.0 || newMaxBlock == 0)
        return false;

    sampleRate = newSampleRate;
    maxBlock = newMaxBlock;
    samplesPerMs = static_cast<float> (sampleRate * 0.001);
    for (int k = 0; k < kTankLines; ++k)
    {
        tankLength[k] = kTankBaseMs[k] * samplesPerMs;
        // Signs run + + - - along the lines, so the even lines (left) and the odd lines (right)
        // each get three of either sign.
        tankSign[k] = (k & 2) == 0 ? 1.0f : -1.0f;
    }
    for (int j = 0; j < kDiffusers; ++j)
        diffuserLength[j] = kDiffuserBaseMs[j] * samplesPerMs;

    // The line lengths must be set by now, since allocateLines divides by them. Allocation
    // failures derive from std::exception and become a false return.
    try
    {
        allocateLines();
        wetLeft.assign (maxBlock, 0.0f);
        wetRight.assign (maxBlock, 0.0f);
        if (! stage.prepare (sampleRate, maxBlock))
            return false;
    }
    catch (const std::exception&)
    {
        return false;
    }

    lowpass700Coefficient = onePole (700.0f);
    highpassCoefficient = onePole (10.0f);

    // Delay lengths take 40 ms to reach a target and gains 20 ms, 1920 and 960 samples at 48 kHz.
    // A delay shifts pitch while it moves, and a longer ramp makes that shift smaller.
    const auto slow = rampLength (sampleRate, 0.04);
    const auto fast = rampLength (sampleRate, 0.02);
    for (auto* s : { &tankScale, &diffuserScale, &tapSamples, &predelaySamples })
        s->setLength (slow);
    for (auto* s : { &earlyGain, &lateGain, &outputGain, &drive, &toneHz, &mix })
        s->setLength (fast);
    toneHz.snap (params.toneHz);
    mix.snap (params.mixPercent * 0.01f);

    // Per-sample factor that lets the envelope fall to 1/e in 50 ms.
    envelopeDecay = static_cast<float> (std::exp (-1.0 / (sampleRate * 0.05)));
    warp1k = static_cast<float> (std::tan (kPi * std::clamp (1000.0, 10.0, 0.45 * sampleRate) / sampleRate));

    // Must be set before clear, which applies the parameters only when prepared.
    prepared = true;
    clear();
    return true;
}

// Every line holds the largest delay any mode can ask for at this rate, within its capacity.
void ReverbEffect::allocateLines()
{
    // Up to 192 kHz the capacities are fixed times, above that they shrink in seconds down to a
    // floor. The tank gets 1.5 s at 48 kHz (72016 slots), 0.75 s at 384 kHz and the 0.4 s floor at
    // 768 kHz.
    const double e = std::min (1.0, 192000.0 / sampleRate);
    tankCapacity = static_cast<std::size_t> (sampleRate * std::max (1.5 * e, 0.4)) + 16;
    diffuserCapacity = static_cast<std::size_t> (sampleRate * std::max (0.6 * e, 0.2)) + 16;
    tapCapacity = diffuserCapacity;
    predelayCapacity = static_cast<std::size_t> (sampleRate * std::max (0.35 * e, 0.1)) + 16;

    double maxTap = 1.0, maxDiffuserScale = 0.0, maxTankScale = 0.0;
    const double tankRoom = std::max (1.0, static_cast<double> (tankCapacity) - 6.0) / tankLength[11];
    const double diffuserRoom = std::max (1.0, static_cast<double> (diffuserCapacity) - 6.0) / diffuserLength[7];
    for (const auto& row : kReverbModes)
    {
        maxTap = std::max (maxTap, std::clamp (row.earlyTime * 0.042 * sampleRate, 1.0, tapCapacity - 4.0));
        // The factors 2.0 and 2.2 are what the two scale target functions give at a size of 100
        // percent: 1.45 + 0.55 and 1.85 + 0.35. A change there has to be made here too, or the
        // lines come out too short.
        maxDiffuserScale = std::max (maxDiffuserScale, std::min (diffuserRoom, 2.0 * row.size));
        maxTankScale = std::max (maxTankScale, std::min (tankRoom, 2.2 * row.size));
    }

    const double predelayNeed = std::min (predelayCapacity - 4.0, std::max (1.0, samplesPerMs * 250.0));
    predelayLine.allocate (lineSize (predelayNeed, predelayCapacity));
    tapLine.allocate (lineSize (maxTap, tapCapacity));
    for (int j = 0; j < kDiffusers; ++j)
        diffusers[j].allocate (lineSize (maxDiffuserScale * diffuserLength[j], diffuserCapacity));
    for (int k = 0; k < kTankLines; ++k)
        tankLines[k].allocate (lineSize (maxTankScale * tankLength[k], tankCapacity));
}

// Damping and effective decay are refreshed at once, so tailSeconds reflects the new settings
// before the next process call. The ramps get their new targets only when process runs.
void ReverbEffect::setParams (const ReverbParams& newParams) noexcept
{
    params = newParams.clamped();
    if (prepared)
        updateDamping();
}

void ReverbEffect::clear() noexcept
{
    predelayLine.clear();
    tapLine.clear();
    for (auto& line : diffusers)
        line.clear();
    for (auto& line : tankLines)
        line.clear();
    dampState1 = {};
    dampState2 = {};
    lowState = {};
    toneState = {};
    highpassState = {};
    envelope = 0.0f;
    stage.requestReset();
    driftHold = 0;
    driftRan = false;
    // The highest count meets any hold time, so isSilent is true straight away.
    quietSamples = std::numeric_limits<std::uint64_t>::max();
    // No frequency of 0 or above lies within 0.5 of -1, so both filters are recomputed on the next
    // update.
    lastToneHz = lastDampHz = -1.0f;
    decayInputs.computed = false;
    if (prepared)
        applyParams (0, true);
}

// A low envelope alone is not enough, because sound may still be travelling through the predelay
// while the output is quiet. The input must also have been quiet for silenceHold samples.
bool ReverbEffect::isSilent() const noexcept
{
    return envelope < kSilenceLevel && quietSamples >= silenceHold;
}

// The decay is a 60 dB time, so 1.5 of it covers a fall of 90 dB. A predelay of 20 ms and a decay
// of 3 s give 4.52 s.
double ReverbEffect::tailSeconds() const noexcept
{
    return params.predelayMs * 0.001 + effectiveDecay * 1.5;
}

// Feedback coefficient of a one-pole low-pass, nearer 1 for lower frequencies: 700 Hz at 48 kHz
// gives about 0.912. The clamp keeps the frequency below half the sample rate.
float ReverbEffect::onePole (float frequencyHz) const noexcept
{
    const double f = std::clamp (static_cast<double> (frequencyHz), 10.0, 0.45 * sampleRate);
    return static_cast<float> (std::exp (-2.0 * kPi * f / sampleRate));
}

// For a mode size of 1 the scale runs from 0.6275 at 0 percent to 2.2 at 100 percent. The cap
// keeps the longest line within the tank capacity.
float ReverbEffect::tankScaleTarget (const ReverbMode& row) const noexcept
{
    const float room = std::max (1.0f, static_cast<float> (tankCapacity) - 6.0f) / tankLength[11];
    return std::min (room, ((params.sizePercent * 0.85f + 15.0f) * 0.01f * 1.85f + 0.35f) * row.size);
}

float ReverbEffect::diffuserScaleTarget (const ReverbMode& row) const noexcept
{
    const float room = std::max (1.0f, static_cast<float> (diffuserCapacity) - 6.0f) / diffuserLength[7];
    return std::min (room, ((params.sizePercent * 0.85f + 15.0f) * 0.01f * 1.45f + 0.55f) * row.size);
}

void ReverbEffect::applyParams (std::uint32_t numSamples, bool snap) noexcept
{
    const auto& row = kReverbModes[static_cast<std::size_t> (params.mode)];
    // Targets come first because the tone filter and the decay gains read ramp values.
    // updateDamping has to precede updateDecayGains, which uses the effective decay it computes.
    setTargets (row, snap);
    // The tone ramp moves by the whole sub-block in one step, so its coefficient is constant
    // within a sub-block. The other ramps advance sample by sample during rendering.
    if (! snap)
        toneHz.skip (numSamples);

    if (std::abs (toneHz.value() - lastToneHz) > 0.5f)
    {
        toneCoefficient = onePole (toneHz.value());
        lastToneHz = toneHz.value();
    }
    updateDamping();
    updateDecayGains (row);
    stage.setSettings ({ params.driftPercent, 50.0f, 100.0f, 40.0f, 0.0f });
    silenceHold = static_cast<std::uint64_t> ((params.predelayMs * 0.001 + 0.4) * sampleRate) + 1;
}

void ReverbEffect::setTargets (const ReverbMode& row, bool snap) noexcept
{
    // These terms form a make-up gain for the mode. It is 1 for a size of 1.25, a late level of 1,
    // an early level of at least 0.65 and an early time of at most 1, and it stays within 0.85 to
    // 2.1.
    const float sizeTerm = std::pow (std::clamp (row.size, 0.5f, 2.4f), 0.45f) / std::pow (1.25f, 0.45f);
    const float lateTerm = std::pow (1.0f / std::clamp (row.lateLevel, 0.55f, 1.15f), 0.22f);
    const float earlyTerm = std::max (0.0f, 0.65f - row.earlyLevel) * 0.55f + 1.0f;
    const float timeTerm = std::max (0.0f, row.earlyTime - 1.0f) * 0.18f + 1.0f;
    const float g = std::clamp (sizeTerm * lateTerm * earlyTerm * timeTerm, 0.85f, 2.1f);
    const float gated = params.mode == kReverbGatedMode ? 1.4f : 1.0f;

    const std::pair<LinearRamp*, float> targets[] = {
        { &tankScale, tankScaleTarget (row) },
        { &diffuserScale, diffuserScaleTarget (row) },
        { &predelaySamples, std::clamp (samplesPerMs * params.predelayMs, 1.0f, predelayCapacity - 4.0f) },
        { &tapSamples, std::clamp (row.earlyTime * 0.042f * static_cast<float> (sampleRate), 1.0f, tapCapacity - 4.0f) },
        { &earlyGain, row.earlyLevel * 0.088f },
        { &lateGain, (row.lateLevel * 0.85f + 0.15f) * 0.22f },
        { &outputGain, row.outputTrim * kSqrtHalf * g * 1.78f * gated },
        { &drive, row.drive * 0.35f + 1.0f },
        { &toneHz, params.toneHz },
        { &mix, params.mixPercent * 0.01f },
    };
    for (const auto& [smoothed, value] : targets)
    {
        if (snap)
            smoothed->snap (value);
        else
            smoothed->retarget (value);
    }
}

// Butterworth low-pass of the tank and the decay lengthening that makes up for its loss.
void ReverbEffect::updateDamping() noexcept
{
    const auto& row = kReverbModes[static_cast<std::size_t> (params.mode)];
    const float fd = params.dampHz * row.damping;
    if (std::abs (fd - lastDampHz) > 0.5f)
    {
        lastDampHz = fd;
        const auto w = static_cast<float> (std::tan (kPi * std::clamp (static_cast<double> (fd), 10.0, 0.45 * sampleRate) / sampleRate));
        const float c = 1.0f / (1.0f + w / 0.70710678f + w * w);
        a1 = 2.0f * (w * w - 1.0f) * c;
        a2 = (1.0f - w / 0.70710678f + w * w) * c;
        // The numerator sums to four times b0, which puts the gain at 0 Hz at 0.99994, just below
        // 1.
        b0 = b2 = (1.0f + a1 + a2) * 0.25f * 0.99993896484375f;
        b1 = 2.0f * b0;
        // Loss of this filter at 1 kHz per pass, as a natural logarithm. With the cutoff at 1 kHz
        // the ratio is 1 and the loss is 0.5 ln 2 = 0.347, or 3 dB.
        const float ratio = warp1k / std::max (1e-9f, w);
        loss1k = 0.5f * std::log (1.0f + ratio * ratio * ratio * ratio);
    }
    const float longest = tankScaleTarget (row) * tankLength[11] / static_cast<float> (sampleRate);
    // p is the share of the wanted decay rate left over after the filter's loss. A loss of 0.1, a
    // decay of 3 s and a longest line of 0.2 s give p = 0.783, so the decay is stretched to about
    // 3.83 s. The stretch never exceeds 2, which also covers p at or below zero.
    const float p = 1.0f - loss1k * params.decaySeconds / (std::max (1e-4f, longest) * 6.907755278982137f);
    effectiveDecay = params.decaySeconds * (p > 1e-6f ? std::clamp (1.0f / p, 1.0f, 2.0f) : 2.0f);
}

void ReverbEffect::updateDecayGains (const ReverbMode& row) noexcept
{
    // From 0.2 to 70 s both times are equal and the two bands share one gain; above 70 s only the
    // low band is held back. The loop gain cancels the mode's drive and the 0.9 in the reflection.
    const DecayInputs in { tankScale.value(), std::max (effectiveDecay, 0.2f), std::clamp (effectiveDecay, 0.2f, 70.0f),
                           1.0f / ((row.drive * 0.35f + 1.0f) * 0.9f), true };
    if (decayInputs.computed && in.tankScale == decayInputs.tankScale && in.highSeconds == decayInputs.highSeconds
        && in.lowSeconds == decayInputs.lowSeconds && in.loopGain == decayInputs.loopGain)
        return;
    decayInputs = in;
    const auto gain = [&] (int k, float seconds) {
        // Gain per trip that loses 60 dB in the given time: a 0.1 s line and a 3 s decay give
        // exp(-0.23) = 0.794.
        const float perPass = std::exp (-6.9077554f * in.tankScale * tankLength[k] / static_cast<float> (sampleRate) / seconds);
        return std::clamp (in.loopGain * std::clamp (perPass, 0.0f, 0.985f), 0.0f, 1.1f);
    };
    for (int k = 0; k < kTankLines; ++k)
    {
        decayHigh[k] = gain (k, in.highSeconds);
        decayLow[k] = gain (k, in.lowSeconds);
    }
}

void ReverbEffect::process (float* left, float* right, std::uint64_t numSamples) noexcept
{
    if (! prepared || left == nullptr || right == nullptr)
        return;
    for (std::uint64_t offset = 0; offset < numSamples;)
    {
        // The wet buffers hold maxBlock samples, so 1000 samples with a maxBlock of 512 run as 512
        // and 488.
        const auto n = static_cast<std::uint32_t> (std::min (numSamples - offset, maxBlock));
        applyParams (n, false);
        renderTank (left + offset, right + offset, n);
        runDrift (n);
        writeOutput (left + offset, right + offset, n);
        offset += n;
    }
}

void ReverbEffect::renderTank (const float* left, const float* right, std::uint32_t n) noexcept
{
    float peakInput = 0.0f;
    if (referenceLoop)
        renderTankSamples (left, right, n, peakInput);
    else
        for (std::uint32_t offset = 0; offset < n; offset += kRun)
            renderTankRun (left + offset, right + offset, std::min<std::uint32_t> (kRun, n - offset), offset, peakInput);
    // One loud sample restarts the count for the whole sub-block. The guard keeps the count from
    // wrapping past its maximum, where clear leaves it.
    if (peakInput > kSilenceLevel)
        quietSamples = 0;
    else if (quietSamples < std::numeric_limits<std::uint64_t>::max() - n)
        quietSamples += n;
}

// Every line read and written sample by sample.
void ReverbEffect::renderTankSamples (const float* left, const float* right, std::uint32_t n, float& peakInput) noexcept
{
    for (std::uint32_t i = 0; i < n; ++i)
    {
        const float inL = finiteOrZero (left[i]);
        const float inR = finiteOrZero (right[i]);
        peakInput = std::max ({ peakInput, std::abs (inL), std::abs (inR) });

        // Written before it is read, so a delay of 1 returns this very sample. The diffusers and
        // tank lines are read first, since what they store depends on what they return.
        predelayLine.write ((inL + inR) * 0.5f);
        const float driveNow = drive.advance();
        const float d = softClip (std::clamp (predelayLine.read (predelaySamples.advance()) * driveNow, -3.0f, 3.0f));

        const float m = diffuserScale.advance();
        float early[2] = { 0.0f, 0.0f };
        for (int j = 0; j < kDiffusers; ++j)
        {
            const float t = diffuserFeedback (j);
            const float u = diffusers[j].read (m * diffuserLength[j]);
            diffusers[j].write (flush (u * t + d));
            early[j & 1] += u - t * d;
        }
        const float earlyLevel = earlyGain.advance();

        tapLine.write (d);
        const float tankIn = tapLine.read (tapSamples.advance());

        const float s = tankScale.advance();
        std::array<float, kTankLines> y, v;
        // All twelve reads come before any write, because each line's feedback contains the sum of
        // all lines.
        for (int k = 0; k < kTankLines; ++k)
            y[k] = tankLines[k].read (s * tankLength[k]);
        float late[2];
        stepTank (y.data(), driveNow, tankIn, v.data(), 1, late);
        for (int k = 0; k < kTankLines; ++k)
            tankLines[k].write (v[k]);
        writeWet (i, late, early, earlyLevel);
    }
}

void ReverbEffect::stepTank (const float* y, float driveNow, float tankIn, float* v, std::size_t stride,
                             float (&late)[2]) noexcept
{
    if (lanes::hasAvx2())
        stepTankAvx2 (y, driveNow, tankIn, v, stride, late);
    else
        stepTankLines (y, driveNow, tankIn, v, stride, late);
}

// flatten pulls the shared arithmetic into this body, so both paths come from one source. Call it
// only where hasAvx2 is true.
QUORVANE_LANES_AVX2 __attribute__ ((flatten)) void ReverbEffect::stepTankAvx2 (const float* y, float driveNow, float tankIn,
                                                                                float* v, std::size_t stride,
                                                                                float (&late)[2]) noexcept
{
    stepTankLines (y, driveNow, tankIn, v, stride, late);
}

// One sample of the tank's arithmetic from its lines' reads y: the damped, saturated lines mixed
// by the reflection, their feedback into v (every stride floats), the late sums (even and odd
// lines). Plain loops over arrays, which vectorise (in AVX2 eight lines at a time).
QUORVANE_LANES_INLINE void ReverbEffect::stepTankLines (const float* y, float driveNow, float tankIn, float* v,
                                                        std::size_t stride, float (&late)[2]) noexcept
{
    std::array<float, kTankLines> z;
    for (int k = 0; k < kTankLines; ++k)
    {
        const float damped = b0 * y[k] + dampState1[k];
        // The first state takes the old second state, so the next line must not run before this
        // one.
        dampState1[k] = flush (b1 * y[k] - a1 * damped + dampState2[k]);
        dampState2[k] = flush (b2 * y[k] - a2 * damped);
        z[k] = softClip (std::clamp (damped * driveNow, -3.0f, 3.0f));
    }
    // With only one line at 1, that line gets (1/6 - 1) * 0.9 = -0.75 and the other eleven get
    // 0.15 each. The squares add up to 0.81, which is 0.9 squared, so the mix itself adds no
    // energy.
    float sum = 0.0f;
    for (int k = 0; k < kTankLines; ++k)
        sum += z[k];

    std::array<float, kTankLines> feedback;
    for (int k = 0; k < kTankLines; ++k)
    {
        const float f = (sum / 6.0f - z[k]) * 0.9f; // negated Householder reflection
        const float low = flush (lowpass700Coefficient * lowState[k] + (1.0f - lowpass700Coefficient) * f);
        lowState[k] = low;
        // The part above 700 Hz and the part below have their own decay gains. The tank input
        // enters at 0.42 or 0.14, depending on the line's sign.
        const float back = (f - low) * decayHigh[k] + low * decayLow[k] + (tankSign[k] * 0.14f + 0.28f) * tankIn;
        feedback[k] = flush (std::clamp (back, -4.0f, 4.0f));
    }
    for (int k = 0; k < kTankLines; ++k)
        v[static_cast<std::size_t> (k) * stride] = feedback[k];
    late[0] = late[1] = 0.0f;
    for (int k = 0; k < kTankLines; k += 2)
    {
        late[0] += z[k];
        late[1] += z[k + 1];
    }
}

// Wet sample i from the late and early sums, and the envelope that follows it.
void ReverbEffect::writeWet (std::size_t i, const float (&late)[2], const float (&early)[2], float earlyLevel) noexcept
{
    const float lateLevel = lateGain.advance();
    const float out = outputGain.advance();
    wetLeft[i] = (lateLevel * late[0] + early[0] * earlyLevel) * out;
    wetRight[i] = (lateLevel * late[1] + early[1] * earlyLevel) * out;
    // Rises to a new peak at once and falls exponentially. It is taken before drift, tone and mix,
    // so isSilent judges the tank output whatever the mix setting.
    envelope = std::max ({ envelope * envelopeDecay, std::abs (wetLeft[i]), std::abs (wetRight[i]) });
}

// The stage runs while drift is up and for about 80 ms after it returns to 0.
void ReverbEffect::runDrift (std::uint32_t n) noexcept
{
    // Counted in sub-blocks, not samples: 48 kHz and a maxBlock of 512 give 3840 / 512 = 7.5, cut
    // to 7, plus 1.
    if (params.driftPercent > 0.0f)
        driftHold = static_cast<int> (sampleRate * 0.08 / static_cast<double> (maxBlock)) + 1;
    else if (driftHold > 0)
        --driftHold;
    driftRan = params.driftPercent > 0.0f || driftHold > 0;
    if (driftRan)
        stage.process (wetLeft.data(), wetRight.data(), n);
}

void ReverbEffect::writeOutput (float* left, float* right, std::uint32_t n) noexcept
{
    float* const io[2] = { left, right };
    const float* const wet[2] = { wetLeft.data(), wetRight.data() };
    for (std::uint32_t i = 0; i < n; ++i)
    {
        float shaped[2];
        for (int c = 0; c < 2; ++c)
        {
            toneState[c] = flush ((1.0f - toneCoefficient) * wet[c][i] + toneCoefficient * toneState[c]);
            // Tracks what lies below 10 Hz, which the next line subtracts to form the high-pass.
            highpassState[c] = flush (highpassCoefficient * highpassState[c] + (1.0f - highpassCoefficient) * toneState[c]);
            shaped[c] = finiteOrZero (std::clamp (toneState[c] - highpassState[c], -4.0f, 4.0f));
        }
        const float u = mix.advance();
        for (int c = 0; c < 2; ++c)
        {
            const float dry = finiteOrZero (io[c][i]);
            // The squared gains add up to 1: a mix of 0.25 gives 0.866 dry and 0.5 wet. At 0 the
            // dry sample passes without any arithmetic.
            io[c][i] = u <= 0.0f ? dry : dry * std::sqrt (std::max (0.0f, 1.0f - u)) + shaped[c] * std::sqrt (u);
        }
    }
}
} // namespace tarvelo::dsp
