#pragma once

#include "engine/voice/SovietCoreLanes.h"
#include "engine/voice/SovietResampler.h"

#include <algorithm>
#include <cstdint>
#include <limits>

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
    double slew1 = 0.0; // per second; the slews are set by setSlews, with their inverses
    double slew2 = 0.0;
    double slew1Negative = 0.0;
    double slew2Negative = 0.0;
    double damping = 0.0;
    double resonanceFeedback = 0.0;
    // 1 / each slew, kept with them by setSlews: the core divides by them every step.
    double inverseSlew1 = kInfinity;
    double inverseSlew2 = kInfinity;
    double inverseSlew1Negative = kInfinity;
    double inverseSlew2Negative = kInfinity;

    constexpr void setSlews (double first, double firstNegative, double second, double secondNegative) noexcept
    {
        slew1 = first;
        slew1Negative = firstNegative;
        slew2 = second;
        slew2Negative = secondNegative;
        inverseSlew1 = 1.0 / first;
        inverseSlew1Negative = 1.0 / firstNegative;
        inverseSlew2 = 1.0 / second;
        inverseSlew2Negative = 1.0 / secondNegative;
    }

private:
    static constexpr double kInfinity = std::numeric_limits<double>::infinity();
};

class SovietFilter;

// One filter's steady run for SovietFilter::processRuns: its inputs and each sample's cutoff over
// `samples` samples, the other parameters held, and where its outputs go.
struct SovietRun
{
    SovietFilter* filter = nullptr;
    const double* input = nullptr;
    const double* cutoffHz = nullptr;
    SovietParameters held {}; // resonance, drive and mode; its cutoff is not read
    double* output = nullptr;
    std::size_t samples = 0;
    std::size_t faultsAt = 0; // the sample the filter faulted at, else samples
};

// processRuns' working rows: a group's core outputs over a stretch of samples, each lane's
// signal c at [lane][c][sample x factor + step], and what each sample's output takes from then.
struct SovietRunRows
{
    // Left uninitialised where the rows are made: each is written before it is read.
    struct Sample
    {
        double s1; // the core's integrator states after the sample
        double s2;
        double bandpass; // the mode mix's band-pass weight
        bool lowpassOnly; // the band-pass output weighs 0 and need not be computed
    };
    // Past the run's steps, room for the most a sample writes, so that each writes all of them.
    double steps[SovietCoreLanes::kMaxLanes][SovietResampler::kChannels][SovietResampler::kMaxRunSteps + SovietResampler::kMaxFactor];
    Sample samples[SovietCoreLanes::kMaxLanes][SovietResampler::kMaxRunSteps / 2];
};

class SovietFilter
{
public:
    static constexpr double kMinRateHz = 8000.0;
    static constexpr double kMaxRateHz = 384000.0;
    static constexpr double kMinCutoffHz = 20.0;
    static constexpr double kMaxCutoffHz = 20000.0;
    static constexpr std::uint32_t kMaxBatchPairs = 8;
    // Beyond it an output faults the filter.
    static constexpr double kOutputBound = std::max (4.0 * std::max (SovietCoreLanes::kRailPositive, SovietCoreLanes::kRailNegative),
                                                     2.0 * SovietCoreLanes::kStateLimit);

    // Factor 2, 4 or 8 (the voice uses 4); rate 8000..384000 Hz.
    bool prepare (double sampleRateHz, std::uint32_t factor) noexcept;
    // Cutoff 20 .. min(0.45 x rate, 20000) Hz, resonance 0..1, drive -24..12 dB; no clamping.
    bool setParameters (const SovietParameters& parameters) noexcept;
    // Whether setParameters would take these values.
    [[nodiscard]] bool accepts (const SovietParameters& parameters) const noexcept;
    // Clears all state and a fault; smoothers jump to their targets.
    void reset() noexcept;
    [[nodiscard]] bool isReady() const noexcept;
    double processSample (double input) noexcept;

