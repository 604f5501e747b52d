/*
 * Carries MIDI between tests and the engine as raw bytes with a sample position. The builders
 * encode 1-based channels into the status byte, makeBuffer feeds the messages through the engine's
 * own append function, and readBuffer turns a buffer back into messages whose predicates the tests
 * can query.
 */
#pragma once

#include "engine/notes/MidiAppend.h"
#include "support/RealtimeGuard.h"

#include <gtest/gtest.h>
#include <juce_audio_basics/juce_audio_basics.h>

#include <cstdint>
#include <vector>

// Small builders and readers for MIDI-in, events-out tests of the engine's note path.
namespace tarvelo::dsp::testing
{
struct Msg
{
    int position = 0;
    std::vector<std::uint8_t> bytes;

    // An empty message gives 0, so the predicates below are false for it without reading a byte.
    [[nodiscard]] int kind() const { return bytes.empty() ? 0 : bytes[0] & 0xF0; }
    [[nodiscard]] int channel() const { return (bytes[0] & 0x0F) + 1; }
    [[nodiscard]] bool isNoteOn() const { return kind() == 0x90 && bytes.size() >= 3 && bytes[2] > 0; }
    // A note-on of velocity 0 counts as a note-off, as MIDI defines it.
    [[nodiscard]] bool isNoteOff() const { return kind() == 0x80 || (kind() == 0x90 && bytes.size() >= 3 && bytes[2] == 0); }
    [[nodiscard]] bool isController (int number) const { return kind() == 0xB0 && bytes[1] == number; }
};

inline Msg noteOn (int channel, int note, int velocity, int position = 0)
{
    return { position, { static_cast<std::uint8_t> (0x90 | (channel - 1)), static_cast<std::uint8_t> (note), static_cast<std::uint8_t> (velocity) } };
}

inline Msg noteOff (int channel, int note, int position = 0)
{
    return { position, { static_cast<std::uint8_t> (0x80 | (channel - 1)), static_cast<std::uint8_t> (note), 0 } };
}

inline Msg controller (int channel, int number, int value, int position = 0)
{
    return { position, { static_cast<std::uint8_t> (0xB0 | (channel - 1)), static_cast<std::uint8_t> (number), static_cast<std::uint8_t> (value) } };
}

// The low seven bits go first: the centre, 8192, becomes the data bytes 0 and 64.
inline Msg pitchWheel (int channel, int value14, int position = 0)
{
    return { position, { static_cast<std::uint8_t> (0xE0 | (channel - 1)), static_cast<std::uint8_t> (value14 & 0x7F), static_cast<std::uint8_t> (value14 >> 7) } };
}

inline void add (juce::MidiBuffer& buffer, const Msg& msg)
{
    buffer.addEvent (msg.bytes.data(), static_cast<int> (msg.bytes.size()), msg.position);
}

inline juce::MidiBuffer makeBuffer (const std::vector<Msg>& messages, size_t reserveBytes = 0)
{
    juce::MidiBuffer buffer;
    if (reserveBytes > 0)
        buffer.ensureSize (reserveBytes);
    // One variable serves all the appends to this buffer, so it must live outside the loop.
    int last = 0;
    for (const auto& m : messages)
        appendMidiMessage (buffer, m.bytes.data(), static_cast<int> (m.bytes.size()), m.position, last);
    return buffer;
}

inline std::vector<Msg> readBuffer (const juce::MidiBuffer& buffer)
{
    std::vector<Msg> out;
    // The bytes are copied because the iterator's data points into the buffer's own storage.
    for (const auto meta : buffer)
        out.push_back ({ meta.samplePosition, std::vector<std::uint8_t> (meta.data, meta.data + meta.numBytes) });
    return out;
}

// Call it after the guarded work; a single allocation, free or lock counted by the guard fails the
// test.
inline void expectRealtimeClean (const tarvelo::test::RealtimeGuard& guard)
{
    EXPECT_EQ (guard.counts().allocations, 0u);
    EXPECT_EQ (guard.counts().frees, 0u);
    EXPECT_EQ (guard.counts().locks, 0u);
}
} // namespace tarvelo::dsp::testing
