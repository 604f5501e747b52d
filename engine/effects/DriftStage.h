#pragma once

#include "engine/effects/DriftColorFilter.h"
#include "engine/effects/DriftDelayLine.h"
#include "engine/effects/DriftLfoBank.h"
#include "engine/effects/LinearRamp.h"

#include <atomic>
#include <cstddef>
#include <cstdint>

// Tape-style pitch drift and ageing colour for a stereo signal: a short delay line read
// at a position moved by wow and flutter LFOs, then a darkening low-pass with soft
// saturation and a dry/wet mix. A building block owned by the delay, reverb and lo-fi
// effects; with drift 0 and colour 0 it passes its input bit for bit.
namespace tarvelo::dsp
{
struct DriftSettings
{
    float drift = 0.0f;   // percent 0..100; 0 switches the pitch modulation off
    float rate = 80.0f;   // percent 15..100; also scales the depth (slower is deeper)
    float mix = 100.0f;   // percent 0..100, wet share
    float spread = 0.0f;  // percent 0..100, right-channel LFO phase offset
    float color = 0.0f;   // percent 0..100; 0 switches the colour stage off
};

class DriftStage
{
public:
    static constexpr std::uint64_t kDefaultSeed = 65521;

    DriftStage() = default;

    // Clamps every field (non-finite: its default); the ramps take the values up at the
    // start of the next process call. [audio] or while not processing.
    void setSettings (const DriftSettings& newSettings) noexcept;
    [[nodiscard]] const DriftSettings& getSettings() const noexcept { return settings; }

    // Stores the seed and requests a reset. While not processing.
    void setSeed (std::uint64_t newSeed) noexcept;
    // The next process call returns the stage to its freshly prepared state. [any]
    void requestReset() noexcept { resetCounter.fetch_add (1, std::memory_order_acq_rel); }
    // Carries out a requested reset now rather than at the start of the next process call (which
    // then finds none). [audio]
    void takeResetRequest() noexcept;

    // Selects the lo-fi rate curve of the LFOs. While not processing, before prepare.
    void setLofiRateCurve (bool useLofiCurve) noexcept { lfo.setLofiRateCurve (useLofiCurve); }

    // Sample rate 1000..768000 Hz and maxBlock above 0; false leaves the stage unprepared.
    bool prepare (double newSampleRate, std::size_t newMaxBlock);
    void release() noexcept;

    // In place, any n. [audio]
    void process (float* left, float* right, std::size_t n) noexcept;
    // Calls of at least this many samples pass through unchanged while the stage is settled.
    static constexpr std::size_t kMinPassSamples = 16;
    // A process call of kMinPassSamples or more now would take the settled pass-through: no
    // reset pending, every ramp at rest on its target, drift and colour at 0, the far read shut.
    // Finite samples then pass unchanged. [audio]
    [[nodiscard]] bool passesSettled() const noexcept;
    // Tests: every block sample by sample, without the settled pass-through below.
    void setReferenceLoop (bool on) noexcept { referenceLoop = on; }

    [[nodiscard]] bool isPrepared() const noexcept { return prepared; }
    [[nodiscard]] double getSampleRate() const noexcept { return sampleRate; }
    [[nodiscard]] std::size_t getMaxBlock() const noexcept { return maxBlock; }

private:
    template <typename Stage, typename Fn>
    static void forEachRamp (Stage& stage, Fn&& fn) noexcept; // each ramp with its target from the settings
    void snapRamps() noexcept;
    void retargetRamps() noexcept;
    void resetState() noexcept;
    float readChannel (int channel, const DriftLfoBank::ChannelDelay& d) const noexcept;
    // Every ramp still, and drift, activity and colour at 0.
    [[nodiscard]] bool restsAtZero() const noexcept;
    // With drift and colour settled at 0 the block passes unchanged and only the LFO phases,
    // the ring and the colour filter move on; false (nothing done) otherwise. Shorter calls
    // stay with the sample loop, where the checks cost more.
    bool passSettled (float* left, float* right, std::size_t n) noexcept;

    DriftSettings settings;
    std::uint64_t seed = kDefaultSeed;
    std::atomic<std::uint64_t> resetCounter { 0 };
    std::uint64_t seenResetCounter = 0;
    LinearRamp driftRamp, activeRamp, rateRamp, mixRamp, spreadRamp, colorRamp;
    DriftLfoBank lfo;
    DriftDelayLine line;
    DriftColorFilter color;
    double sampleRate = 0.0;
    std::size_t maxBlock = 0;
    bool prepared = false;
    bool referenceLoop = false;
};
} // namespace tarvelo::dsp
