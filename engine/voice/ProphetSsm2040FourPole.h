#pragma once

#include "engine/voice/IFilterEngine.h"

namespace tarvelo::dsp
{
class VintageLanes;
}

// Four cascaded one-pole low-pass sections with global resonance feedback, solved as a
// zero-delay-feedback structure in double precision (the vintage engine of the ladder slots).
// Cutoff glides in log frequency (5 ms), resonance in 10 ms. A non-finite or runaway value latches
// a fault: the engine outputs 0 until reset or prepare. No gain compensation: passband 1 / (1 + k).
namespace orvin::morlan_filters
{
class ProphetSsm2040FourPole final : public IFilterEngine
{
public:
    static constexpr double kMinRateHz = 8000.0;
    static constexpr double kMaxRateHz = 768000.0;
    static constexpr double kMinCutoffHz = 20.0;
    static constexpr double kMaxCutoffHz = 20000.0;
    static constexpr double kMaxCutoffRatio = 0.45; // of the sample rate
    static constexpr double kFeedbackAtFullResonance = 3.6;
    static constexpr double kStateBound = 1e6; // beyond it, or non-finite, a state or output faults

    bool prepare (double sampleRateHz) noexcept override;
    // Cutoff 20 .. min(0.45 x rate, 20000) Hz, resonance 0..1, auxiliary exactly 0.
    bool setParameters (const FilterEngineParameters& parameters) noexcept override;
    void reset() noexcept override;
    double processSample (double input) noexcept override;
    [[nodiscard]] bool isReady() const noexcept override;
    [[nodiscard]] bool isCalibrated() const noexcept override { return false; }
    [[nodiscard]] std::string_view engineId() const noexcept override;
    [[nodiscard]] std::string_view description() const noexcept override;
    [[nodiscard]] FilterEngineVersion version() const noexcept override { return { 0, 1 }; }
    [[nodiscard]] const void* calibrationData() const noexcept override { return nullptr; }
    [[nodiscard]] double referenceLevel() const noexcept override { return 10.0; }

    [[nodiscard]] const FilterEngineParameters& getParameters() const noexcept { return parameters; }
    // The cutoff in use after smoothing, Hz.
    [[nodiscard]] double getSmoothedCutoffHz() const noexcept;

private:
    friend class tarvelo::dsp::VintageLanes; // steps settled engines side by side

    [[nodiscard]] double maxCutoffHz() const noexcept;
    bool computeCoefficients (double cutoffHz) noexcept;
    // The coefficients of a smoothed log cutoff, cached; false when they cannot be formed.
    bool updateCoefficients (double logCutoff) noexcept;
    void snapSmoothers() noexcept;
    double fault() noexcept;

    FilterEngineParameters parameters;
    double s1 = 0.0, s2 = 0.0, s3 = 0.0, s4 = 0.0;
    double sampleRate = 0.0;
    double smoothedLogCutoff = 0.0;
    double targetLogCutoff = 0.0;
    double smoothedResonance = 0.0;
    double cutoffSmoothing = 0.0;
    double resonanceSmoothing = 0.0;
    double g = 0.0;
    double h = 0.0;
    double coefficientLogCutoff = 0.0;
    bool coefficientsCached = false;
    bool prepared = false;
    bool coefficientsValid = false;
    bool faulted = false;
};
} // namespace orvin::morlan_filters
