#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <optional>

class TarveloAudioProcessor;

namespace tarvelo::ui
{
struct ControlEnvironment;

// The bits of the packed arpeggiator word one page field writes: clear, then set.
struct ArpeggiatorBits
{
    std::uint32_t clear = 0;
    std::uint32_t set = 0;
};

// The change "enabled", "latch", "mode" (0..4), "rate" (0..7) or "octaves" (1..4) makes; none for
// a value out of its range or any other field.
[[nodiscard]] std::optional<ArpeggiatorBits> arpeggiatorFieldBits (const juce::String& field, int value) noexcept;

// A page's arpeggiator field as one undo step of the processor. While One Note is on only
// "enabled" acts, and a non-zero "enabled" switches One Note off first; "sync" is one gesture on
// arp.sync through the environment's model. Each word change is a compare-and-swap. [message]
void changeArpeggiatorField (TarveloAudioProcessor& processor, const ControlEnvironment& environment,
                             const juce::String& field, int value);

// The dragged rate in Hz set on arp.rateHz through the environment's model; ignored while One Note
// is on. True when it was set. [message]
bool changeArpeggiatorRate (TarveloAudioProcessor& processor, const ControlEnvironment& environment, float hz);
// Begins or ends the rate's gesture on arp.rateHz. [message]
void arpeggiatorRateGesture (const ControlEnvironment& environment, bool begin);
} // namespace tarvelo::ui
