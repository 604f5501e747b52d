#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// The ten built-in morphing wavetables: five frames between two harmonic recipes, each frame at
// ten band-limited levels (level L keeps harmonics 1 .. 512 >> L), as 16-bit samples with one
// guard sample per cycle. Built once per process and read-only afterwards, so any thread may read.
namespace tarvelo::dsp
{
class WavetableBank
{
public:
    static constexpr int kNumTables = 10;
    static constexpr int kNumFrames = 5;
    static constexpr int kNumLevels = 10;
    static constexpr int kCycleLength = 2048;
    static constexpr int kLevelStride = kCycleLength + 1;
    static constexpr int kMaxHarmonics = 512;
    static constexpr double kSampleScale = static_cast<double> (3.0518509447574615e-05f); // 1/32767 as a float
    static constexpr std::size_t kNumSamples =
        static_cast<std::size_t> (kNumTables) * kNumFrames * kNumLevels * kLevelStride;

    // Additive synthesis of all tables; takes a noticeable fraction of a second. [message]
    [[nodiscard]] static std::shared_ptr<const WavetableBank> build();

    // Amplitude of harmonic k >= 1 in recipe 0..16.
    [[nodiscard]] static double harmonicAmplitude (int recipe, int harmonic) noexcept;

    // Linear read of one cycle, phase wrapped to [0, 1); out-of-range indices read the nearest
    // table (above 9: table 0), frame or level. [any]
    [[nodiscard]] float readSample (int table, int frame, int level, double phase) const noexcept;

    // Where a phase in [0, 1) falls in a cycle: the lower sample and the weight of the next.
    struct CyclePoint
    {
        int index;
        double fraction;
    };

    [[nodiscard]] static CyclePoint cyclePoint (double phase) noexcept
    {
        const auto x = static_cast<double> (kCycleLength) * phase;
        const auto i = std::min (static_cast<int> (x), kCycleLength - 1);
        return { i, x - i };
    }

    // Linear read of one level's samples, scaled to -1..1.
    [[nodiscard]] static float readCycle (const std::int16_t* s, CyclePoint p) noexcept
    {
        const auto a = static_cast<double> (s[p.index]);
        const auto b = static_cast<double> (s[p.index + 1]);
        return static_cast<float> ((a + (b - a) * p.fraction) * kSampleScale);
    }

    // The 2049 samples of one level.
    [[nodiscard]] const std::int16_t* level (int table, int frame, int level) const noexcept;

    [[nodiscard]] static std::size_t indexOf (int table, int frame, int level) noexcept
    {
        return static_cast<std::size_t> ((table * kNumFrames + frame) * kNumLevels + level) * kLevelStride;
    }

private:
    WavetableBank();
    void buildFrame (int table, int frame, const std::vector<double>& sineTable);

    std::vector<std::int16_t> samples;
};

// The process-wide bank, built on the first call (thread-safe one-time initialisation) and kept
// until the module unloads. Call it first on the message thread, before audio can need it. [any]
[[nodiscard]] std::shared_ptr<const WavetableBank> builtInWavetableBank();
} // namespace tarvelo::dsp
