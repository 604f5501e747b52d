#pragma once

#include <atomic>
#include <cstdint>

// Peak limiter at the end of the output: instant attack, 75 ms release, no look-ahead, ceiling
// 0.979. Non-finite samples are left alone (the safety scan mutes them). Processing runs on the
// audio thread; the statistics may be read from any thread.
namespace tarvelo::dsp
{
class OutputLimiter
{
public:
    static constexpr float kCeiling = 0.979f;
    static constexpr double kReleaseSeconds = 0.075;

    // False for a non-finite or non-positive rate (the limiter then counts as failed).
    bool prepare (double sampleRate) noexcept;

    // Gain back to 1 and the statistics cleared.
    void reset() noexcept;

    void process (float* left, float* right, std::uint64_t numSamples) noexcept;
    // Tests: every sample through the sample loop, without the unity-gain stretches.
    void setReferenceLoop (bool on) noexcept { referenceLoop = on; }

    [[nodiscard]] double getGain() const noexcept { return gain; }

    // [any] Largest input peak, lowest gain and count of limited samples since the last reset.
    [[nodiscard]] float getInputPeak() const noexcept { return inputPeak.load (std::memory_order_relaxed); }
    [[nodiscard]] float getLowestGain() const noexcept { return lowestGain.load (std::memory_order_relaxed); }
    [[nodiscard]] std::uint64_t getLimitedSamples() const noexcept { return limitedSamples.load (std::memory_order_relaxed); }

private:
    struct BlockStats
    {
        float peak = 0.0f;
        double lowest = 1.0;
        std::uint64_t limited = 0;
    };
    void limitSample (float& left, float& right, BlockStats& stats) noexcept;
    void publish (float blockPeak, float blockLowest, std::uint64_t blockLimited) noexcept;

    double gain = 1.0;
    double release = 0.9997;
    bool referenceLoop = false;
    std::atomic<float> inputPeak { 0.0f };
    std::atomic<float> lowestGain { 1.0f };
    std::atomic<std::uint64_t> limitedSamples { 0 };
};
} // namespace tarvelo::dsp
