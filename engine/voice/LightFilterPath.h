#pragma once

#include "engine/voice/MultiModeFilter.h"

#include <cstdint>

// Light-CPU substitute of one filter path of one effect bus: the multimode filter with an input
// shaping and output gain that imitate the ladder, vintage or Soviet model it stands in for. [audio]
namespace tarvelo::dsp
{
enum class LightModel : std::int32_t
{
    ladder = 0,
    vintage = 1,
    sovietLowPass = 2,
    sovietBandPass = 3
};

class LightFilterPath
{
public:
    static constexpr std::int32_t kLowPass24 = 2;
    static constexpr std::int32_t kLowPass12 = 1;
    static constexpr std::int32_t kBandPass2 = 6;

    bool prepare (double sampleRate) noexcept;
    // Clears the filter and returns the parameter cache to its initial values.
    void reset() noexcept;
    // Sets the substitute's parameters for a model path, then resets it.
    void resetFor (LightModel model, double cutoffHz, double resonance) noexcept;
    // One stereo sample of a model path (drive in the path's dB); adds the result to outL, outR.
    void process (LightModel model, double cutoffHz, double resonance, double driveDb, double left, double right,
                  double& outL, double& outR) noexcept;

    [[nodiscard]] MultiModeFilter& filter() noexcept { return multiMode; }
    [[nodiscard]] double getOutputGainTarget() const noexcept { return outputGainTarget; }
    [[nodiscard]] double getFeedbackTarget() const noexcept { return feedbackTarget; }

    [[nodiscard]] static std::int32_t modeCode (LightModel model) noexcept;

private:
    void updateCache (LightModel model, double resonance, double driveDb) noexcept;
    [[nodiscard]] double shape (LightModel model, double a) const noexcept;

    MultiModeFilter multiMode;
    double lastDriveDb = -1000.0;
    double lastResonance = -1.0;
    double driveTarget = 1.0;
    double driveGain = 1.0;
    double feedbackTarget = 0.0;
    double feedback = 0.0;
    double outputGainTarget = 1.0;
    double outputGain = 1.0;
    std::int32_t lastModel = -1;
    double smoothing = 1.0;
};
} // namespace tarvelo::dsp
