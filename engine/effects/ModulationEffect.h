#pragma once

#include "engine/effects/ModulationChannel.h"
#include "engine/effects/ModulationSettings.h"
#include "engine/effects/ModulationTickRamp.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// The modulation effect of an effects chain: "FLUX", a stereo modulated delay with a filtered,
// soft-clipped loop (flanger or chorus range), or "PHASER", six swept all-passes per channel; one
// LFO (optionally locked to the host beat), a 10 ms type crossfade, control every 16 samples.
// Chain's audio thread; prepare while the chain is not processing.
namespace tarvelo::dsp
{
class ModulationEffect
{
public:
    ModulationEffect() = default;

    // Accepts 8000..768000 Hz and a block of at least 1; false leaves the effect unprepared.
    bool prepare (double sampleRate, std::size_t maxBlock);
    void reset() noexcept;

    void setSettings (const ModulationSettings& newSettings) noexcept;
    [[nodiscard]] const ModulationSettings& getSettings() const noexcept { return settings; }

    // Ignored unless finite and above 0.
    void setHostTempo (double bpm) noexcept;
    // The host's tempo (0 when unknown), beat position and play state, once per block.
    void setTransport (double bpm, double ppqPosition, bool playing) noexcept;

    // In place, any length.
    void process (float* left, float* right, std::size_t n) noexcept;

    [[nodiscard]] bool isTailFinished() const noexcept;
    [[nodiscard]] double tailLengthSeconds() const noexcept { return tailSeconds; }

    // Observers: completed LFO cycles plus the phase, the left flux delay in seconds, the flux
    // loop gain, and the type crossfade (0 FLUX .. 1 PHASER).
    [[nodiscard]] double lfoCycles() const noexcept { return static_cast<double> (lfoCycle) + lfoPhase; }
    [[nodiscard]] double currentFluxDelaySeconds() const noexcept { return fluxDelaySeconds; }
    [[nodiscard]] float fluxLoopCoefficient() const noexcept { return fluxFeedbackCoeff; }
    [[nodiscard]] float typeMorph() const noexcept { return morph.current; }

private:
    struct Smoothed
    {
        float value = 0.0f;
        float target = 0.0f;
    };
    struct FluxGains
    {
        float feedback, drive, compensation;
    };

    void controlTick() noexcept;
    void smoothSettings() noexcept;
    void advanceLfo() noexcept;
    [[nodiscard]] bool lockToHostBeat (double increment) noexcept;
    void updateMorph() noexcept;
    void fluxControl (bool snap) noexcept;
    void phaserControl (bool snap) noexcept;
    void updateTail() noexcept;
    void clearFluxSection() noexcept;
    void clearPhaserSection() noexcept;
    void render (float* left, float* right, std::size_t n) noexcept;
    [[nodiscard]] float nextNoise() noexcept;
    [[nodiscard]] double effectiveRateHz() const noexcept;
    [[nodiscard]] double beats() const noexcept;
    [[nodiscard]] FluxGains fluxGains() const noexcept;
    void setSmoothingTargets() noexcept;

    double sampleRate = 48000.0;
    std::size_t maxBlock = 0;
    bool prepared = false;

    std::vector<float> fluxBuffer;
    std::size_t fluxLength = 0, fluxWritePos = 0, averageCapacity = 0;
    float maxDelaySamples = 0.0f;

    ModulationSettings settings;

    Smoothed rateHz, depthAmount, feedbackAmount, mixAmount, timeAmount, driveAmount, logBase, logSpan;
    float smoothCoeff = 1.0f;

    std::size_t tickPos = 0;
    bool firstTick = true;

    double lfoPhase = 0.0;
    std::uint64_t lfoCycle = 0;

    double hostBpm = 0.0, ppqPosition = 0.0;
    bool hasHostTempo = false, playing = false, ppqPending = false, phaseLocked = false;
    std::uint64_t samplesSincePpq = 0;

    TickRamp dryGain, wetGain, phaserFeedback, fluxFeedback, driveGain, compensation, morph;

    float fluxFeedbackCoeff = 0.0f, morphTarget = 0.0f, morphStep = 0.0f;
    bool fluxActive = true, phaserActive = false, fluxCleared = false, phaserCleared = true, noiseOn = false;
    std::uint32_t noiseState = 0x2545F491u;

    double fluxDelaySeconds = 0.0, tailSeconds = 0.1;

    double phaserCentreHz = 0.0, phaserHalfSpan = 0.0;
    std::array<double, ModulationChannel::kStages> stageSpread {};
    float dcCoeff30 = 0.0f, dcCoeff20 = 0.0f;
    float flangeBase = 0.0f, flangeSpan = 0.0f, chorusBase = 0.0f, chorusSpan = 0.0f;

    std::array<ModulationChannel, 2> channels;

    std::uint64_t silentCount = 0, tailSamples = 1, silentLimit = 1;
};
} // namespace tarvelo::dsp
