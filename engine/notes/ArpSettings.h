#pragma once

#include <array>
#include <cstdint>

// The arpeggiator's settings and their packed 32-bit word: bit 0 enabled, bit 1 latch,
// bits 2-3 mode bits 0-1, bits 4-6 rate, bits 7-8 octaves - 1, bit 9 mode bit 2.
namespace tarvelo::dsp
{
struct ArpSettings
{
    static constexpr std::uint32_t kDefaultWord = 0xA0;
    static constexpr std::uint32_t kSettingsBits = 0x3FF; // the bits encode writes
    static constexpr std::uint32_t kEnabledBit = 0x1;
    static constexpr int kNumModes = 5;
    static constexpr int kAsPlayedMode = 4;
    static constexpr int kNumRates = 8;
    static constexpr int kMaxOctaves = 4;

    bool enabled = false;
    bool latch = false;
    int mode = 0;    // 0..4, see kModeLabels
    int rate = 2;    // 0..7, see stepLengthQuarterNotes
    int octaves = 2; // 1..4

    // Mode values beyond 4 that the word can hold read as the last mode.
    [[nodiscard]] static ArpSettings decode (std::uint32_t word) noexcept;
    // Fields out of range are clamped.
    [[nodiscard]] std::uint32_t encode() const noexcept;

    // Step length of a tempo-synced rate index 0..7: 1, 1/2, 1/4, 1/8 quarter notes, then the
    // same four as triplets.
    [[nodiscard]] static double stepLengthQuarterNotes (int rateIndex) noexcept;

    bool operator== (const ArpSettings& o) const noexcept
    {
        return enabled == o.enabled && latch == o.latch && mode == o.mode && rate == o.rate && octaves == o.octaves;
    }

    static constexpr std::array<const char*, kNumModes> kModeLabels { "UP", "DOWN", "UP / DOWN", "RANDOM", "AS PLAYED" };
};
} // namespace tarvelo::dsp
