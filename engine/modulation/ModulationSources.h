#pragma once

#include <array>
#include <cstdint>

// The source values of the modulation for one voice or for the global evaluation, indexed by
// source id (0 NONE .. 18 FILTER ENV 3), each 0..1, followed by the targets of the smoothed
// sources, the smoothing coefficients and the note that the voice plays. Nine exist: one per
// voice and one global. Plain data of 36 32-bit words; written on the audio thread only.
namespace tarvelo::dsp
{
struct ModulationSources
{
    enum Index : std::size_t
    {
        kNone = 0,
        kLfo1 = 1,
        kLfo2 = 2,
        kAmp = 3,
        kFilterEnv1 = 4,
        kEnv1 = 5,
        kVelocity = 6,
        kKeyTrack = 7,
        kModWheel = 8,
        kAftertouch = 9,
        kRandom = 10,
        kMacro1 = 11, // .. kMacro1 + 3
        kFilterEnv2 = 15,
        kEnv2 = 16,
        kLfo3 = 17,
        kFilterEnv3 = 18,
        kNumSources = 19,
        kMacroTarget1 = 19, // .. kMacroTarget1 + 3
        kModWheelTarget = 23,
        kAftertouchTarget = 24,
        kNumValues = 25
    };

    static constexpr int kDefaultCentre = 60;

    std::array<float, kNumValues> values {};
    std::array<float, 3> smoothingCoefficients {};
    double sampleRate = 0.0;
    std::int32_t keyTrackCentre = kDefaultCentre;
    std::int32_t note = kDefaultCentre;
    std::uint64_t randomValue = 0;
    bool prepared = false;

    ModulationSources() noexcept { resetValues(); }

    // 0..2 for the sources LFO 1..3, -1 for every other source.
    static constexpr int lfoOfSource (int source) noexcept
    {
        return source == kLfo1 ? 0 : source == kLfo2 ? 1 : source == kLfo3 ? 2 : -1;
    }

    // clamp (1 - exp (-1 / (seconds x rate)), 0, 1); 1 when either is not above 0.
    static float smoothingCoefficient (double seconds, double rate) noexcept;

    // Only for a finite rate 8000..768000 Hz: stores it, sets the coefficients, resets the values.
    bool prepare (double rate) noexcept;
    // 0 everywhere, 0.5 for the centred sources (the LFOs, KEYTRACK, RANDOM).
    void resetValues() noexcept;
    // Note clamped 0..127; KEYTRACK from the stored centre; RANDOM from the top 24 bits of a
    // SplitMix64 step of the voice's random value.
    void setNote (int newNote, std::uint64_t random) noexcept;
    // Centre 0..127; recomputes KEYTRACK.
    void setKeyTrackCentre (int centre) noexcept;

    [[nodiscard]] float operator[] (std::size_t index) const noexcept { return values[index]; }
    float& operator[] (std::size_t index) noexcept { return values[index]; }
};

static_assert (sizeof (ModulationSources) == 36 * 4, "ModulationSources is a record of 36 words");
} // namespace tarvelo::dsp
