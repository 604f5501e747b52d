/*
 * Tracks eight voice slots through free, held, sustained and released, and logs each change as a
 * timestamped event. For every MIDI message the clock is first advanced, which may end releases
 * and free slots, and then the message's handler changes the slots. Handlers and clock share the
 * slots, the per-channel pedal flags and the sample clock, so slot states and event times stay in
 * step. Events pile up across blocks until the list is cleared.
 */
#include "engine/notes/PolyNoteInput.h"

#include <algorithm>
#include <limits>

namespace tarvelo::dsp
{
namespace
{
// Clamps before narrowing: 300 with maximum 127 gives 127, where a bare cast would wrap to 44.
std::uint8_t clampedByte (int value, int maximum) noexcept
{
    return static_cast<std::uint8_t> (std::clamp (value, 0, maximum));
}

// Caps at 2147483647 because the slot countdown is signed; a value wrapped to negative would look
// to advance() like no running release.
std::int32_t countdownFrom (std::uint32_t releaseSamples) noexcept
{
    return static_cast<std::int32_t> (std::min<std::uint32_t> (releaseSamples, std::numeric_limits<std::int32_t>::max()));
}
} // namespace

bool PolyNoteInput::prepare (double sampleRate, int /*maxBlock*/)
{
    releaseSamples.prepare (sampleRate);
    const bool allocated = eventList.allocate (kEventCapacity);
    // Runs even when the allocation failed: the list then has no room, so events are counted as
    // lost while the slots keep working.
    reset();
    return allocated;
}

// Leaves the release lengths alone, so lengths set per channel survive a reset.
void PolyNoteInput::reset() noexcept
{
    slots.fill (PolySlot {});
    sustain.fill (0);
    eventList.clear();
    sampleClock = 0;
    orderCounter = 0;
    noteIdCounter = 0;
    unmatchedCount = 0;
    outOfOrderCount = 0;
}

void PolyNoteInput::buildEvents (int n, juce::MidiBuffer& midi) noexcept
{
    // Event times count from the last reset, not from the block start: with the clock at 512, a
    // message at sample 10 is stamped 522.
    readNoteBlock (
        n, midi, outOfOrderCount, [this] (std::uint64_t delta) { advance (delta); },
        [this] (const NoteMessage& message) { dispatchNoteMessage (*this, message); });
}

int PolyNoteInput::chooseSlot() const noexcept
{
    int best = -1;
    for (int v = 0; v < kNumVoices; ++v)
        if (slots[static_cast<std::size_t> (v)].state == PolySlot::free)
            return v;

    // Sustained and released slots compete equally; the earliest key-up wins, and a tie goes to
    // the lower index.
    for (int v = 0; v < kNumVoices; ++v)
    {
        const auto& s = slots[static_cast<std::size_t> (v)];
        if ((s.state == PolySlot::sustained || s.state == PolySlot::released)
            && (best < 0 || s.keyUpTime < slots[static_cast<std::size_t> (best)].keyUpTime))
            best = v;
    }
    if (best >= 0)
        return best;

    // Reached only when all eight keys are still down, so the longest-held note is taken.
    best = 0;
    for (int v = 1; v < kNumVoices; ++v)
        if (slots[static_cast<std::size_t> (v)].onTime < slots[static_cast<std::size_t> (best)].onTime)
            best = v;
    return best;
}

void PolyNoteInput::noteOn (int channel, int note, int velocity) noexcept
{
    const int voice = chooseSlot();
    auto& s = slots[static_cast<std::size_t> (voice)];
    // Copied before the slot is overwritten, since the stolen event must still name the old note.
    const PolySlot previous = s;

    if (noteIdCounter != std::numeric_limits<std::uint32_t>::max())
        ++noteIdCounter;
    // Separates notes that start on the same sample, where onTime is equal.
    saturatingIncrement (orderCounter);

    s.state = PolySlot::held;
    s.onTime = sampleClock;
    s.keyUpTime = 0;
    s.releaseTime = 0;
    s.order = orderCounter;
    s.noteId = static_cast<std::int32_t> (noteIdCounter);
    s.releaseCountdown = 0;
    s.velocity = static_cast<float> (velocity) / 127.0f;
    s.channel = static_cast<std::uint8_t> (channel);
    s.note = static_cast<std::uint8_t> (note);

    if (previous.state == PolySlot::free)
    {
        pushSlotEvent (PolyEventType::startFree, voice);
        return;
    }
    PolyEvent event;
    event.time = sampleClock;
    event.type = PolyEventType::startStolen;
    event.slotNoteId = s.noteId;
    event.previousNoteId = previous.noteId;
    event.noteId = s.noteId;
    event.velocity = s.velocity;
    event.voice = static_cast<std::uint8_t> (voice);
    event.channel = clampedByte (channel, 16);
    event.note = clampedByte (note, 127);
    event.previousChannel = previous.channel;
    event.previousNote = previous.note;
    eventList.push (event);
}

// Needs a channel of 1..16, as it indexes the pedal flags. If a key is held twice, with orders 5
// and 9, the first note-off ends 5 and the next ends 9. Sustained slots don't match, their key
// being up already.
void PolyNoteInput::noteOff (int channel, int note) noexcept
{
    int match = -1;
    for (int v = 0; v < kNumVoices; ++v)
    {
        const auto& s = slots[static_cast<std::size_t> (v)];
        if (s.state == PolySlot::held && s.channel == channel && s.note == note
            && (match < 0 || s.order < slots[static_cast<std::size_t> (match)].order))
            match = v;
    }
    if (match < 0)
    {
        saturatingIncrement (unmatchedCount);
        PolyEvent event;
        event.time = sampleClock;
        event.type = PolyEventType::unmatchedNoteOff;
        event.channel = clampedByte (channel, 16);
        event.note = clampedByte (note, 127);
        eventList.push (event);
        return;
    }
    if (sustain[static_cast<std::size_t> (channel - 1)] != 0)
    {
        auto& s = slots[static_cast<std::size_t> (match)];
        s.state = PolySlot::sustained;
        s.keyUpTime = sampleClock;
        pushSlotEvent (PolyEventType::sustained, match);
        return;
    }
    releaseSlot (match);
}

void PolyNoteInput::releaseSlot (int voice) noexcept
{
    auto& s = slots[static_cast<std::size_t> (voice)];
    // A sustained slot keeps the time its key went up, so a late pedal release doesn't make it
    // look younger to chooseSlot().
    if (s.state == PolySlot::held)
        s.keyUpTime = sampleClock;
    s.state = PolySlot::released;
    s.releaseTime = sampleClock;
    s.releaseCountdown = countdownFrom (releaseSamples.forChannel (s.channel));
    pushSlotEvent (PolyEventType::releaseBegin, voice);
}

void PolyNoteInput::sustainPedal (int channel, int value) noexcept
{
    const bool down = value >= 64;
    sustain[static_cast<std::size_t> (channel - 1)] = down ? 1 : 0;
    // Logged before the releases it causes, so a reader meets pedalUp ahead of the releaseBegin
    // events. Keys still held are not released.
    pushChannelEvent (down ? PolyEventType::pedalDown : PolyEventType::pedalUp, channel, value);
    if (down)
        return;
    for (int v = 0; v < kNumVoices; ++v)
    {
        const auto& s = slots[static_cast<std::size_t> (v)];
        if (s.state == PolySlot::sustained && s.channel == channel)
            releaseSlot (v);
    }
}

void PolyNoteInput::allNotesOff (int channel) noexcept
{
    // Clears the pedal too, so later note-offs on this channel release directly until a new
    // pedal-down arrives.
    sustain[static_cast<std::size_t> (channel - 1)] = 0;
    pushChannelEvent (PolyEventType::allNotesOff, channel, 0);
    for (int v = 0; v < kNumVoices; ++v)
    {
        const auto& s = slots[static_cast<std::size_t> (v)];
        if ((s.state == PolySlot::held || s.state == PolySlot::sustained) && s.channel == channel)
            releaseSlot (v);
    }
}

void PolyNoteInput::allSoundOff (int channel) noexcept
{
    sustain[static_cast<std::size_t> (channel - 1)] = 0;
    pushChannelEvent (PolyEventType::allSoundOff, channel, 0);
    for (int v = 0; v < kNumVoices; ++v)
    {
        auto& s = slots[static_cast<std::size_t> (v)];
        if (s.state != PolySlot::free && s.channel == channel)
        {
            // Must come before the slot is wiped, because the event takes its note and id from the
            // slot.
            pushSlotEvent (PolyEventType::voiceKilled, v);
            s = PolySlot {};
        }
    }
}

// Steps from one release end to the next, so each freed voice gets the time it ended at.
void PolyNoteInput::advance (std::uint64_t delta) noexcept
{
    // With countdowns 100 and 250 and a delta of 300, the steps are 100, 150 and 50, and the
    // voices are freed at clock +100 and +250.
    while (delta > 0)
    {
        std::int32_t smallest = -1;
        for (const auto& s : slots)
            if (s.state == PolySlot::released && (smallest < 0 || s.releaseCountdown < smallest))
                smallest = s.releaseCountdown;
        if (smallest < 0)
        {
            sampleClock += delta;
            return;
        }
        // The minimum of 1 keeps the loop moving when a countdown is already 0; that voice is
        // freed one sample later.
        const auto step = std::max<std::uint64_t> (1, std::min (delta, static_cast<std::uint64_t> (smallest)));
        sampleClock += step;
        for (int v = 0; v < kNumVoices; ++v)
        {
            auto& s = slots[static_cast<std::size_t> (v)];
            if (s.state != PolySlot::released)
                continue;
            // Subtracts at most what is left, so the countdown stops at 0 and the test below
            // catches it.
            s.releaseCountdown -= static_cast<std::int32_t> (std::min (step, static_cast<std::uint64_t> (s.releaseCountdown)));
            if (s.releaseCountdown == 0)
            {
                pushSlotEvent (PolyEventType::voiceFreed, v);
                s.state = PolySlot::free;
            }
        }
        delta -= step;
    }
}

void PolyNoteInput::setChannelRelease (int channel, std::uint32_t lengthSamples) noexcept
{
    const std::uint32_t value = releaseSamples.set (channel, lengthSamples);
    // On 0, releases already running keep their old countdown.
    if (value == 0)
        return;
    for (auto& s : slots)
        if (s.state == PolySlot::released && s.channel == channel)
        {
            // Restarts from the full new length, not from the part still left.
            s.releaseCountdown = countdownFrom (value);
            s.releaseTime = sampleClock;
        }
}

void PolyNoteInput::clearReleasedSlots() noexcept
{
    for (auto& s : slots)
        if (s.state == PolySlot::released)
            s.state = PolySlot::free;
}

PolySlot PolyNoteInput::slot (int voice) const noexcept
{
    return (voice >= 0 && voice < kNumVoices) ? slots[static_cast<std::size_t> (voice)] : PolySlot {};
}

// Reads the slot as it is now, so call it after the slot is filled and before it is cleared.
void PolyNoteInput::pushSlotEvent (PolyEventType type, int voice) noexcept
{
    const auto& s = slots[static_cast<std::size_t> (voice)];
    PolyEvent event;
    event.time = sampleClock;
    event.type = type;
    event.slotNoteId = s.noteId;
    event.noteId = s.noteId;
    event.velocity = s.velocity;
    event.voice = static_cast<std::uint8_t> (voice);
    event.channel = clampedByte (s.channel, 16);
    event.note = clampedByte (s.note, 127);
    eventList.push (event);
}

void PolyNoteInput::pushChannelEvent (PolyEventType type, int channel, int value) noexcept
{
    PolyEvent event;
    event.time = sampleClock;
    event.type = type;
    // The note id field carries the controller value here, and voice keeps its default of 255.
    event.noteId = value;
    event.channel = clampedByte (channel, 16);
    eventList.push (event);
}
} // namespace tarvelo::dsp
