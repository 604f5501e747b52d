#pragma once

#include "engine/effects/DriftStage.h"
#include "engine/effects/LinearRamp.h"
#include "engine/effects/ReverbLine.h"
#include "engine/effects/ReverbModes.h"
#include "engine/effects/ReverbParams.h"

#include <array>
#include <cstdint>
#include <vector>

// The reverb of an effects chain, mono in and stereo out: a predelay, eight parallel diffusers
// and a tank of twelve damped, saturating lines mixed by a reflection matrix; the wet signal may
// pass the drift stage, then tone and 10 Hz high-pass filters, and is mixed in at equal power.
// Audio thread only (prepare while not processing).
namespace tarvelo::dsp
{
using ReverbDriftStage = DriftStage;
using ReverbDriftSettings = DriftSettings;

class ReverbEffect
{
public:
    static constexpr int kTankLines = 12;
    static constexpr int kDiffusers = 8;

    ReverbEffect() = default;

    // Accepts 8000..768000 Hz and a block of at least 1; allocates every line for the largest
    // need of any mode at that rate.
    bool prepare (double sampleRate, std::uint64_t maxBlock);

    void setParams (const ReverbParams& newParams) noexcept;
    [[nodiscard]] const ReverbParams& getParams() const noexcept { return params; }

    // In place, any length (walked in sub-blocks of at most maxBlock).
    void process (float* left, float* right, std::uint64_t numSamples) noexcept;

    // Empties lines, filters and envelope and snaps every setting; reports silence at once.
    void clear() noexcept;

    [[nodiscard]] bool isSilent() const noexcept;
    [[nodiscard]] double tailSeconds() const noexcept;

    // The decay after making up for the damping loss, in seconds.
    [[nodiscard]] float effectiveDecaySeconds() const noexcept { return effectiveDecay; }
    // Whether the drift stage processed the last sub-block.
    [[nodiscard]] bool driftStageRan() const noexcept { return driftRan; }
    // Current scale of the tank line lengths.
    [[nodiscard]] float tankScaleNow() const noexcept { return tankScale.value(); }

    // Tests: every line read and written sample by sample, without the runs below.
    void setReferenceLoop (bool on) noexcept { referenceLoop = on; }

private:
    struct DecayInputs
    {
        float tankScale = 0.0f, highSeconds = 0.0f, lowSeconds = 0.0f, loopGain = 0.0f;
        bool computed = false;
    };

    void allocateLines();
    void applyParams (std::uint32_t numSamples, bool snap) noexcept;
    void setTargets (const ReverbMode& row, bool snap) noexcept;
    void updateDamping() noexcept;
    void updateDecayGains (const ReverbMode& row) noexcept;
    [[nodiscard]] float tankScaleTarget (const ReverbMode& row) const noexcept;
    [[nodiscard]] float diffuserScaleTarget (const ReverbMode& row) const noexcept;
    [[nodiscard]] float onePole (float frequencyHz) const noexcept;
    static constexpr std::uint32_t kRun = 64;
    struct Run
    {
        float drive[kRun], direct[kRun], diffuserScale[kRun], tankScale[kRun], tankIn[kRun], earlyLevel[kRun];
        float early[2][kRun];
        float delays[kRun], reads[kRun], writes[kRun];
        float tankDelays[kTankLines][kRun];
        float tankReads[kRun][kTankLines];
        float tankWrites[kTankLines][kRun];
    };

    void renderTank (const float* left, const float* right, std::uint32_t n) noexcept;
    void renderTankSamples (const float* left, const float* right, std::uint32_t n, float& peakInput) noexcept;
    // Up to kRun samples: each line over the run in turn (a diffuser's or the tank's reads ahead of
    // its writes where its delays are longer than the run), the tank's arithmetic sample by sample.
    void renderTankRun (const float* left, const float* right, std::uint32_t n, std::uint32_t offset,
                        float& peakInput) noexcept;
    void runDiffusers (std::uint32_t n) noexcept;
    void runTankLines (std::uint32_t n, std::uint32_t offset) noexcept;
    void stepTank (const float* y, float driveNow, float tankIn, float* v, std::size_t stride, float (&late)[2]) noexcept;
    void stepTankAvx2 (const float* y, float driveNow, float tankIn, float* v, std::size_t stride, float (&late)[2]) noexcept;
    void stepTankLines (const float* y, float driveNow, float tankIn, float* v, std::size_t stride, float (&late)[2]) noexcept;
    void writeWet (std::size_t i, const float (&late)[2], const float (&early)[2], float earlyLevel) noexcept;
    void runDrift (std::uint32_t n) noexcept;
    void writeOutput (float* left, float* right, std::uint32_t n) noexcept;

    ReverbParams params;

    ReverbLine predelayLine, tapLine;
    std::array<ReverbLine, kDiffusers> diffusers;
    std::array<ReverbLine, kTankLines> tankLines;
    std::size_t predelayCapacity = 0, tapCapacity = 0, diffuserCapacity = 0, tankCapacity = 0;

    std::array<float, kTankLines> dampState1 {}, dampState2 {}; // transposed direct form II
    std::array<float, kTankLines> lowState {};
    float toneCoefficient = 0.0f;
    std::array<float, 2> toneState {};
    float highpassCoefficient = 0.0f;
    std::array<float, 2> highpassState {};

    std::array<float, kTankLines> tankLength {}, tankSign {}, decayHigh {}, decayLow {};
    std::array<float, kDiffusers> diffuserLength {};

    LinearRamp tankScale, diffuserScale, predelaySamples, tapSamples, earlyGain, lateGain, outputGain,
        drive, toneHz, mix;

    ReverbDriftStage stage;
    std::vector<float> wetLeft, wetRight;
    Run run;

    double sampleRate = 48000.0;
    std::uint64_t maxBlock = 0;
    float samplesPerMs = 48.0f;

    float lastToneHz = -1.0f, lastDampHz = -1.0f;
    float b0 = 1.0f, b1 = 0.0f, b2 = 0.0f, a1 = 0.0f, a2 = 0.0f;
    float loss1k = 0.0f, effectiveDecay = 3.0f, lowpass700Coefficient = 0.0f, warp1k = 0.0f;
    DecayInputs decayInputs;

    float envelope = 0.0f, envelopeDecay = 0.0f;
    std::uint64_t quietSamples = 0, silenceHold = 1;
    int driftHold = 0;
    bool driftRan = false;
    bool referenceLoop = false;
    bool prepared = false;
};
} // namespace tarvelo::dsp