    // count (1..8) stereo pairs in one call, all filters in lock step: a full batch costs about a
    // third per filter of single calls. False when an argument is missing or out of range, a filter
    // is not ready, or a filter faults (that filter is cleared and its outputs are 0).
    static bool processStereo (SovietFilter* const* leftFilters, SovietFilter* const* rightFilters,
                               const double* leftInputs, const double* rightInputs,
                               double* leftOutputs, double* rightOutputs, std::uint32_t count) noexcept;
    // Each run's filter through its samples, bit for bit as processStereo or processSample would
    // step it sample by sample, in lock step with the others of its factor. Every sample's
    // parameters must be ones the filter accepts (one refused faults it). A filter that is not
    // ready or faults outputs 0 from that sample on and stops there.
    static void processRuns (SovietRun* runs, std::size_t count, SovietRunRows& rows) noexcept;

    [[nodiscard]] const SovietParameters& getParameters() const noexcept { return parameters; }
    [[nodiscard]] const SovietCoefficients& getCoefficients() const noexcept { return coefficients; }
    [[nodiscard]] double getSmoothedCutoffHz() const noexcept { return cutoff; }
    [[nodiscard]] double getInputScale() const noexcept { return inputScale; }
    // Input clamp at drive 0 dB.
    [[nodiscard]] double getInputLow() const noexcept { return inputLow; }
    [[nodiscard]] double getInputHigh() const noexcept { return inputHigh; }
    // The core's low-pass output of the last oversampled step.
    [[nodiscard]] double getCoreLowpass() const noexcept { return core.y2; }

private:
    [[nodiscard]] double maxCutoffHz() const noexcept;
    bool advanceSmoothers() noexcept;
    void snapSmoothers() noexcept;
    // True when the coefficients changed.
    bool updateCoefficients() noexcept;
    // What follows from the drive's gain: the input clamp and the soft clip's gain.
    void setDriveGain (double gain) noexcept;
    // Smoothers, coefficients and the input clamp of x, to be up-sampled; false when the filter
    // must fault (the caller faults it). changed tells whether the coefficients or the input
    // stage's gain changed.
    bool beginSample (double& x, bool& changed) noexcept;
    // Bounds and the mode mix of the down-sampled core outputs of a sample.
    double finishSample (double lowpass, double bandpass, const SovietRunRows::Sample& at) noexcept;
    // Runs count filters (up to 16) through the resamplers and the core in lock step, grouped by factor.
    static void runLanes (SovietFilter* const* filters, const double* inputs, double* outputs, std::size_t count) noexcept;
    // processRuns for up to 16 runs of one factor.
    static void runGroup (SovietRun* const* group, std::size_t count, std::uint32_t factor, SovietRunRows& rows) noexcept;
    // A lane's n samples of rows from sample `from` of its run down-sampled and finished; false
    // when the filter faulted at one of them.
    static bool finishLane (SovietRun& run, SovietRunRows& rows, std::size_t lane, std::size_t from, std::size_t n) noexcept;
    // The lanes of the group's runs that go on at sample s, loaded; their count.
    static std::size_t formLanes (SovietRun* const* group, std::size_t count, std::size_t s, SovietCoreLanes& lanes,
                                  SovietRun** active, SovietResampler** resamplers) noexcept;
    double fault() noexcept;
    void clearState() noexcept;

    SovietParameters parameters;

    // Derived at prepare from the rails.
    double inputScale = 0.0;
    double inputLow = 0.0;
    double inputHigh = 0.0;

    double sampleRate = 0.0;
    double oversampledRate = 0.0;
    double dt = 0.0;

    double smoothedLogCutoff = 0.0;
    double targetLogCutoff = 0.0;
    double cutoff = 1000.0;
    double smoothedResonance = 0.0;
    double smoothedDriveDb = 0.0;
    double drivenLow = 0.0; // the input clamp at the drive
    double drivenHigh = 0.0;
    double shapeGain = 0.0; // of the input's soft clip
    double smoothedBandpass = 0.0;
    double cutoffSmoothing = 0.0;
    double resonanceSmoothing = 0.0;
    double driveSmoothing = 0.0;
    double modeSmoothing = 0.0;

    SovietCoreState core;
    SovietResampler resampler;

    SovietCoefficients coefficients;
    double coefficientCutoff = -1.0;
    double coefficientResonance = -1.0;
    bool coefficientsCached = false;

    std::uint8_t prepared = 0;
    std::uint8_t coefficientsValid = 0;
    std::uint8_t faulted = 0;
};
} // namespace tarvelo::dsp
