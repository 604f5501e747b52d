/*
 * Saturates a stereo block in place, sample by sample. setParams clamps the settings and derives
 * target from them; process glides current towards target, refreshes both characters' coefficients
 * every 16 samples and runs each channel through drive, character, tone, DC blocker and mix.
 * During a type change both characters run on the same input and their outputs are blended.
 * process does nothing until prepare has succeeded, and settings given before that apply at once,
 * without smoothing or fade.
 */
#include "engine/effects/SaturationEffect.h"

#include "engine/effects/EffectValues.h"
#include "engine/effects/SaturationMath.h"

#include <algorithm>
#include <cmath>

namespace tarvelo::dsp
{
namespace
{
constexpr int kControlPeriod = 16;
constexpr float kInputLimit = 10000.0f;
using fx::clampOrDefault;

bool sameParams (const SaturationParams& a, const SaturationParams& b) noexcept
{
    return a.type == b.type && a.drivePercent == b.drivePercent && a.tonePercent == b.tonePercent
           && a.mixPercent == b.mixPercent && a.outputDb == b.outputDb;
}

void smoothTowards (float& value, float goal, float k) noexcept { value += (goal - value) * k; }
} // namespace

SaturationEffect::SaturationEffect()
{
    updateTargets();
    current = target;
    updateCharacter();
}

SaturationTargets SaturationEffect::targetsFor (const SaturationParams& p) noexcept
{
    const double a = p.drivePercent * 0.01;
    const double g = p.tonePercent * 0.06;
    // Drive 50 gives a = 0.5, so 18 dB or a gain of about 7.94.
    const double driveGain = std::pow (10.0, a * 36.0 * 0.05);
    SaturationTargets t;
    t.driveGain = static_cast<float> (driveGain);
    // Takes back part of the drive gain, less steeply as it nears 32. At full drive the gain of
    // 63.1 is limited to about 28.5, and 28.5 to the power -0.7 is about 0.096, or -20 dB against
    // the +36 dB.
    t.compensation = static_cast<float> (
        std::pow (std::max (1e-6, saturation::softLimit (driveGain / 32.0) * 32.0), -0.7));
    t.outputGain = static_cast<float> (std::pow (10.0, p.outputDb * 0.05));
    t.mix = p.mixPercent * 0.01f;
    t.toneHigh = static_cast<float> (std::pow (10.0, g * 0.05));
    t.toneLow = static_cast<float> (std::pow (10.0, -g * 0.05));
    t.amount = static_cast<float> (a);
    return t;
}

bool SaturationEffect::prepare (double newSampleRate, std::size_t newMaxBlock) noexcept
{
    // Checked before any member changes, so a refused call leaves an earlier preparation in force.
    if (! std::isfinite (newSampleRate) || newSampleRate < 8000.0 || newSampleRate > 768000.0 || newMaxBlock == 0)
        return false;
    sampleRate = newSampleRate;
    maxBlock = newMaxBlock;
    smoothing = static_cast<float> (1.0 / (sampleRate * 0.015 + 1.0));
    toneSplit = saturation::onePole (1000.0, sampleRate);
    dcBlock = static_cast<float> (std::exp (-31.41592653589793 / sampleRate));
    typeFadeStep = static_cast<float> (1.0 / (sampleRate * 0.01));
    envelopeDecay = static_cast<float> (std::exp (-1.0 / (sampleRate * 0.05)));
    previousType = currentType;
    typeFade = 1.0f;
    typeFading = false;
    prepared = true;
    // Has to come before reset, which copies target into current and computes the character
    // coefficients from it at the new sample rate.
    updateTargets();
    reset();
    return true;
}

void SaturationEffect::setParams (const SaturationParams& p) noexcept
{
    const SaturationParams defaults;
    SaturationParams clamped;
    clamped.type = p.type == kTube ? kTube : kTape;
    clamped.drivePercent = clampOrDefault (p.drivePercent, 0.0f, 100.0f, defaults.drivePercent);
    clamped.tonePercent = clampOrDefault (p.tonePercent, -100.0f, 100.0f, defaults.tonePercent);
    clamped.mixPercent = clampOrDefault (p.mixPercent, 0.0f, 100.0f, defaults.mixPercent);
    clamped.outputDb = clampOrDefault (p.outputDb, -24.0f, 12.0f, defaults.outputDb);
    if (prepared && sameParams (clamped, params))
        return;

    if (clamped.type != currentType)
    {
        previousType = currentType;
        currentType = clamped.type;
        if (typeFading)
        {
            // With two types, a change during a fade can only return to the one fading out. At
            // typeFade 0.3 the newer type weighs 0.216; after the swap the fade goes on from 0.7,
            // where the returning type weighs 0.784, so the blend does not jump. Both states are
            // still running and must not be cleared.
            typeFade = 1.0f - typeFade; // the running fade turns back from where it is
        }
        else
        {
            typeFading = prepared;
            typeFade = 0.0f;
            // The incoming character last ran before some earlier switch, so its old state would
            // leak into the fade.
            clearTypeStates (currentType);
        }
        if (! prepared)
        {
            previousType = currentType;
            typeFade = 1.0f;
        }
    }

    params = clamped;
    updateTargets();
    if (! prepared)
        current = target;
}

void SaturationEffect::reset() noexcept
{
    channels = {};
    previousType = currentType;
    current = target;
    // process decrements before testing, so 1 makes the first sample after a reset refresh the
    // coefficients.
    controlCounter = 1;
    envelope = 0.0f;
    typeFade = 1.0f;
    typeFading = false;
    updateCharacter();
}

void SaturationEffect::updateTargets() noexcept { target = targetsFor (params); }

void SaturationEffect::updateCharacter() noexcept
{
    const double d = std::clamp (static_cast<double> (current.amount), 0.0, 1.0);
    tapeCharacter.update (d, sampleRate);
    tubeCharacter.update (d, sampleRate);
}

void SaturationEffect::clearTypeStates (int type) noexcept
{
    for (auto& ch : channels)
    {
        if (type == kTube)
            ch.tube = {};
        else
            ch.tape = {};
    }
}

void SaturationEffect::stepSmoothing() noexcept
{
    smoothTowards (current.driveGain, target.driveGain, smoothing);
    smoothTowards (current.compensation, target.compensation, smoothing);
    smoothTowards (current.outputGain, target.outputGain, smoothing);
    smoothTowards (current.mix, target.mix, smoothing);
    smoothTowards (current.toneHigh, target.toneHigh, smoothing);
    smoothTowards (current.toneLow, target.toneLow, smoothing);
    smoothTowards (current.amount, target.amount, smoothing);
}

float SaturationEffect::characterOutput (int type, ChannelState& ch, float driven) noexcept
{
    return type == kTube ? tubeCharacter.process (ch.tube, driven) : tapeCharacter.process (ch.tape, driven);
}

float SaturationEffect::processChannel (ChannelState& ch, float input, float fadeWeight) noexcept
{
    // The filters feed back on themselves, so one NaN let in here would stay in their states until
    // a reset; the check on the result only protects the output.
    const float x = std::isfinite (input) ? std::clamp (input, -kInputLimit, kInputLimit) : 0.0f;
    const float f = x * current.driveGain;

    float out = characterOutput (currentType, ch, f);
    if (typeFading)
    {
        const float prev = characterOutput (previousType, ch, f);
        out = prev + (out - prev) * fadeWeight;
    }

    const float c = out * current.compensation;
    ch.toneLowState += (c - ch.toneLowState) * toneSplit;
    const float t = (c - ch.toneLowState) * current.toneHigh + ch.toneLowState * current.toneLow;

    const float y = ch.dcOut * dcBlock + (t - ch.dcIn);
    ch.dcIn = t;
    ch.dcOut = y;

    // Output gain acts on the wet part only; the dry part is the limited input.
    const float result = y * current.outputGain * current.mix + (1.0f - current.mix) * x;
    return std::isfinite (result) ? result : 0.0f;
}

void SaturationEffect::process (float* left, float* right, std::size_t numSamples) noexcept
{
    if (! prepared || left == nullptr || right == nullptr || numSamples == 0)
        return;

    for (std::size_t i = 0; i < numSamples; ++i)
    {
        stepSmoothing();
        // Coefficients follow the smoothed amount, not the target, so they move in small steps
        // while the drive glides.
        if (--controlCounter <= 0)
        {
            updateCharacter();
            controlCounter = kControlPeriod;
        }

        float weight = 1.0f;
        if (typeFading)
        {
            typeFade = std::min (1.0f, typeFade + typeFadeStep);
            weight = (3.0f - 2.0f * typeFade) * typeFade * typeFade;
        }

        left[i] = processChannel (channels[0], left[i], weight);
        right[i] = processChannel (channels[1], right[i], weight);

        // Ends only after both channels have used weight 1, when the previous character no longer
        // contributes and can stop without a step.
        if (typeFading && typeFade >= 1.0f)
        {
            previousType = currentType;
            typeFading = false;
        }
        // Follows the output peak for isSilent. It decays with a 50 ms time constant, so a peak of
        // 1 needs about 0.69 s of zero output to fall below 1e-6.
        envelope = std::max ({ envelope * envelopeDecay, std::fabs (left[i]), std::fabs (right[i]) });
    }
}
} // namespace tarvelo::dsp
