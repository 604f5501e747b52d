#pragma once

#include "engine/voice/ProphetSsm2040FourPole.h"

#include <cstddef>
#include <cstdint>

// One channel of the "LADDER" model of filter paths A and B: four tanh one-pole stages with
// resonance feedback at twice the rate (sample-and-hold in, two-sample average out), and the
// four-pole vintage engine that takes over through a 5 ms smoothstep when vintage is on.
// A runaway or non-finite value latches the core silent until reset. [audio]
namespace tarvelo::dsp
{
class LadderFilter
{
public:
    static constexpr double kMinRateHz = 8000.0;
    static constexpr double kMaxRateHz = 768000.0;
    static constexpr double kMaxFeedback = 4.5;
    static constexpr double kMaxMagnitude = 16.0;

    bool prepare (double sampleRate) noexcept;
    // Cutoff 20 .. min(0.45 x rate, 20000) Hz, resonance 0..1, drive -12..36 dB; refused otherwise.
    bool setParameters (double cutoffHz, double resonance, double driveDb) noexcept;
    [[nodiscard]] bool accepts (double cutoffHz, double resonance, double driveDb) const noexcept;
    void setVintage (bool on, bool instant) noexcept;
    void reset() noexcept;
    double processSample (double x) noexcept;

    [[nodiscard]] bool isReady() const noexcept;
    // Neither the vintage engine nor its crossfade is running.
    [[nodiscard]] bool isCoreOnly() const noexcept { return ! vintage && vintagePosition <= 0.0; }
    [[nodiscard]] bool isVintage() const noexcept { return vintage; }
    [[nodiscard]] double getVintagePosition() const noexcept { return vintagePosition; }
    [[nodiscard]] double getFeedbackGain() const noexcept { return core.feedbackGain; }
    [[nodiscard]] double getDriveGain() const noexcept { return core.driveGain; }
    [[nodiscard]] double getSmoothedCutoffHz() const noexcept { return core.cutoff; }

    // Reference renders: the core's stages saturate through the library tanh.
    void useReferenceKernel (bool on) noexcept { referenceKernel = on; }
    [[nodiscard]] bool usesReferenceKernel() const noexcept { return referenceKernel; }

    // Both cores hold the same state and targets, so one computation serves both.
    [[nodiscard]] bool hasSameCore (const LadderFilter& other) const noexcept;
    // Steps the core alone (vintage off); 0 and a latched fault on failure.
    double processCore (double x) noexcept;
    void copyCoreFrom (const LadderFilter& other) noexcept { core = other.core; }
    [[nodiscard]] bool isCoreReady() const noexcept;
    // Clears the core's states and latches its fault; returns 0.
    double latchFault() noexcept;

private:
    struct Core
    {
        double cutoffTarget = 1000.0;
        double resonanceTarget = 0.0;
        double driveTarget = 0.0;
        double s1 = 0.0, s2 = 0.0, s3 = 0.0, s4 = 0.0;
        double sampleRate = 48000.0;
        double oversampledRate = 96000.0;
        double logCutoff = 0.0;
        double logCutoffTarget = 0.0;
        double cutoff = 1000.0;
        double resonance = 0.0;
        double driveDb = 0.0;
        double feedbackGain = 0.0;
        double driveGain = 1.0;
        double cutoffSmoothing = 0.0;
        double resonanceSmoothing = 0.0;
        double driveSmoothing = 0.0;
        double h = 0.0;
        double f = 0.0;
        double y = 0.0;
        bool prepared = false;
        bool coefficientsValid = false;
        bool failed = false;
    };

    friend class LadderCoreLanes;
    friend class HeldLadders; // keeps and restores cores around a span
    friend class VintageLanes; // steps settled vintage engines side by side

    bool computeCoefficients() noexcept;
    bool advanceSmoothing() noexcept;
    void snapSmoothing() noexcept;
    template <bool exactTanh>
    double pass (double x) noexcept;
    // The core's checks before and after its two passes; false latches the fault.
    bool beginCoreSample (double x) noexcept;
    double finishCoreSample (double out) noexcept;
    void resetCore() noexcept;
    void updateVintageDrive() noexcept;
    // The vintage engine's input: driven, and shaped towards tanh as the drive gain passes 1.
    static double vintageInput (double driveGain, double x) noexcept;
    double processVintage (double x) noexcept;

    Core core;
    orvin::morlan_filters::ProphetSsm2040FourPole engine;
    double vintagePosition = 0.0;
    double vintageStep = 1.0;
    double vintageDriveGain = 1.0;
    double vintageDriveTarget = 1.0;
    double vintageDriveSmoothing = 1.0;
    double lastVintageDriveDb = 0.0;
    bool vintageDriveCached = false;
    bool vintage = false;
    bool referenceKernel = false;
};

// One filter's steady run for processVintageRun: its inputs and each sample's cutoff over
// `samples` samples, resonance and drive held, and where its outputs go.
struct LadderRun
{
    LadderFilter* filter = nullptr;
    const double* input = nullptr;
    const double* cutoffHz = nullptr;
    double resonance = 0.0;
    double driveDb = 0.0;
    double* output = nullptr;
    std::size_t samples = 0;
    std::size_t failsAt = 0; // the sample the filter failed at, else samples
};

// A filter with vintage on through its run, bit for bit as the batch steps it sample by sample.
// Every sample's parameters must be ones the filter accepts (one refused fails the run). A filter
// that fails outputs 0 from that sample on and stops there.
void processVintageRun (LadderRun& run) noexcept;
// Sample s of processVintageRun, the samples before it stepped; false when the filter failed there.
bool stepVintageRun (LadderRun& run, std::size_t s) noexcept;

// A stereo pair; identical inputs into identical cores are computed once. False on any failure.
bool processLadderPair (LadderFilter& left, LadderFilter& right, double inLeft, double inRight,
                        double& outLeft, double& outRight) noexcept;
// count pairs (any number): pairs of two bare cores step together in lanes, the others through
// processLadderPair; false when any pair fails (both its channels are then cleared).
bool processLadderBatch (LadderFilter* const* left, LadderFilter* const* right, const double* inLeft,
                         const double* inRight, double* outLeft, double* outRight, std::uint32_t count) noexcept;
} // namespace tarvelo::dsp
