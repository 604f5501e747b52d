/*
 * Packs the settings into one word, unpacks them, and converts a rate index to a step length.
 */
#include "engine/notes/ArpSettings.h"

#include <algorithm>

namespace tarvelo::dsp
{
ArpSettings ArpSettings::decode (std::uint32_t word) noexcept
{
    ArpSettings settings;
    settings.enabled = (word & 1u) != 0;
    settings.latch = (word & 2u) != 0;
    // The mode is split over two places in the word, so its top bit is joined here. The default
    // word 0xA0 decodes to mode 0, rate 2 and octaves 1 + 1 = 2.
    const int mode = static_cast<int> (((word >> 2) & 3u) | (((word >> 9) & 1u) << 2));
    settings.mode = std::min (mode, kNumModes - 1);
    settings.rate = static_cast<int> ((word >> 4) & 7u);
    settings.octaves = static_cast<int> ((word >> 7) & 3u) + 1;
    return settings;
}

std::uint32_t ArpSettings::encode() const noexcept
{
    const auto m = static_cast<std::uint32_t> (std::clamp (mode, 0, kNumModes - 1));
    const auto r = static_cast<std::uint32_t> (std::clamp (rate, 0, kNumRates - 1));
    const auto o = static_cast<std::uint32_t> (std::clamp (octaves, 1, kMaxOctaves) - 1);
    return (enabled ? 1u : 0u) | (latch ? 2u : 0u) | ((m & 3u) << 2) | (r << 4) | (o << 7) | ((m >> 2) << 9);
}

double ArpSettings::stepLengthQuarterNotes (int rateIndex) noexcept
{
    const int r = std::clamp (rateIndex, 0, kNumRates - 1);
    // Rate 5 is a triplet: 2/3 divided by 1 << 1 gives 1/3 of a quarter note.
    const double base = r > 3 ? 2.0 / 3.0 : 1.0;
    return base / static_cast<double> (1 << (r % 4));
}
} // namespace tarvelo::dsp
