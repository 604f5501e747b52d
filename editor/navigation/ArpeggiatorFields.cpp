/*
 * Turns named page fields into edits of the packed arpeggiator word or of the arp.sync and
 * arp.rateHz parameters. arpeggiatorFieldBits only computes a clear mask and a set mask;
 * changeArpeggiatorField hands them to the processor inside its edit bracket. The rate in Hz takes
 * a separate path through the environment's model, where arpeggiatorRateGesture opens and closes
 * the gesture around the values changeArpeggiatorRate sets.
 */
#include "editor/navigation/ArpeggiatorFields.h"

#include "editor/controls/ControlEnvironment.h"
#include "engine/notes/ArpSettings.h"
#include "parameters/ParameterLookup.h"
#include "processor/TarveloAudioProcessor.h"

#include <array>
#include <climits>
#include <cmath>
#include <string_view>

namespace tarvelo::ui
{
namespace
{
constexpr const char* kEnabledField = "enabled";
constexpr const char* kSyncField = "sync";

// A field stored as (value - offset) << shift within mask, for values low..high.
struct WordField
{
    const char* name;
    std::uint32_t mask;
    int shift;
    int low, high, offset;
};

// "mode" is not here: its third bit lies apart (bit 9).
constexpr std::array<WordField, 4> kWordFields { {
    { "enabled", dsp::ArpSettings::kEnabledBit, 0, INT_MIN, INT_MAX, 0 }, // non-zero: on
    { "latch", 0x2u, 1, INT_MIN, INT_MAX, 0 },
    { "rate", 0x70u, 4, 0, 7, 0 },
    { "octaves", 0x180u, 7, 1, 4, 1 },
} };

constexpr std::uint32_t kModeLowBits = 0xCu; // bits 2-3: mode & 3
constexpr int kModeLowShift = 2;
constexpr std::uint32_t kModeHighBit = 0x200u; // bit 9: mode >> 2
constexpr int kModeHighShift = 9;
constexpr int kLastMode = 4;

// INT_MIN as the low bound doubles as the marker for an on/off field, so a ranged row must not use
// it.
bool isSwitch (const WordField& field) { return field.low == INT_MIN; }

preview::Control controlOf (std::string_view id) { return static_cast<preview::Control> (state::parameterIndexOf (id)); }
} // namespace

std::optional<ArpeggiatorBits> arpeggiatorFieldBits (const juce::String& field, int value) noexcept
{
    if (field == "mode")
    {
        if (value < 0 || value > kLastMode)
            return std::nullopt;
        // Mode 3 sets 0xC and mode 4 sets 0x200. Both clear 0x20C, so no bit of the previous mode
        // survives.
        const auto mode = static_cast<std::uint32_t> (value);
        return ArpeggiatorBits { kModeLowBits | kModeHighBit, ((mode & 3u) << kModeLowShift) | ((mode >> 2) << kModeHighShift) };
    }
    for (const auto& row : kWordFields)
    {
        if (field != row.name)
            continue;
        // Any non-zero value sets the one bit; shifting the value itself could spill into
        // neighbouring fields.
        if (isSwitch (row))
            return ArpeggiatorBits { row.mask, value != 0 ? row.mask : 0u };
        if (value < row.low || value > row.high)
            return std::nullopt;
        // Octaves 3 is stored as 3 - 1 = 2, shifted by 7 to 0x100, after the whole 0x180 has been
        // cleared.
        return ArpeggiatorBits { row.mask, static_cast<std::uint32_t> (value - row.offset) << row.shift };
    }
    return std::nullopt;
}

void changeArpeggiatorField (TarveloAudioProcessor& processor, const ControlEnvironment& environment,
                             const juce::String& field, int value)
{
    JUCE_ASSERT_MESSAGE_THREAD
    auto& oneNote = processor.getOneNote();
    if (oneNote.isEnabled() && field != kEnabledField)
        return;

    // The bracket spans both the One Note switch and the field's own write, so they belong to one
    // edit. A value out of range writes no bits but still reaches the closing call.
    processor.beginOneNoteEdit();
    if (field == kEnabledField && value != 0)
        oneNote.setEnabled (false);
    if (field == kSyncField)
        environment.setNormalisedValue (controlOf ("arp.sync"), value != 0 ? 1.0f : 0.0f);
    else if (const auto bits = arpeggiatorFieldBits (field, value))
        processor.changeArpeggiatorBits (bits->clear, bits->set);
    processor.endOneNoteEdit();
}

bool changeArpeggiatorRate (TarveloAudioProcessor& processor, const ControlEnvironment& environment, float hz)
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (processor.getOneNote().isEnabled() || environment.model == nullptr)
        return false;
    const auto control = controlOf ("arp.rateHz");
    const auto* parameter = environment.findParameter (control);
    // The finite check comes before the conversion because clamping does not remove a NaN. A
    // finite rate beyond the parameter's range ends at 0 or 1.
    if (parameter == nullptr || ! std::isfinite (hz))
        return false;
    environment.model->setValue (control, juce::jlimit (0.0f, 1.0f, parameter->convertTo0to1 (hz)));
    return true;
}

void arpeggiatorRateGesture (const ControlEnvironment& environment, bool begin)
{
    if (environment.model == nullptr)
        return;
    const auto control = controlOf ("arp.rateHz");
    if (begin)
        environment.model->beginEdit (control);
    else
        environment.model->endEdit (control);
}
} // namespace tarvelo::ui
