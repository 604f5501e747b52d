/*
 * Unpacks the arpeggiator word into the display state by position, so the initialiser must follow
 * the struct's field order; swapped integers would still compile.
 */
#include "editor/artboard/ArpeggiatorDisplayState.h"

#include "engine/notes/ArpSettings.h"

namespace tarvelo::ui
{
ArpeggiatorDisplayState decodeArpeggiatorState (std::uint32_t word, bool oneNoteOn, float syncValue, float rateHz) noexcept
{
    const auto settings = dsp::ArpSettings::decode (word);
    return { settings.enabled, settings.latch, oneNoteOn, settings.mode, settings.rate, settings.octaves,
             syncValue >= 0.5f, rateHz };
}
} // namespace tarvelo::ui
