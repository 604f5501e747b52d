#pragma once

#include "engine/voice/SovietResampler.h"

#include <cmath>
#include <cstdint>

// One mono channel of the "SOVIET LP" / "SOVIET BP" model: an op-amp state-variable filter whose
// two integrators are mismatched, slew-limited, leaky and clamped, with asymmetric saturation and
// level-dependent damping. Near full resonance it rings on its own, held by the saturations.
// The core runs at 2, 4 or 8 times the rate between half-band resamplers, in double precision.
// A non-finite input or result, or a bound exceeded, clears it; it outputs 0 until reset. [audio]
namespace tarvelo::dsp
{
struct SovietParameters
{
    double cutoffHz = 1000.0;
    double resonance = 0.0; // 0..1
    double driveDb = 0.0;   // -24..12
    bool bandpass = false;
};

// Per-cutoff and per-resonance values of the core.
struct SovietCoefficients
{
    double omega1 = 0.0; // rad/s
    double omega2 = 0.0;
    double slew1 = 0.0; // per second
    double slew2 = 0.0;
    double slew1Negative = 0.0;
    double slew2Negative = 0.0;
    double damping = 0.0;
    double resonanceFeedback = 0.0;
};

class SovietFilter
{
public:
    static constexpr double kMinRateHz = 8000.0;
    static constexpr double kMaxRateHz = 384000.0;
    static constexpr double kMinCutoffHz = 20.0;
    static constexpr double kMaxCutoffHz = 20000.0;
    static constexpr std::uint32_t kMaxBatchPairs = 8;

    // Factor 2, 4 or 8 (the voice uses 4); rate 8000..384000 Hz.
    bool prepare (double sampleRateHz, std::uint32_t factor) noexcept;
    // Cutoff 20 .. min(0.45 x rate, 20000) Hz, resonance 0..1, drive -24..12 dB; no clamping.
    bool setParameters (const SovietParameters& parameters) noexcept;
    // Clears all state and a fault; smoothers jump to their targets.
    void reset() noexcept;
    [[nodiscard]] bool isReady() const noexcept;
    double processSample (double input) noexcept;

    // count (1..8) stereo pairs in one call. False when an argument is missing or out of range, a
    // filter is not ready, or a filter faults (that filter is cleared and its outputs are 0).
    static bool processStereo (SovietFilter* const* leftFilters, SovietFilter* const* rightFilters,
                               const double* leftInputs, const double* rightInputs,
                               double* leftOutputs, double* rightOutputs, std::uint32_t count) noexcept;

    [[nodiscard]] const SovietParameters& getParameters() const noexcept { return parameters; }
    [[nodiscard]] const SovietCoefficients& getCoefficients() const noexcept { return coefficients; }
    [[nodiscard]] double getSmoothedCutoffHz() const noexcept { return cutoff; }
    [[nodiscard]] double getInputScale() const noexcept { return inputScale; }
    // Input clamp at drive 0 dB.
    [[nodiscard]] double getInputLow() const noexcept { return inputLow; }
    [[nodiscard]] double getInputHigh() const noexcept { return inputHigh; }
    // The core's low-pass output of the last oversampled step.
    [[nodiscard]] double getCoreLowpass() const noexcept { return y2; }

    // Tanh as the core evaluates it: a polynomial near 0, the library function elsewhere.
    [[nodiscard]] static double coreTanh (double x) noexcept
    {
        if (std::fabs (x) > 0.125)
            return std::tanh (x);
        const double x2 = x * x;
        return x * (1.0 - x2 * (0.3333333333332179 - x2 * (0.13333333324711774 - x2 * (0.05396823040347857
                    - x2 * (0.02186657473197361 - x2 * 0.008696834841470337)))));
    }

private:
    // Asymmetric saturation limits with their reciprocals, so saturating needs no division.
    struct Rail
    {
        double positive = 1.0;
        double negative = 1.0;
        double inversePositive = 1.0;
        double inverseNegative = 1.0;
    };
    [[nodiscard]] static Rail makeRail (double positive, double negative) noexcept;
    // a tanh(x / a) above zero, b tanh(x / b) below.
    [[nodiscard]] static double saturate (double x, const Rail& rail) noexcept
    {
        return x >= 0.0 ? rail.positive * coreTanh (x * rail.inversePositive)
                        : rail.negative * coreTanh (x * rail.inverseNegative);
    }

    [[nodiscard]] double maxCutoffHz() const noexcept;
    bool advanceSmoothers() noexcept;
    void snapSmoothers() noexcept;
    void updateCoefficients() noexcept;
    double runCore (double u) noexcept;
    double fault() noexcept;
    void clearState() noexcept;

    SovietParameters parameters;

    // Derived at prepare from the rails.
    double inputScale = 0.0;
    double inputLow = 0.0;
    double inputHigh = 0.0;
    Rail sumRail;
    Rail outputRail;
    double stateHigh = 0.0;
    double stateLow = 0.0;

    double sampleRate = 0.0;
    double oversampledRate = 0.0;
    double dt = 0.0;

    double smoothedLogCutoff = 0.0;
    double targetLogCutoff = 0.0;
    double cutoff = 1000.0;
    double smoothedResonance = 0.0;
    double smoothedDriveDb = 0.0;
    double driveGain = 1.0;
    double smoothedBandpass = 0.0;
    double cutoffSmoothing = 0.0;
    double resonanceSmoothing = 0.0;
    double driveSmoothing = 0.0;
    double modeSmoothing = 0.0;

    double s1 = 0.0, s2 = 0.0, y1 = 0.0, y2 = 0.0;
    SovietResampler resampler;

    SovietCoefficients coefficients;
    Rail slewRail1;
    Rail slewRail2;
    double coefficientCutoff = -1.0;
    double coefficientResonance = -1.0;
    bool coefficientsCached = false;

    std::uint8_t prepared = 0;
    std::uint8_t coefficientsValid = 0;
    std::uint8_t faulted = 0;
};
} // namespace tarvelo::dsp
