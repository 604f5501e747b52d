#pragma once

#include <cstdint>

// What the main page's arpeggiator panel shows, read from the processor's packed arpeggiator
// word and the arp.sync and arp.rateHz values. [message]
namespace tarvelo::ui
{
struct ArpeggiatorDisplayState
{
    bool enabled = false;
    bool latch = false;
    bool oneNoteOn = false; // locks the panel
    std::int32_t mode = 0;      // 0 up, 1 down, 2 up/down, 3 random, 4 as played
    std::int32_t rateIndex = 2; // tempo-synced division 0..7
    std::int32_t octaves = 2;   // 1..4
    bool sync = true;
    float rateHz = 8.0f;

    bool operator== (const ArpeggiatorDisplayState& other) const noexcept
    {
        return enabled == other.enabled && latch == other.latch && oneNoteOn == other.oneNoteOn && mode == other.mode
               && rateIndex == other.rateIndex && octaves == other.octaves && sync == other.sync && rateHz == other.rateHz;
    }
};

// syncValue and rateHz are the raw parameter values; sync is on from 0.5.
[[nodiscard]] ArpeggiatorDisplayState decodeArpeggiatorState (std::uint32_t word, bool oneNoteOn, float syncValue,
                                                              float rateHz) noexcept;
} // namespace tarvelo::ui
