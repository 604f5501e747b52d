/*
 * Writes and reads juce::MidiBuffer's packed records directly, bypassing its iterator.
 * writeMidiRecord sets the layout that the appenders store and that readMidiRecord and
 * nextMidiRecordOffset walk. Raw appends do no sorting, so order rests on the caller or on the
 * lastPosition check in appendMidiMessage.
 */
#include "engine/notes/MidiAppend.h"

#include <algorithm>
#include <cstring>

namespace tarvelo::dsp
{
namespace
{
bool isShortChannelMessage (const std::uint8_t* bytes, int size) noexcept
{
    if (size < 2 || size > 3 || bytes[0] < 0x80 || bytes[0] > 0xEF)
        return false;
    // A three-byte program change fails here, since its status implies two bytes.
    return juce::MidiMessage::getMessageLengthFromFirstByte (bytes[0]) == size;
}
} // namespace

int writeMidiRecord (std::uint8_t* dest, const std::uint8_t* bytes, int size, int samplePosition) noexcept
{
    const auto position = static_cast<std::int32_t> (samplePosition);
    const auto length = static_cast<std::uint16_t> (size);
    // Copied bytewise because records are unpadded: after a 9-byte record the next position field
    // starts at an odd offset.
    std::memcpy (dest, &position, sizeof (position));
    std::memcpy (dest + sizeof (position), &length, sizeof (length));
    std::memcpy (dest + kMidiRecordHeaderBytes, bytes, static_cast<std::size_t> (size));
    return kMidiRecordHeaderBytes + size;
}

void appendMidiBytes (juce::MidiBuffer& buffer, const std::uint8_t* bytes, int size, int samplePosition) noexcept
{
    std::uint8_t record[kMidiRecordHeaderBytes + 3];
    // Anything beyond three bytes is cut to fit the stack record.
    const int recordSize = writeMidiRecord (record, bytes, std::min (size, 3), samplePosition);
    buffer.data.addArray (static_cast<const std::uint8_t*> (record), recordSize);
}

void appendMidiMessage (juce::MidiBuffer& buffer, const std::uint8_t* bytes, int size, int samplePosition,
                        int& lastPosition) noexcept
{
    // An equal position also appends, so simultaneous messages keep their call order. lastPosition
    // must not be below the latest position already in the buffer.
    if (isShortChannelMessage (bytes, size) && samplePosition >= lastPosition)
        appendMidiBytes (buffer, bytes, size, samplePosition);
    else
        buffer.addEvent (bytes, size, samplePosition);
    lastPosition = std::max (lastPosition, samplePosition);
}

void appendMidiMessage (juce::MidiBuffer& buffer, const juce::MidiMessage& message, int samplePosition,
                        int& lastPosition) noexcept
{
    appendMidiMessage (buffer, message.getRawData(), message.getRawDataSize(), samplePosition, lastPosition);
}

MidiRecord readMidiRecord (const juce::MidiBuffer& buffer, int offset) noexcept
{
    // The offset must be the start of a stored record. The returned bytes point into the buffer
    // and become invalid once it is changed.
    const std::uint8_t* base = buffer.data.begin() + offset;
    std::int32_t position = 0;
    std::uint16_t length = 0;
    std::memcpy (&position, base, sizeof (position));
    std::memcpy (&length, base + sizeof (position), sizeof (length));
    return { base + kMidiRecordHeaderBytes, static_cast<int> (length), static_cast<int> (position) };
}

int nextMidiRecordOffset (const MidiRecord& record, int offset) noexcept
{
    return offset + kMidiRecordHeaderBytes + record.size;
}

bool isNoteEndingMessage (const std::uint8_t* bytes, int size) noexcept
{
    if (size < 3)
        return false;
    const int kind = bytes[0] & 0xF0;
    if (kind == 0x80)
        return true;
    if (kind == 0x90)
        return bytes[2] == 0;
    // A pedal value of 63 counts as a release, 64 does not.
    if (kind == 0xB0)
        return (bytes[1] == 64 && bytes[2] < 64) || bytes[1] == 120 || bytes[1] == 123;
    return false;
}
} // namespace tarvelo::dsp
