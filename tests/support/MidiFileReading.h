#pragma once

#include "phrases/RenderedPhrase.h"

#include <gtest/gtest.h>
#include <juce_audio_basics/juce_audio_basics.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <tuple>
#include <vector>

// Reading exported MIDI files back: the parsed file, its channel events in a comparable form,
// and the events a rendered phrase should give.
namespace tarvelo::test
{
// A channel message at its tick: note-on, note-off, controller or pitch wheel.
struct ChannelEvent
{
    enum Kind { noteOn, noteOff, controller, pitchWheel };

    int tick = 0;
    Kind kind = noteOn;
    int channel = 1;
    int number = 0; // note or controller number; 0 for the pitch wheel
    int value = 0;  // velocity, controller value or 14-bit wheel position

    auto key() const { return std::tie (tick, kind, channel, number, value); }
    bool operator< (const ChannelEvent& other) const { return key() < other.key(); }
    bool operator== (const ChannelEvent& other) const { return key() == other.key(); }
};

inline std::ostream& operator<< (std::ostream& out, const ChannelEvent& e)
{
    return out << "{tick " << e.tick << " kind " << e.kind << " ch " << e.channel << " " << e.number << " " << e.value << "}";
}

inline std::unique_ptr<juce::MidiFile> parseMidiFile (const juce::MemoryBlock& bytes)
{
    auto file = std::make_unique<juce::MidiFile>();
    juce::MemoryInputStream in (bytes, false);
    EXPECT_TRUE (file->readFrom (in, false));
    return file;
}

// The track's channel messages, sorted.
inline std::vector<ChannelEvent> channelEvents (const juce::MidiMessageSequence& track)
{
    std::vector<ChannelEvent> events;
    for (const auto* holder : track)
    {
        const auto& m = holder->message;
        const auto tick = juce::roundToInt (m.getTimeStamp());
        if (m.isNoteOn())
            events.push_back ({ tick, ChannelEvent::noteOn, m.getChannel(), m.getNoteNumber(), m.getVelocity() });
        else if (m.isNoteOff())
            events.push_back ({ tick, ChannelEvent::noteOff, m.getChannel(), m.getNoteNumber(), m.getVelocity() });
        else if (m.isController())
            events.push_back ({ tick, ChannelEvent::controller, m.getChannel(), m.getControllerNumber(), m.getControllerValue() });
        else if (m.isPitchWheel())
            events.push_back ({ tick, ChannelEvent::pitchWheel, m.getChannel(), 0, m.getPitchWheelValue() });
    }
    std::sort (events.begin(), events.end());
    return events;
}

// What the layers of the phrase should give at the root, sorted: each note record as a note-on
// and a velocity-0 note-off, each controller event at its tick. channel 0 puts a layer on its
// own channel (layer + 1).
inline std::vector<ChannelEvent> expectedEvents (const onenote::RenderedPhrase& phrase, int root,
                                                 std::initializer_list<int> layers, int channel = 0)
{
    const auto included = [&] (int layer) {
        return std::find (layers.begin(), layers.end(), layer) != layers.end() && ! phrase.mute[size_t (layer)];
    };
    const auto channelOf = [&] (int layer) { return channel != 0 ? channel : layer + 1; };
    std::vector<ChannelEvent> events;
    for (int k = 0; k < phrase.noteCount; ++k)
    {
        const auto& n = phrase.notes[size_t (k)];
        if (! included (n.layer))
            continue;
        events.push_back ({ n.start, ChannelEvent::noteOn, channelOf (n.layer), root + n.pitch, n.velocity });
        events.push_back ({ n.start + n.length, ChannelEvent::noteOff, channelOf (n.layer), root + n.pitch, 0 });
    }
    for (int k = 0; k < phrase.eventCount; ++k)
    {
        const auto& e = phrase.events[size_t (k)];
        if (e.controller < 0 || ! included (e.layer))
            continue;
        const auto wheel = e.controller == onenote::kPitchWheelController;
        events.push_back ({ e.tick, wheel ? ChannelEvent::pitchWheel : ChannelEvent::controller, channelOf (e.layer),
                            wheel ? 0 : e.controller, e.value });
    }
    std::sort (events.begin(), events.end());
    return events;
}

// The names of the track's name events, in order.
inline juce::StringArray trackNames (const juce::MidiMessageSequence& track)
{
    juce::StringArray names;
    for (const auto* holder : track)
        if (holder->message.isTrackNameEvent())
            names.add (holder->message.getTextFromTextMetaEvent());
    return names;
}

// The track's meta event of the type at tick 0, or nullptr.
inline const juce::MidiMessage* metaEvent (const juce::MidiMessageSequence& track, int type)
{
    for (const auto* holder : track)
        if (holder->message.isMetaEvent() && holder->message.getMetaEventType() == type)
            return &holder->message;
    return nullptr;
}
// A note message as a track stores it.
struct StoredNote
{
    int tick = 0;
    bool on = false; // a note-off, or a note-on of velocity 0, when false
    int channel = 1;
    int note = 0;
};

// Each track's note messages in the order the file's bytes hold them; the framework's reader
// re-sorts the offs of a tick before its ons, which would hide the order written.
inline std::vector<std::vector<StoredNote>> storedNoteOrder (const juce::MemoryBlock& bytes)
{
    const auto* d = static_cast<const juce::uint8*> (bytes.getData());
    const auto size = bytes.getSize();
    std::vector<std::vector<StoredNote>> tracks;
    for (size_t chunk = 14; chunk + 8 <= size && std::memcmp (d + chunk, "MTrk", 4) == 0;)
    {
        const size_t length = (size_t (d[chunk + 4]) << 24) | (size_t (d[chunk + 5]) << 16) | (size_t (d[chunk + 6]) << 8)
                              | size_t (d[chunk + 7]);
        size_t p = chunk + 8;
        const auto end = std::min (size, p + length);
        const auto number = [&] {
            size_t value = 0;
            while (p < end)
            {
                const auto b = d[p++];
                value = (value << 7) | (b & 0x7F);
                if ((b & 0x80) == 0)
                    break;
            }
            return value;
        };
        auto& track = tracks.emplace_back();
        int tick = 0;
        juce::uint8 running = 0;
        while (p < end)
        {
            tick += int (number());
            if (p >= end)
                break;
            if (d[p] == 0xFF || d[p] == 0xF0 || d[p] == 0xF7) // meta (with its type) or system exclusive
            {
                p += d[p] == 0xFF ? 2 : 1;
                p += number();
                continue;
            }
            if ((d[p] & 0x80) != 0)
                running = d[p++];
            const int kind = running & 0xF0;
            const size_t dataBytes = kind == 0xC0 || kind == 0xD0 ? 1 : 2;
            if (p + dataBytes > end)
                break;
            if (kind == 0x80 || kind == 0x90)
                track.push_back ({ tick, kind == 0x90 && d[p + 1] > 0, (running & 0x0F) + 1, d[p] });
            p += dataBytes;
        }
        chunk += 8 + length;
    }
    return tracks;
}
} // namespace tarvelo::test
