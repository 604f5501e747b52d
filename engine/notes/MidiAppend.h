#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <cstdint>

// Fast-path writers for the engine's MIDI buffers. In-order short channel messages are
// appended to the end of the buffer's data without searching; anything else goes through the
// framework's sorted insert. Neither allocates while the buffer's reserved size suffices.
namespace tarvelo::dsp
{
// Bytes of one stored record besides the message: int32 sample position, uint16 length.
inline constexpr int kMidiRecordHeaderBytes = 6;

// A record of a framework MIDI buffer, read in place.
struct MidiRecord
{
    const std::uint8_t* bytes = nullptr;
    int size = 0;
    int samplePosition = 0;
};

// [audio] Appends the raw record at the end of the buffer's data, whatever its position.
void appendMidiBytes (juce::MidiBuffer& buffer, const std::uint8_t* bytes, int size, int samplePosition) noexcept;

// [audio] Appends in place when the message is a 2- or 3-byte channel message of the right
// length at or after lastPosition, else inserts by position. lastPosition becomes the maximum.
void appendMidiMessage (juce::MidiBuffer& buffer, const std::uint8_t* bytes, int size, int samplePosition,
                        int& lastPosition) noexcept;
void appendMidiMessage (juce::MidiBuffer& buffer, const juce::MidiMessage& message, int samplePosition,
                        int& lastPosition) noexcept;

// [audio] The record at byte offset, and the offset of the record after it.
[[nodiscard]] MidiRecord readMidiRecord (const juce::MidiBuffer& buffer, int offset) noexcept;
[[nodiscard]] int nextMidiRecordOffset (const MidiRecord& record, int offset) noexcept;

// Writes one record {position, length, bytes} into dest; returns the bytes written.
int writeMidiRecord (std::uint8_t* dest, const std::uint8_t* bytes, int size, int samplePosition) noexcept;

// True for note-off, note-on with velocity 0, sustain release (controller 64 below 64),
// all sound off (120) and all notes off (123): the messages that end sounding notes.
[[nodiscard]] bool isNoteEndingMessage (const std::uint8_t* bytes, int size) noexcept;
} // namespace tarvelo::dsp
