/*
 * Derives four filter models from one stereo multi-mode filter: the model selects the filter mode,
 * how the input is shaped and the gain behind it. Each process() call passes the parameters on,
 * refreshes cached targets if something changed, glides the gains one step, then shapes, filters
 * and adds to the outputs. prepare() comes first, as the glide step depends on the rate.
 */
#include "engine/voice/LightFilterPath.h"

#include "engine/voice/VoiceMath.h"

#include <algorithm>
#include <cmath>

namespace tarvelo::dsp
{
namespace
{
constexpr double kLadderSaturation = 0.5662699759614798;
constexpr double kSovietInputGain = 0.81316;
} // namespace

bool LightFilterPath::prepare (double sampleRate) noexcept
{
    // At 48000 Hz a step covers 1/480 of the remaining distance; the cap matters only below 100
    // Hz.
    smoothing = std::min (1.0, 1.0 / (0.01 * sampleRate));
    const bool ok = multiMode.prepare (sampleRate);
    reset();
    return ok;
}

void LightFilterPath::reset() noexcept
{
    multiMode.reset();
    // Drive and resonance get values outside their normal ranges, so the next call recomputes the
    // targets, and a negative model makes the gains jump there instead of gliding.
    lastDriveDb = -1000.0;
    lastResonance = -1.0;
    driveTarget = driveGain = 1.0;
    feedbackTarget = feedback = 0.0;
    outputGainTarget = outputGain = 1.0;
    lastModel = -1;
}

std::int32_t LightFilterPath::modeCode (LightModel model) noexcept
{
    switch (model)
    {
        case LightModel::sovietLowPass: return kLowPass12;
        case LightModel::sovietBandPass: return kBandPass2;
        case LightModel::ladder:
        case LightModel::vintage: break;
    }
    return kLowPass24;
}

void LightFilterPath::resetFor (LightModel model, double cutoffHz, double resonance) noexcept
{
    multiMode.setParameters ({ cutoffHz, resonance, 0.0, modeCode (model) });
    reset();
}

void LightFilterPath::updateCache (LightModel model, double resonance, double driveDb) noexcept
{
    // Read before lastModel is overwritten below.
    const bool first = lastModel < 0;
    if (driveDb != lastDriveDb)
    {
        driveTarget = std::pow (10.0, driveDb / 20.0);
        if (lastDriveDb == -1000.0)
            driveGain = driveTarget;
        lastDriveDb = driveDb;
    }
    const auto code = static_cast<std::int32_t> (model);
    if (resonance == lastResonance && code == lastModel)
        return;
    const auto r2 = resonance * resonance;
    feedbackTarget = 0.0;
    // Only the band pass changes this: resonance 0.5 gives about 2.2, and near 1 the 0.05 floor
    // avoids a division by zero while the cap holds the gain at 4.
    outputGainTarget = 1.0;
    // No loop is closed here; shape() only divides by 1 + feedback. Full ladder resonance
    // therefore scales the input by 1/5.5.
    if (model == LightModel::ladder)
        feedbackTarget = r2 * 4.5;
    else if (model == LightModel::vintage)
        feedbackTarget = r2 * 3.6;
    else if (model == LightModel::sovietBandPass)
        outputGainTarget = std::min (4.0, 1.0 / (1.4142135623730951 * std::pow (std::max (1.0 - resonance, 0.05), 1.65)));
    if (first)
    {
        feedback = feedbackTarget;
        outputGain = outputGainTarget;
    }
    lastResonance = resonance;
    lastModel = code;
}

double LightFilterPath::shape (LightModel model, double a) const noexcept
{
    switch (model)
    {
        case LightModel::vintage:
            return (a + (std::tanh (a) - a) * std::clamp ((driveGain - 1.0) / 3.0, 0.0, 1.0)) / (1.0 + feedback);
        case LightModel::ladder:
            // Dividing and multiplying by the same constant keeps quiet signals at unit slope and
            // limits loud ones to about 0.566.
            return kLadderSaturation * std::tanh (a / (1.0 + feedback) / kLadderSaturation);
        case LightModel::sovietLowPass:
        case LightModel::sovietBandPass: break;
    }
    return kSovietInputGain * a;
}

void LightFilterPath::process (LightModel model, double cutoffHz, double resonance, double driveDb, double left,
                               double right, double& outL, double& outR) noexcept
{
    multiMode.setParameters ({ cutoffHz, resonance, 0.0, modeCode (model) });
    const bool soviet = model == LightModel::sovietLowPass || model == LightModel::sovietBandPass;
    updateCache (model, resonance, soviet ? voicemath::sovietDriveDb (driveDb) : driveDb);
    voicemath::approach (driveGain, driveTarget, smoothing);
    voicemath::approach (feedback, feedbackTarget, smoothing);
    voicemath::approach (outputGain, outputGainTarget, smoothing);
    auto l = shape (model, driveGain * left);
    auto r = shape (model, driveGain * right);
    multiMode.process (l, r);
    // Added, not assigned, so the caller has to clear the outputs or hold a mix in them.
    outL += l * outputGain;
    outR += r * outputGain;
}
} // namespace tarvelo::dsp
