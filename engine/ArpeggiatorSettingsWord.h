#pragma once

#include <cstdint>

// The arpeggiator's settings as the one 32-bit word the message thread hands to the audio
// thread: bit 0 enabled, bit 1 latch, bits 2-3 mode bits 0-1, bits 4-6 rate, bits 7-8
// octaves - 1, bit 9 mode bit 2.
namespace tarvelo::dsp
{
struct ArpeggiatorSettings
{
    bool enabled = false;
    bool latch = false;
    int mode = 0;    // 0..4
    int rate = 2;    // 0..7
    int octaves = 2; // 1..4

    bool operator== (const ArpeggiatorSettings& o) const noexcept
    {
        return enabled == o.enabled && latch == o.latch && mode == o.mode && rate == o.rate && octaves == o.octaves;
    }
};

constexpr std::uint32_t kDefaultArpeggiatorWord = 0xA0;

// Fields are taken as given (callers validate); each is masked to its bits.
constexpr std::uint32_t packArpeggiatorSettings (const ArpeggiatorSettings& s) noexcept
{
    const auto mode = std::uint32_t (s.mode);
    return (s.enabled ? 1u : 0u) | (s.latch ? 2u : 0u) | ((mode & 3u) << 2) | ((std::uint32_t (s.rate) & 7u) << 4)
         | ((std::uint32_t (s.octaves - 1) & 3u) << 7) | (((mode >> 2) & 1u) << 9);
}

constexpr ArpeggiatorSettings unpackArpeggiatorSettings (std::uint32_t word) noexcept
{
    ArpeggiatorSettings s;
    s.enabled = (word & 1u) != 0;
    s.latch = (word & 2u) != 0;
    s.mode = int (((word >> 2) & 3u) | (((word >> 9) & 1u) << 2));
    s.rate = int ((word >> 4) & 7u);
    s.octaves = int ((word >> 7) & 3u) + 1;
    return s;
}

static_assert (packArpeggiatorSettings (ArpeggiatorSettings {}) == kDefaultArpeggiatorWord);
} // namespace tarvelo::dsp
