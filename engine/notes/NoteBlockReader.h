#pragma once

#include "engine/notes/MidiAppend.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <algorithm>
#include <cstdint>
#include <limits>

// The block walk shared by the poly and mono note inputs: orders the block's MIDI into clock
// advances and decoded note, pedal and all-off messages, then empties the buffer.
namespace tarvelo::dsp
{
inline void saturatingIncrement (std::uint64_t& counter) noexcept
{
    if (counter != std::numeric_limits<std::uint64_t>::max())
        ++counter;
}

struct NoteMessage
{
    enum class Kind : std::uint8_t
    {
        noteOn,
        noteOff,
        sustain,
        allSoundOff,
        allNotesOff
    };

    Kind kind = Kind::noteOn;
    int channel = 1; // 1..16
    int note = 0;     // note, 0..127
    int value = 0;    // velocity 0..127 or pedal value
};

// [audio] Decodes the messages a note input handles; false for everything it ignores.
[[nodiscard]] inline bool decodeNoteMessage (const std::uint8_t* bytes, int size, NoteMessage& out) noexcept
{
    if (size < 3 || bytes[0] < 0x80 || bytes[0] > 0xEF)
        return false;
    const int kind = bytes[0] & 0xF0;
    out.channel = (bytes[0] & 0x0F) + 1;
    out.note = bytes[1] & 0x7F;
    out.value = bytes[2] & 0x7F;
    if (kind == 0x90 || kind == 0x80)
    {
        out.kind = (kind == 0x90 && out.value > 0) ? NoteMessage::Kind::noteOn : NoteMessage::Kind::noteOff;
        return true;
    }
    if (kind != 0xB0)
        return false;
    if (out.note == 64)
        out.kind = NoteMessage::Kind::sustain;
    else if (out.note == 120)
        out.kind = NoteMessage::Kind::allSoundOff;
    else if (out.note == 123)
        out.kind = NoteMessage::Kind::allNotesOff;
    else
        return false;
    return true;
}

// [audio] Applies one message through the input's handler of its kind (the input declares
// noteOn, noteOff, sustainPedal, allNotesOff and allSoundOff and befriends this function).
template <typename Input>
void dispatchNoteMessage (Input& input, const NoteMessage& message) noexcept
{
    switch (message.kind)
    {
        case NoteMessage::Kind::noteOn: input.noteOn (message.channel, message.note, message.value); break;
        case NoteMessage::Kind::noteOff: input.noteOff (message.channel, message.note); break;
        case NoteMessage::Kind::sustain: input.sustainPedal (message.channel, message.value); break;
        case NoteMessage::Kind::allNotesOff: input.allNotesOff (message.channel); break;
        case NoteMessage::Kind::allSoundOff: input.allSoundOff (message.channel); break;
    }
}

// [audio] Walks a block of numSamples: events outside the block or before the previous one are
// counted and dropped unless they end notes, in which case they are clamped into place.
// advance (uint64 samples) moves the input's clock, handle (const NoteMessage&) applies a message.
template <typename Advance, typename Handle>
void readNoteBlock (int numSamples, juce::MidiBuffer& midi, std::uint64_t& outOfOrderCount, Advance&& advance,
                    Handle&& handle) noexcept
{
    const int blockEnd = std::max (0, numSamples);
    int last = 0;
    for (const auto metadata : midi)
    {
        int position = metadata.samplePosition;
        if (position < 0 || position > blockEnd || position < last)
        {
            saturatingIncrement (outOfOrderCount);
            if (! isNoteEndingMessage (metadata.data, metadata.numBytes))
                continue;
            position = std::clamp (position, last, blockEnd);
        }
        advance (static_cast<std::uint64_t> (position - last));
        NoteMessage message;
        if (decodeNoteMessage (metadata.data, metadata.numBytes, message))
            handle (message);
        last = position;
    }
    advance (static_cast<std::uint64_t> (blockEnd - last));
    midi.clear();
}
} // namespace tarvelo::dsp
