#pragma once

#include "engine/notes/NoteBlockReader.h"
#include "engine/notes/NoteEventList.h"
#include "engine/notes/ReleaseTable.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <cstddef>
#include <cstdint>

// Note input of the polyphonic engine: turns a block's MIDI into time-ordered events on eight
// voice slots. It allocates voices (free first, then the oldest released, then the oldest held),
// tracks the sustain pedal per channel and frees a released voice once its release has run.
namespace tarvelo::dsp
{
enum class PolyEventType : std::uint8_t
{
    startFree = 0,      // note starts on a free voice
    startStolen = 1,    // note takes a busy voice; previous note in the event
    sustained = 2,      // key up while the pedal is down
    releaseBegin = 3,   // note-off, pedal up or all notes off
    voiceFreed = 4,     // release countdown elapsed
    pedalDown = 5,
    pedalUp = 6,
    allNotesOff = 7,
    allSoundOff = 8,
    voiceKilled = 9,    // cleared at once by all sound off
    unmatchedNoteOff = 10
};

struct PolyEvent
{
    std::uint64_t time = 0;
    PolyEventType type = PolyEventType::startFree;
    std::int32_t slotNoteId = 0;     // id held by the event's slot when the event was made
    std::int32_t previousNoteId = 0; // startStolen: the stolen note's id
    std::int32_t noteId = 0;         // pedal events: the pedal value 0..127
    float velocity = 0.0f;
    std::uint8_t voice = 255;        // 255: no voice
    std::uint8_t channel = 0;
    std::uint8_t note = 0;
    std::uint8_t previousChannel = 0;
    std::uint8_t previousNote = 0;
};

struct PolySlot
{
    enum State : std::uint8_t
    {
        free = 0,
        held = 1,
        sustained = 2,
        released = 3
    };

    std::uint8_t state = free;
    std::uint64_t onTime = 0;
    std::uint64_t keyUpTime = 0;
    std::uint64_t releaseTime = 0;
    std::uint64_t order = 0;
    std::int32_t noteId = 0; // unsigned meaning
    std::int32_t releaseCountdown = 0;
    float velocity = 0.0f;
    std::uint8_t channel = 0;
    std::uint8_t note = 0;
};

class PolyNoteInput
{
public:
    static constexpr int kNumVoices = 8;
    static constexpr int kEventCapacity = 65536;

    // [message] Sizes the event list once; false when it cannot be allocated.
    bool prepare (double sampleRate, int maxBlock);
    // [audio] Every slot or key free, pedals up, clock and counters 0.
    void reset() noexcept;
    void release() noexcept { reset(); }
    // [audio] Empties the event list and its lost-events count; the render loop calls it first.
    void clearEvents() noexcept { eventList.clear(); }

    // [audio] Consumes the block's MIDI for n samples and empties the buffer; the events are
    // then read through events().
    void buildEvents (int n, juce::MidiBuffer& midi) noexcept;

    // [audio] Amplitude release of a channel 1..16; released slots of it restart their countdown.
    void setChannelRelease (int channel, std::uint32_t lengthSamples) noexcept;
    [[nodiscard]] std::uint32_t releaseLength (int channel) const noexcept { return releaseSamples.forChannel (channel); }

    // [audio] Frees every released slot at once, without events.
    void clearReleasedSlots() noexcept;

    // An empty slot for voices outside 0..7.
    [[nodiscard]] PolySlot slot (int voice) const noexcept;
    [[nodiscard]] const NoteEventList<PolyEvent>& events() const noexcept { return eventList; }
    [[nodiscard]] std::uint64_t clock() const noexcept { return sampleClock; }
    [[nodiscard]] std::uint64_t unmatchedNoteOffs() const noexcept { return unmatchedCount; }
    [[nodiscard]] std::uint64_t outOfOrderEvents() const noexcept { return outOfOrderCount; }
    [[nodiscard]] std::uint64_t lostEvents() const noexcept { return eventList.lost(); }

private:
    template <typename Input>
    friend void dispatchNoteMessage (Input&, const NoteMessage&) noexcept;

    void noteOn (int channel, int note, int velocity) noexcept;
    void noteOff (int channel, int note) noexcept;
    void sustainPedal (int channel, int value) noexcept;
    void allNotesOff (int channel) noexcept;
    void allSoundOff (int channel) noexcept;
    void advance (std::uint64_t delta) noexcept;

    [[nodiscard]] int chooseSlot() const noexcept;
    void releaseSlot (int voice) noexcept;
    void pushSlotEvent (PolyEventType type, int voice) noexcept;
    void pushChannelEvent (PolyEventType type, int channel, int value) noexcept;

    std::array<PolySlot, kNumVoices> slots {};
    std::array<std::uint8_t, 16> sustain {};
    NoteEventList<PolyEvent> eventList;
    ReleaseTable releaseSamples;
    std::uint64_t sampleClock = 0;
    std::uint64_t orderCounter = 0;
    std::uint32_t noteIdCounter = 0;
    std::uint64_t unmatchedCount = 0;
    std::uint64_t outOfOrderCount = 0;
};
} // namespace tarvelo::dsp
