/*
 * Replaces held keys in a block's MIDI with a monophonic pattern of timed notes, or passes the
 * events on while it is off. Each block first settles changes of clock, bypass, on/off state and
 * settings, then walks the events in order, rendering the steps up to an event before that event
 * alters the key tables. Everything goes into output, which finishBlock swaps with the caller's
 * buffer. The key tables follow the input even while the arpeggiator is off, so it can take over
 * notes that are already sounding; only bypass leaves them untracked.
 */
#include "engine/notes/Arpeggiator.h"

#include "engine/Random.h"
#include "engine/notes/MidiAppend.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>

namespace tarvelo::dsp
{
namespace
{
int channelOfKey (int key) noexcept { return key / 128 + 1; }
int noteOfKey (int key) noexcept { return key % 128; }
} // namespace

bool Arpeggiator::prepare (double newSampleRate)
{
    // A rate that is not finite or is below 8000 falls back to 48000, which keeps the divisions by
    // sampleRate meaningful.
    sampleRate = (std::isfinite (newSampleRate) && newSampleRate >= 8000.0) ? newSampleRate : 48000.0;
    bool reserved = true;
    try
    {
        // Reserves the size that appendOutputMidi limits a block to; a failed allocation is
        // reported through the return value instead of an exception.
        output.ensureSize (kOutputBytes);
    }
    catch (const std::bad_alloc&)
    {
        reserved = false;
    }
    resetPlayback();
    return reserved;
}

void Arpeggiator::resetPlayback() noexcept
{
    reset();
    // -1 means no previous word. The comparison is made in 64 bits, so no real settings word can
    // equal it.
    previousWord = -1;
    soundingNote = -1;
    tables.clearSteps();
    playing = wasRunning = bypassed = false;
    position = positionCompensation = nextStepTime = noteOffTime = 0.0;
    stepCounter = 0;
    lastSynced = true;
    output.clear();
}

// The unit depends on the clock: quarter notes per sample when synced, steps per sample when free.
// At 120 bpm and 48000 Hz the synced value is 1/24000.
double Arpeggiator::incrementPerSample (double bpm, bool synced, float freeRateHz) const noexcept
{
    if (synced)
    {
        const double tempo = (std::isfinite (bpm) && bpm >= 20.0 && bpm <= 400.0) ? bpm : 120.0;
        return tempo / (sampleRate * 60.0);
    }
    // The finite check has to come before the clamp, because std::clamp would let a NaN through.
    const float rate = std::isfinite (freeRateHz) ? std::clamp (freeRateHz, 0.1f, 40.0f) : 8.0f;
    return static_cast<double> (rate) / sampleRate;
}

void Arpeggiator::processArpeggiator (juce::MidiBuffer& midi, int numSamples, double bpm, bool oneNoteActive,
                                      bool synced, float freeRateHz) noexcept
{
    if (numSamples < 1)
        return;
    output.clear();
    lastOutputPosition = std::numeric_limits<int>::min();
    overflowed = false;
    const std::uint32_t w = settingsWord();
    const bool running = ArpSettings::decode (w).enabled && ! oneNoteActive;
    const double increment = incrementPerSample (bpm, synced, freeRateHz);

    if (synced != lastSynced)
    {
        // The two clocks count in different units, so positions from one mean nothing in the other
        // and all times restart at zero.
        releaseSoundingNote (0);
        position = positionCompensation = nextStepTime = noteOffTime = 0.0;
        lastSynced = synced;
    }
    if (oneNoteActive)
    {
        enterBypass (midi, w);
        return;
    }

    const ArpSettings previous = ArpSettings::decode (static_cast<std::uint32_t> (previousWord));
    settings = ArpSettings::decode (w);
    // Key events were not tracked during bypass, so the pattern starts from a clean state rather
    // than from old keys.
    if (bypassed)
    {
        reset();
        tables.clearSteps();
        playing = false;
        position = positionCompensation = 0.0;
    }
    // This must come after settings is decoded, since startRunning builds the pattern from it, and
    // before wasRunning and previousWord are updated below.
    if (running != wasRunning)
    {
        releaseSoundingNote (0);
        playing = false;
        stepCounter = 0;
        running ? startRunning() : stopRunning();
    }
    else if (running && static_cast<std::int64_t> (w) != previousWord)
    {
        applySettingsChange();
        // The pending step was scheduled with the old step length; moving it to the current
        // position lets the new rate take hold at once.
        if (synced && playing && previousWord >= 0 && previous.rate != settings.rate)
            nextStepTime = position;
    }
    wasRunning = running;
    bypassed = false;
    previousWord = w;

    int from = 0;
    for (const auto event : midi)
    {
        // Positions outside the block are clamped, so generated notes stay inside it. A step due
        // exactly at r is left to the next stretch and therefore already sees this event's change.
        const int r = std::clamp (event.samplePosition, 0, numSamples);
        if (running)
            renderSteps (from, r, increment, synced);
        from = r;
        handleEvent (event, r, running);
    }
    if (running)
        renderSteps (from, numSamples, increment, synced);
    finishBlock (midi);
}

void Arpeggiator::enterBypass (juce::MidiBuffer& midi, std::uint32_t w) noexcept
{
    if (wasRunning)
        releaseSoundingNote (0);
    if (! bypassed)
    {
        reset();
        tables.clearSteps();
        playing = false;
    }
    wasRunning = false;
    bypassed = true;
    previousWord = w;
    // With nothing to add, midi passes through untouched. Otherwise the pending release has to
    // come first, so the events are copied in behind it.
    if (output.isEmpty())
        return;
    for (const auto event : midi)
        appendOutputMidi (event.data, event.numBytes, event.samplePosition);
    finishBlock (midi);
}

// Keys sounding directly so far stop; the pattern starts from the keys already held.
void Arpeggiator::startRunning() noexcept
{
    // The pedal is lifted at the voices first; otherwise it would hold on to the notes released
    // below.
    for (int channel = 1; channel <= 16; ++channel)
        if (tables.pedal (channel) > 63)
            appendShort (0xB0 | (channel - 1), 64, 0, 0);
    // One note-off per outstanding note-on: a key pressed twice sounds on two voices.
    for (int key = 0; key < ArpNoteTables::kNumKeys; ++key)
        for (int i = 0; i < tables.held (key).keyCount && ! overflowed; ++i)
            appendShort (0x80 | (channelOfKey (key) - 1), noteOfKey (key), 0, 0);
    // Latch starts with the keys that are live now, not with a chord left from an earlier run.
    tables.rebuildMergedNotes (settings.mode == ArpSettings::kAsPlayedMode);
    tables.sortArpeggiatorNotes (settings);
    if (tables.steps() > 0)
    {
        playing = true;
        nextStepTime = position;
    }
}

// Held keys sound again as plain notes; keys only the pedal keeps are pressed and released
// so that the pedal holds them.
void Arpeggiator::stopRunning() noexcept
{
    // The pedal value goes out before the keys so that the press and release pairs below are
    // caught by it.
    for (int channel = 1; channel <= 16; ++channel)
        if (tables.pedal (channel) > 63)
            appendShort (0xB0 | (channel - 1), 64, tables.pedal (channel), 0);
    for (int key = 0; key < ArpNoteTables::kNumKeys; ++key)
    {
        const int status = channelOfKey (key) - 1;
        if (tables.held (key).keyCount > 0)
            appendShort (0x90 | status, noteOfKey (key), tables.held (key).velocity, 0);
        else if (tables.sustained (key).keyCount > 0)
        {
            appendShort (0x90 | status, noteOfKey (key), tables.sustained (key).velocity, 0);
            appendShort (0x80 | status, noteOfKey (key), 0, 0);
        }
    }
}

void Arpeggiator::applySettingsChange() noexcept
{
    // With latch on the chord is kept; turning latch off drops notes whose keys are no longer down
    // or sustained.
    if (! settings.latch)
        tables.rebuildMergedNotes (settings.mode == ArpSettings::kAsPlayedMode);
    tables.sortArpeggiatorNotes (settings);
    if (tables.steps() == 0)
    {
        releaseSoundingNote (0);
        playing = false;
    }
}

// Starts the pattern from its first step at the current position. noteOffTime is left alone, so a
// note still sounding gets its release.
void Arpeggiator::restartTiming() noexcept
{
    stepCounter = 0;
    nextStepTime = position;
}

void Arpeggiator::resortAfterRelease (int samplePosition) noexcept
{
    tables.sortArpeggiatorNotes (settings);
    if (tables.steps() == 0)
    {
        releaseSoundingNote (samplePosition);
        playing = false;
    }
}

// r is the position clamped to the block, used for what the arpeggiator generates itself;
// forwarded events mostly keep their own position p. Messages shorter than three bytes get kind 0
// and are passed on unchanged at the end.
void Arpeggiator::handleEvent (const juce::MidiMessageMetadata& event, int r, bool running) noexcept
{
    const std::uint8_t* bytes = event.data;
    const int p = event.samplePosition;
    const int kind = event.numBytes >= 3 ? (bytes[0] & 0xF0) : 0;
    const int channel = (bytes[0] & 0x0F) + 1;
    const bool asPlayed = settings.mode == ArpSettings::kAsPlayedMode;
    const bool latch = settings.latch;

    if (kind == 0x90 && bytes[2] > 0)
    {
        // With latch, the first key after all keys are up begins a new chord, while a key added to
        // held ones joins the chord. Keys kept only by the pedal do not count as held here.
        if (running && latch && ! tables.anyKeyHeld())
        {
            tables.clearMergedNotes();
            restartTiming();
        }
        tables.keyDown (channel, bytes[1] & 0x7F, bytes[2] & 0x7F, latch, asPlayed);
        if (! running)
            return appendOutputMidi (bytes, event.numBytes, p);
        tables.sortArpeggiatorNotes (settings);
        if (! playing && tables.steps() > 0)
        {
            playing = true;
            restartTiming();
        }
        return;
    }
    // A note-on with velocity 0 also arrives here and counts as a release.
    if (kind == 0x80 || kind == 0x90)
    {
        tables.keyUp (channel, bytes[1] & 0x7F, latch, asPlayed);
        if (! running)
            return appendOutputMidi (bytes, event.numBytes, p);
        return resortAfterRelease (r);
    }
    if (kind == 0xB0 && (bytes[1] == 64 || bytes[1] == 121))
    {
        // Controller 121 resets all controllers, so it acts as a pedal lift; unlike the pedal
        // itself it is still forwarded while the pattern plays.
        tables.setPedal (channel, bytes[1] == 64 ? (bytes[2] & 0x7F) : 0, latch, asPlayed);
        if (running)
            resortAfterRelease (r);
        if (running && bytes[1] == 64)
            return; // the pedal never reaches the voices while the pattern plays
        return appendOutputMidi (bytes, event.numBytes, p);
    }
    if (kind == 0xB0 && (bytes[1] == 120 || bytes[1] == 123))
    {
        // Only this channel's keys are forgotten: keys of other channels may sound directly
        // and must still get their note-off when the arpeggiator starts. All notes off keeps
        // the pedal, as the mono input does, so a later start still lifts it there.
        releaseSoundingNote (r);
        tables.clearChannel (channel, bytes[1] == 120);
        tables.clearMergedNotes();
        tables.clearSteps();
        playing = false;
        return appendOutputMidi (bytes, event.numBytes, running ? r : p);
    }
    appendOutputMidi (bytes, event.numBytes, p);
}

// Needs at least one step, as the count is a divisor. Taking the counter modulo the count keeps
// the index valid when the pattern changes size in mid-run.
int Arpeggiator::chooseStepIndex() const noexcept
{
    const auto c = stepCounter;
    const auto h = static_cast<std::uint64_t> (tables.steps());
    switch (settings.mode)
    {
        // With 4 steps and counter 5 this gives 4 - 1 - 1 = 2.
        case 1: return static_cast<int> (h - 1 - c % h);
        case 2:
        {
            // A single step would make the cycle length 2 * h - 2 zero.
            if (h <= 1)
                return 0;
            // The turning points are not repeated: 4 steps give a cycle of 6, played as 0, 1, 2,
            // 3, 2, 1.
            const std::uint64_t m = c % (2 * h - 2);
            return static_cast<int> (m >= h ? 2 * h - 2 - m : m);
        }
        case 3: return static_cast<int> (splitMix64 (c) % h);
        default: return static_cast<int> (c % h);
    }
}

// Covers the samples from from up to but not including to. The position advances even when nothing
// plays, so a later restart lines up with the running clock.
void Arpeggiator::renderSteps (int from, int to, double increment, bool synced) noexcept
{
    if (from >= to)
        return;
    // Kahan summation keeps hours of stretches from drifting.
    const double y = static_cast<double> (to - from) * increment - positionCompensation;
    const double end = position + y;
    positionCompensation = (end - position) - y;

    const double stepLength = synced ? ArpSettings::stepLengthQuarterNotes (settings.rate) : 1.0;
    while (playing && tables.steps() > 0 && ! overflowed)
    {
        // The release goes first when both fall at the same time, so a note ends before the next
        // one starts.
        const bool noteOffNext = soundingNote >= 0 && nextStepTime >= noteOffTime;
        const double t = noteOffNext ? noteOffTime : nextStepTime;
        // An event at the very end belongs to the next stretch; the small margin keeps rounding
        // from pulling it in here.
        if (t >= end - 1e-12)
            break;
        // Takes the first sample not before t. The 1e-9 stops a value such as 6000.0000000001 from
        // being pushed to sample 6001.
        const double offset = std::ceil ((t - position) / increment - 1e-9);
        if (! synced && offset >= static_cast<double> (to - from))
            break;
        // The inner limits keep the cast and the sum within int, and an overdue event lands on the
        // first sample of the stretch.
        const int s = std::clamp (from + static_cast<int> (std::max (0.0, std::min (offset, 2147483647.0 - from))), from, to - 1);
        if (noteOffNext)
        {
            releaseSoundingNote (s);
            continue;
        }
        releaseSoundingNote (s);
        const ArpStep& step = tables.step (chooseStepIndex());
        appendShort (0x90 | (step.channel - 1), step.note, step.velocity, s);
        soundingNote = step.note;
        soundingChannel = step.channel;
        ++stepCounter;
        // The gate is half a step. Both times build on the exact step time rather than on sample
        // s, so rounding to samples does not add up. At 120 bpm and 48000 Hz, rate 2 gives a step
        // every 6000 samples and a release after 3000.
        noteOffTime = nextStepTime + 0.5 * stepLength;
        nextStepTime += stepLength;
    }
    position = end;
}

// Does nothing when no note sounds, so callers need not check first.
void Arpeggiator::releaseSoundingNote (int samplePosition) noexcept
{
    if (soundingNote < 0)
        return;
    appendShort (0x80 | (soundingChannel - 1), soundingNote, 0, samplePosition);
    soundingNote = -1;
}

void Arpeggiator::appendShort (int status, int data1, int data2, int samplePosition) noexcept
{
    const std::uint8_t message[] = { static_cast<std::uint8_t> (status), static_cast<std::uint8_t> (data1 & 0x7F),
                                     static_cast<std::uint8_t> (data2 & 0x7F) };
    appendOutputMidi (message, 3, samplePosition);
}

void Arpeggiator::appendOutputMidi (const std::uint8_t* bytes, int size, int samplePosition) noexcept
{
    // The extra 8 bytes leave room for the time and size that the buffer stores with each event.
    // Once a message is refused, the flag also ends the loops that generate notes.
    if (output.data.size() + size + 8 > kOutputBytes)
    {
        overflowed = true;
        return;
    }
    appendMidiMessage (output, bytes, size, samplePosition, lastOutputPosition);
}

// An overflowed block is replaced by all sound off on every channel, and every key forgotten.
void Arpeggiator::finishBlock (juce::MidiBuffer& midi) noexcept
{
    // A dropped message may have been a note-off, so the partial block cannot be sent without
    // risking a hanging note.
    if (overflowed)
    {
        output.clear();
        for (int channel = 0; channel < 16; ++channel)
            appendShort (0xB0 | channel, 120, 0, 0);
        reset();
        tables.clearSteps();
        playing = false;
        soundingNote = -1;
    }
    midi.swapWith (output);
}
} // namespace tarvelo::dsp
