#pragma once

#include "engine/notes/NoteBlockReader.h"
#include "engine/notes/NoteEventList.h"
#include "engine/notes/ReleaseTable.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <cstddef>
#include <cstdint>

// Note input of the monophonic engine: keeps every key of every channel and turns the keys into
// last-note-priority events for the single mono voice (first note, legato changes, release).
namespace tarvelo::dsp
{
enum class MonoEventType : std::uint8_t
{
    firstNote = 0,       // no note was active
    legato = 1,          // change to another note
    release = 2,         // no note left
    releaseFinished = 3,
    killed = 4,          // by all sound off
    pedalDown = 5,
    pedalUp = 6,
    allNotesOff = 7,
    allSoundOff = 8,
    unmatchedNoteOff = 9,
    countersSaturated = 10 // the key table was reset
};

struct MonoEvent
{
    std::uint64_t time = 0;
    std::uint64_t order = 0; // order of the event's note
    MonoEventType type = MonoEventType::firstNote;
    float velocity = 0.0f;
    std::int32_t value = 0; // pedal value for pedal events
    std::uint8_t channel = 0; // 1..16, 0 when none
    std::uint8_t note = 0;
    std::uint8_t previousChannel = 0;
    std::uint8_t previousNote = 0;
};

struct MonoKey
{
    std::uint32_t pressCount = 0; // keys currently down
    std::uint64_t order = 0;      // order counter at the last press
    float velocity = 0.0f;
    bool sustained = false;       // went up while the pedal was down
};

class MonoNoteInput
{
public:
    static constexpr int kNumKeys = 16 * 128;
    static constexpr int kNoKey = kNumKeys;
    static constexpr int kEventCapacity = 16384;

    enum VoiceState : std::uint8_t
    {
        idle = 0,
        playing = 1,
        releasing = 2
    };

    struct CurrentNote
    {
        bool active = false;
        int channel = 0;
        int note = 0;
        MonoKey key;
    };

    // [message] Sizes the event list once; false when it cannot be allocated.
    bool prepare (double sampleRate, int maxBlock);
    // [audio] Every slot or key free, pedals up, clock and counters 0.
    void reset() noexcept;
    void release() noexcept { reset(); }
    // [audio] Empties the event list and its lost-events count; the render loop calls it first.
    void clearEvents() noexcept { eventList.clear(); }

    // [audio] Consumes the block's MIDI for n samples and empties the buffer.
    void buildEvents (int n, juce::MidiBuffer& midi) noexcept;

    // [audio] Amplitude release of a channel 1..16; a release running on it restarts.
    void setChannelRelease (int channel, std::uint32_t lengthSamples) noexcept;

    // [audio] A running release stops at once: the voice becomes idle.
    void cancelRelease() noexcept;

    // Channel 1..16, note 0..127; an empty key otherwise.
    [[nodiscard]] MonoKey key (int channel, int note) const noexcept;
    // The current key while it is pressed or sustained.
    [[nodiscard]] CurrentNote currentNote() const noexcept;
    [[nodiscard]] VoiceState voiceState() const noexcept { return state; }
    [[nodiscard]] bool overflowed() const noexcept { return overflowFlag != 0; }
    [[nodiscard]] const NoteEventList<MonoEvent>& events() const noexcept { return eventList; }
    [[nodiscard]] std::uint64_t clock() const noexcept { return sampleClock; }
    [[nodiscard]] std::uint64_t unmatchedNoteOffs() const noexcept { return unmatchedCount; }
    [[nodiscard]] std::uint64_t outOfOrderEvents() const noexcept { return outOfOrderCount; }
    [[nodiscard]] std::uint64_t lostEvents() const noexcept { return eventList.lost(); }

    // Test access: the saturation guard is reached only after 2^32 presses of one key.
    void setPressCountForTest (int channel, int note, std::uint32_t count) noexcept;

private:
    template <typename Input>
    friend void dispatchNoteMessage (Input&, const NoteMessage&) noexcept;

    void noteOn (int channel, int note, int velocity) noexcept;
    void noteOff (int channel, int note) noexcept;
    void sustainPedal (int channel, int value) noexcept;
    void allNotesOff (int channel) noexcept;
    void allSoundOff (int channel) noexcept;
    void advance (std::uint64_t delta) noexcept;

    void reevaluate (int stoppedKey) noexcept;
    void resetKeys() noexcept;
    [[nodiscard]] bool isSounding (int keyIndex) const noexcept;
    [[nodiscard]] int latestSoundingKey() const noexcept;
    void push (MonoEventType type, int keyIndex, int previousKey, int value = 0) noexcept;

    std::array<MonoKey, kNumKeys> keys {};
    std::array<std::uint8_t, 16> sustain {};
    int current = kNoKey;
    int releasedKey = kNoKey;
    std::uint64_t orderCounter = 0;
    VoiceState state = idle;
    std::uint32_t releaseCountdown = 0;
    std::uint32_t releaseChannel = 0;
    std::uint8_t overflowFlag = 0;
    NoteEventList<MonoEvent> eventList;
    ReleaseTable releaseSamples;
    std::uint64_t sampleClock = 0;
    std::uint64_t unmatchedCount = 0;
    std::uint64_t outOfOrderCount = 0;
};
} // namespace tarvelo::dsp
