#pragma once

#include "engine/output/AgeModulation.h"
#include "engine/output/AgeShaper.h"

#include <array>
#include <cstddef>
#include <cstdint>

// The "age" stage at the head of the output: a soft tanh blend with a drifting level and a touch
// of even harmonics at any amount, and above 80 % a pre-emphasised, anti-aliased table shaper with
// a six-pole Butterworth band limit. At amount 0 the signal passes bit for bit. Audio thread only.
namespace tarvelo::dsp
{
class OutputSaturation
{
public:
    static constexpr int kCoefficientPeriod = 32;

    OutputSaturation() noexcept;

    // Rates outside 8000..768000 Hz are clamped (non-finite: 48000); always succeeds.
    bool prepare (double sampleRate) noexcept;
    void reset() noexcept;

    // Age amount 0..1 (master.age / 100); non-finite counts as 0. Smoothed over 60 ms.
    void setAmount (float amount) noexcept;

    void processSample (float& left, float& right) noexcept;
    void process (float* left, float* right, std::size_t numSamples) noexcept;

    // Tests: every step taken in full, as the sample loop was written first (same output).
    void setReferenceLoop (bool on) noexcept { referenceLoop = on; }

    // Samples between two steps of the age modulation, and that modulation's rate in Hz.
    [[nodiscard]] int getModulationPeriod() const noexcept { return modulationPeriod; }
    [[nodiscard]] double getModulationRateHz() const noexcept { return modulation.getControlRate(); }
    [[nodiscard]] double getAmount() const noexcept { return amount; }

private:
    struct Biquad
    {
        double b0 = 0.0, b1 = 0.0, b2 = 0.0, a1 = 0.0, a2 = 0.0;
        std::array<double, 2> z1 {}, z2 {};
    };

    struct ShapingState
    {
        double split = 0.0, deEmphasis = 0.0, loop = 0.0;
        AgeShaper shaper;
    };

    struct ChannelState
    {
        double preLowpass = 0.0, dcInput = 0.0, dcOutput = 0.0;
        std::array<ShapingState, 2> stages {};
    };

    void updateCoefficients() noexcept;
    void updateButterworth() noexcept;
    void clearState() noexcept;
    static constexpr std::size_t kRunLength = 64;

    double softStage (float input, double& m) const noexcept;
    double preStage (ChannelState& state, double t) noexcept;
    float finishChannel (ChannelState& state, double b, double m) noexcept;
    void stepModulation() noexcept;
    [[nodiscard]] bool isSettled() const noexcept;
    void processSettledRun (float* left, float* right, std::size_t n) noexcept;
    double shapeStage (ShapingState& s, double w) noexcept;
    double passStage (ShapingState& s, double w) noexcept;
    [[nodiscard]] bool passes (double w) const noexcept { return hardAmount == 0.0 && w != 0.0 && ! referenceLoop; }
    double bandLimit (int channel, double w) noexcept;
    float processChannel (int channel, float input) noexcept;

    double sampleRate = 48000.0;
    double smoothing = 0.001;
    double amountTarget = 0.0, amount = 0.0;
    double mixTarget = 1.0, mix = 1.0;
    double shapeAmount = 0.0, hardAmount = 0.0, drive = 0.35, emphasis = 0.0, tableScale = 30000.0;
    double emphasisSplit = 0.0, dcBlock = 0.0;
    double coefficientAmount = 0.0; // the amount the coefficients were last computed for
    bool referenceLoop = false;
    double preLowpass = 0.0, loopLowpass = 0.0, deEmphasisLowpass = 0.0;
    std::int32_t coefficientCounter = 0, modulationCounter = 0, modulationPeriod = 1;
    AgeModulation modulation;
    double levelGain = 1.0, evenAmount = 0.0; // from the last modulation step
    std::array<ChannelState, 2> channels {};
    std::array<Biquad, 3> butterworth {};
};
} // namespace tarvelo::dsp
