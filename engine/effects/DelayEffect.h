#pragma once

#include "engine/effects/DelayTiming.h"
#include "engine/effects/DriftStage.h"
#include "engine/effects/LinearRamp.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

// The stereo echo of an effects chain: one feedback line per channel read with a
// sixth-order Lagrange tap, time changes crossfaded between two read positions, and the
// wet pair passed through a drift stage inside the loop. It switches itself: when off it
// stops feeding the lines and lets the echoes ring out, then drops them in constant time.
// Audio thread only, except requestClear.
namespace tarvelo::dsp
{
struct DelayParams
{
    float timeMs = 375.0f;         // 20..2000
    float feedbackPercent = 35.0f; // 0..90
    float mixPercent = 20.0f;      // 0..100
    bool active = true;
    float driftPercent = 0.0f;     // 0..100
    float ratePercent = 60.0f;     // 15..100
    float colorPercent = 0.0f;     // 0..100
};

class DelayEffect
{
public:
    static constexpr std::uint64_t kStageSeed = 0xFFF1;
    // The longest run of samples processed together.
    static constexpr std::size_t kRunSamples = 64;

    DelayEffect();

    // Sample rate 1000..768000 Hz, maxBlock above 0; allocates two seconds of line.
    bool prepare (double sampleRate, std::size_t maxBlock);
    // Clamps every value (non-finite: its default, and the delay faults at its next block).
    void setParams (const DelayParams& newParams) noexcept;
    // In place. [audio]
    void process (float* left, float* right, std::size_t numSamples) noexcept;
    // Drops the lines (memory kept) and leaves the delay unprepared.
    void release() noexcept;
    // The lines are emptied at the start of the next process call. [any]
    void requestClear() noexcept { clearRequests.fetch_add (1, std::memory_order_acq_rel); }

    // The chain's adapter. The host tempo is forgotten at every prepare, reset and release.
    // A finite bpm above 0 is stored; other values are ignored.
    void setHostTempo (double bpm) noexcept;
    // Forgets the tempo and requests a clear. [audio]
    void reset() noexcept;
    bool prepareToPlay (double sampleRate, std::size_t maxBlock);
    void processBlock (float* left, float* right, std::size_t numSamples) noexcept { process (left, right, numSamples); }
    void releaseResources() noexcept;
    // Sanitises the chain's slice, applies tempo sync and hands the result to setParams.
    void applyChainSettings (const DelayChainSettings& s) noexcept;
    // The worst-case echo tail, the same for every setting.
    [[nodiscard]] static double tailLengthSeconds() noexcept;

    // Tests: every sample through the sample loop, without the runs below.
    void setReferenceLoop (bool on) noexcept { referenceLoop = on; }

    [[nodiscard]] const DelayParams& getParams() const noexcept { return params; }
    [[nodiscard]] bool isPrepared() const noexcept { return prepared; }
    [[nodiscard]] bool isHostTempoKnown() const noexcept { return hasHostTempo; }
    [[nodiscard]] double hostTempoBpm() const noexcept { return hostBpm; }

private:
    struct Reads
    {
        double fromDelay, toDelay;
        float mix; // 0..1 share of the to-delay
    };
    // The first of the six slots a read at a delay takes, and the interpolation point.
    struct TapPosition
    {
        std::size_t first;
        double t;
    };
    struct RunScratch;

    void applySettings (bool snap) noexcept;
    void clearLines() noexcept;
    void stepGeneration() noexcept;
    void fault() noexcept;
    void processSample (float& left, float& right) noexcept;
    Reads stepCrossfade() noexcept;
    [[nodiscard]] TapPosition tapPosition (double delaySamples, std::size_t at) const noexcept;
    void updateWeights (double t) noexcept;
    void computeWeights (double t) noexcept;
    // Both lines read at one delay with one set of weights.
    void readTaps (double delaySamples, float& left, float& right) noexcept;
    float tapValue (double sum) noexcept;
    struct OutputMix
    {
        bool dryOnly;
        float dry, wet; // gains of the dry and wet signals otherwise
    };
    [[nodiscard]] static float lineSample (float v) noexcept; // a line's sample, tiny values flushed
    void writeLines (float left, float right) noexcept;
    void writeLineRun (const float* left, const float* right, std::size_t n) noexcept;
    void updateMixGains (float mix, float on) noexcept;
    [[nodiscard]] OutputMix outputMix (float mixPct, float on) noexcept;
    [[nodiscard]] static float mixed (float in, float wet, const OutputMix& mix) noexcept;
    // While switched off: the silent-run count after a sample with this wet pair, and whether
    // a count drops the lines.
    [[nodiscard]] static std::uint64_t nextSilentRun (std::uint64_t run, float wetL, float wetR) noexcept;
    [[nodiscard]] static bool silentRunDone (std::uint64_t run, double longestDelay) noexcept;

    // A run of samples at one settled delay whose reads all lie behind the run's first write,
    // with the drift stage settled: the taps read for the whole run, the stage passed once,
    // then the lines written. Returns the samples done; 0 leaves them to processSample.
    [[nodiscard]] std::size_t runLength (std::size_t available) const noexcept;
    std::size_t processRun (float* left, float* right, std::size_t available) noexcept;
    std::size_t readRun (RunScratch& s, std::size_t n) noexcept;
    std::size_t wetRun (RunScratch& s, std::size_t n) noexcept;
    [[nodiscard]] double targetDelaySamples() const noexcept;
    void forgetTempo() noexcept;

    DelayParams params;
    std::vector<float> lineLeft, lineRight;
    std::vector<std::uint64_t> tags;
    LinearRamp feedbackRamp, mixRamp, activeRamp;
    DriftStage stage;
    std::atomic<std::uint64_t> clearRequests { 0 };
    std::atomic<std::uint64_t> badSettings { 0 };
    std::uint64_t clearSeen = 0, badSeen = 0;
    std::uint64_t generation = 1;
    std::size_t writtenInGeneration = 0; // up to the line length: then every slot holds this generation
    std::size_t writePos = 0;
    std::uint64_t silentRun = 0;
    std::size_t lineLength = 0, maxBlock = 0;
    std::uint32_t crossfadeLength = 1, crossfadeRemaining = 0;
    double currentDelay = 0.0, fromDelay = 0.0, toDelay = 0.0, pendingDelay = 0.0;
    double sampleRate = 0.0;
    bool hasPending = false, flushed = false, faulted = false, prepared = false;

    double hostBpm = 0.0;
    bool hasHostTempo = false;
    bool referenceLoop = false;

    // Worked out again only when their inputs change.
    double weightsAt = -1.0;
    double weights[6] {};
    float gainsMix = -1.0f, gainsOn = -1.0f;
    float wetGain = 0.0f, dryGain = 1.0f;
};
} // namespace tarvelo::dsp
