/*
 * Reduces the notes of all channels to one current key, the most recently pressed that still
 * sounds, and records each change as a timed event. buildEvents drives it through two callbacks:
 * one advances the sample clock, the other dispatches a message to the handlers. A key sounds
 * while pressed or held by its channel's pedal. When the current key stops, reevaluate either
 * hands over to another sounding key or starts a release countdown, which advance runs down to
 * idle.
 */
#include "engine/notes/MonoNoteInput.h"

#include <algorithm>
#include <limits>

namespace tarvelo::dsp
{
namespace
{
int keyIndex (int channel, int note) noexcept
{
    // Channels count from 1: channel 2, note 60 gives 188, and 188 / 128 + 1 and 188 % 128 lead
    // back to them.
    return (channel - 1) * 128 + note;
}

int channelOf (int key) noexcept
{
    return key / 128 + 1;
}
} // namespace

bool MonoNoteInput::prepare (double sampleRate, int /*maxBlock*/)
{
    releaseSamples.prepare (sampleRate);
    const bool allocated = eventList.allocate (kEventCapacity);
    reset();
    return allocated;
}

void MonoNoteInput::reset() noexcept
{
    // Kept separate because noteOn also calls it in mid-block, where the clock, the counters and
    // the events already listed must survive.
    resetKeys();
    releasedKey = kNoKey;
    releaseCountdown = 0;
    releaseChannel = 0;
    overflowFlag = 0;
    eventList.clear();
    sampleClock = 0;
    unmatchedCount = 0;
    outOfOrderCount = 0;
}

void MonoNoteInput::resetKeys() noexcept
{
    keys.fill (MonoKey {});
    sustain.fill (0);
    current = kNoKey;
    orderCounter = 0;
    state = idle;
}

void MonoNoteInput::buildEvents (int n, juce::MidiBuffer& midi) noexcept
{
    // Only the first callback moves the clock, so events from the second carry the time reached so
    // far.
    readNoteBlock (
        n, midi, outOfOrderCount, [this] (std::uint64_t delta) { advance (delta); },
        [this] (const NoteMessage& message) { dispatchNoteMessage (*this, message); });
}

bool MonoNoteInput::isSounding (int index) const noexcept
{
    if (index < 0 || index >= kNumKeys)
        return false;
    const auto& k = keys[static_cast<std::size_t> (index)];
    return k.pressCount > 0 || k.sustained;
}

int MonoNoteInput::latestSoundingKey() const noexcept
{
    int best = kNoKey;
    // Order numbers grow with each press, so the highest is the latest. With orders 1, 2 and 3
    // held, releasing 3 returns to 2.
    for (int i = 0; i < kNumKeys; ++i)
        if (isSounding (i) && (best == kNoKey || keys[static_cast<std::size_t> (i)].order > keys[static_cast<std::size_t> (best)].order))
            best = i;
    return best;
}

void MonoNoteInput::noteOn (int channel, int note, int velocity) noexcept
{
    const int index = keyIndex (channel, note);
    auto& k = keys[static_cast<std::size_t> (index)];
    // At a counter's limit all keys are forgotten rather than letting it wrap, and the new note is
    // not played. The event goes first because resetKeys erases current.
    if (k.pressCount == std::numeric_limits<std::uint32_t>::max()
        || orderCounter == std::numeric_limits<std::uint64_t>::max())
    {
        push (MonoEventType::countersSaturated, current, current);
        resetKeys();
        overflowFlag = 1;
        return;
    }
    // Has to be read before current is replaced. Pressing the current key again therefore also
    // counts as legato.
    const bool legato = isSounding (current);
    const int previous = current;
    k.sustained = false;
    ++k.pressCount;
    k.velocity = static_cast<float> (velocity) / 127.0f;
    k.order = ++orderCounter;
    // A new note ends a running release silently: no releaseFinished event follows.
    releaseCountdown = 0;
    current = index;
    state = playing;
    push (legato ? MonoEventType::legato : MonoEventType::firstNote, index, previous);
}

void MonoNoteInput::noteOff (int channel, int note) noexcept
{
    const int index = keyIndex (channel, note);
    auto& k = keys[static_cast<std::size_t> (index)];
    // Also reached by the late note-off of a key that allNotesOff or allSoundOff has already
    // cleared.
    if (k.pressCount == 0)
    {
        saturatingIncrement (unmatchedCount);
        push (MonoEventType::unmatchedNoteOff, index, current);
        return;
    }
    // Presses are counted, so a key struck twice needs two note-offs.
    if (--k.pressCount > 0)
        return;
    // With the pedal down the key goes on sounding and stays current. A key that stops without
    // being current changes nothing audible, so it gets no event.
    k.sustained = sustain[static_cast<std::size_t> (channel - 1)] != 0;
    if (! k.sustained && index == current)
        reevaluate (index);
}

void MonoNoteInput::reevaluate (int stoppedKey) noexcept
{
    const int next = latestSoundingKey();
    if (next == kNoKey)
    {
        current = kNoKey;
        if (state == idle)
            return;
        state = releasing;
        releasedKey = stoppedKey;
        releaseChannel = static_cast<std::uint32_t> (channelOf (stoppedKey));
        releaseCountdown = releaseSamples.forChannel (channelOf (stoppedKey));
        push (MonoEventType::release, stoppedKey, stoppedKey);
        return;
    }
    current = next;
    releaseCountdown = 0;
    state = playing;
    push (MonoEventType::legato, next, stoppedKey);
}

void MonoNoteInput::sustainPedal (int channel, int value) noexcept
{
    const bool down = value >= 64;
    sustain[static_cast<std::size_t> (channel - 1)] = down ? 1 : 0;
    // Pushed before the keys are updated, so the pedal event precedes any release or legato event
    // it causes.
    push (down ? MonoEventType::pedalDown : MonoEventType::pedalUp, kNoKey, kNoKey, value);
    if (down)
        return;
    for (int note = 0; note < 128; ++note)
    {
        auto& k = keys[static_cast<std::size_t> (keyIndex (channel, note))];
        if (k.pressCount == 0)
            k.sustained = false;
    }
    if (current != kNoKey && ! isSounding (current))
        reevaluate (current);
}

void MonoNoteInput::allNotesOff (int channel) noexcept
{
    push (MonoEventType::allNotesOff, kNoKey, kNoKey);
    const bool pedalDown = sustain[static_cast<std::size_t> (channel - 1)] != 0;
    for (int note = 0; note < 128; ++note)
    {
        auto& k = keys[static_cast<std::size_t> (keyIndex (channel, note))];
        if (k.pressCount > 0)
        {
            k.pressCount = 0;
            // Under a held pedal, pressed keys turn into sustained ones and sound until the pedal
            // lifts.
            k.sustained = pedalDown;
        }
        else if (! pedalDown)
            k.sustained = false;
    }
    if (current != kNoKey && ! isSounding (current))
        reevaluate (current);
}

void MonoNoteInput::allSoundOff (int channel) noexcept
{
    push (MonoEventType::allSoundOff, kNoKey, kNoKey);
    sustain[static_cast<std::size_t> (channel - 1)] = 0;
    for (int note = 0; note < 128; ++note)
        keys[static_cast<std::size_t> (keyIndex (channel, note))] = MonoKey {};

    // The key table is already cleared, but current still holds the index, so its channel can be
    // found. If neither the current note nor the release tail belongs to this channel, the
    // sounding note is left alone.
    const bool currentOnChannel = current != kNoKey && channelOf (current) == channel;
    const bool releaseOnChannel = current == kNoKey && state == releasing && releaseChannel == static_cast<std::uint32_t> (channel);
    if (! currentOnChannel && ! releaseOnChannel)
        return;
    const int stopped = currentOnChannel ? current : releasedKey;
    push (MonoEventType::killed, stopped, stopped);
    current = kNoKey;
    state = idle;
    releaseCountdown = 0;
    const int next = latestSoundingKey();
    if (next == kNoKey)
        return;
    current = next;
    state = playing;
    // A key surviving on another channel starts as a first note, since the previous one was killed
    // and there is nothing to glide from legato.
    push (MonoEventType::firstNote, next, stopped);
}

void MonoNoteInput::advance (std::uint64_t delta) noexcept
{
    if (state != releasing)
    {
        sampleClock += delta;
        return;
    }
    // Splits the step so that releaseFinished gets its exact time: with 100 samples left and a
    // delta of 256, the clock moves 100, the event is pushed, then it moves 156. A zero countdown
    // finishes at once.
    const std::uint64_t step = std::min<std::uint64_t> (delta, releaseCountdown);
    releaseCountdown -= static_cast<std::uint32_t> (step);
    sampleClock += step;
    if (releaseCountdown == 0)
    {
        push (MonoEventType::releaseFinished, releasedKey, releasedKey);
        state = idle;
    }
    sampleClock += delta - step;
}

void MonoNoteInput::setChannelRelease (int channel, std::uint32_t lengthSamples) noexcept
{
    const std::uint32_t value = releaseSamples.set (channel, lengthSamples);
    // A running release on this channel restarts with the full new length, not the remainder.
    if (value != 0 && state == releasing && releaseChannel == static_cast<std::uint32_t> (channel))
        releaseCountdown = value;
}

void MonoNoteInput::cancelRelease() noexcept
{
    if (state == releasing)
    {
        // Goes idle without a releaseFinished event.
        state = idle;
        releaseCountdown = 0;
    }
}

MonoKey MonoNoteInput::key (int channel, int note) const noexcept
{
    if (channel < 1 || channel > 16 || note < 0 || note > 127)
        return {};
    return keys[static_cast<std::size_t> (keyIndex (channel, note))];
}

MonoNoteInput::CurrentNote MonoNoteInput::currentNote() const noexcept
{
    if (! isSounding (current))
        return {};
    return { true, channelOf (current), current % 128, keys[static_cast<std::size_t> (current)] };
}

void MonoNoteInput::setPressCountForTest (int channel, int note, std::uint32_t count) noexcept
{
    if (channel >= 1 && channel <= 16 && note >= 0 && note <= 127)
        keys[static_cast<std::size_t> (keyIndex (channel, note))].pressCount = count;
}

void MonoNoteInput::push (MonoEventType type, int index, int previousKey, int value) noexcept
{
    MonoEvent event;
    event.time = sampleClock;
    event.type = type;
    event.value = value;
    if (index >= 0 && index < kNumKeys)
    {
        // Key data is copied at push time, so handlers must update the key first. After
        // allSoundOff has cleared it, the killed event carries the default order and velocity.
        const auto& k = keys[static_cast<std::size_t> (index)];
        event.order = k.order;
        event.velocity = k.velocity;
        event.channel = static_cast<std::uint8_t> (channelOf (index));
        event.note = static_cast<std::uint8_t> (index % 128);
    }
    if (previousKey >= 0 && previousKey < kNumKeys)
    {
        event.previousChannel = static_cast<std::uint8_t> (channelOf (previousKey));
        event.previousNote = static_cast<std::uint8_t> (previousKey % 128);
    }
    eventList.push (event);
}
} // namespace tarvelo::dsp
