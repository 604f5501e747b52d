/*
 * Turns a block's MIDI into voice calls and audio: a slice of the MIDI goes to the poly or mono
 * input, and the events that come back cut the slice into segments, each rendered before the event
 * at its end is applied. Both paths share the per-voice arrays, the gain stage and a voice
 * renderer that may be absent. A mode change runs through the block loop as a fade-out, a midpoint
 * that swaps the voices, and a fade-in. prepare has to succeed before rendering, since it fills
 * the fade curves and reserves the slice buffer.
 */
#include "engine/VoiceEventLoop.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace tarvelo::dsp
{
namespace
{
// Reserved once in prepare, so that adding events while rendering need not allocate until a slice
// outgrows it.
constexpr int kSliceBytes = 131072;

// The fewest bytes a message must have to be used. One-byte messages such as 0xF8 get 3 here, so
// extractMidiSlice drops them as too short.
int statusLength (std::uint8_t status) noexcept
{
    return (status >= 0xC0 && status <= 0xDF) ? 2 : 3;
}

// Events that end notes survive outside the block, clamped into it.
bool endsNotes (const std::uint8_t* b) noexcept
{
    // Dropping the low nibble matches all sixteen channels. The caller checks for three bytes
    // first, because b[2] is read here.
    const int kind = b[0] & 0xF0;
    if (kind == 0x80 || (kind == 0x90 && b[2] == 0))
        return true;
    // Pedal up, all sound off and all notes off. B0 40 00 counts, B0 40 7F (pedal down) does not.
    return kind == 0xB0 && ((b[1] == 64 && b[2] < 64) || b[1] == 120 || b[1] == 123);
}
} // namespace

bool VoiceEventLoop::prepare (double sampleRate, int maxBlock)
{
    // At least 1, because renderSegment advances by at most this much and would never finish with
    // 0.
    maxBlockSize = std::max (1, maxBlock);
    // 2.5 ms rounded up to whole samples: 120 at 48000 Hz, 111 at 44100 Hz.
    crossfade = std::max (2, static_cast<int> (std::ceil (sampleRate * 0.0025)));
    if (crossfade > kMaxCrossfade)
        return false;
    // 30 ms in samples, 1440 at 48000 Hz, kept at 1 or more.
    chordWindow = static_cast<std::uint64_t> (std::clamp (std::llround (sampleRate * 0.03), 1ll, 4294967295ll));
    try
    {
        fadeOut.assign (kMaxCrossfade, 0.0f);
        fadeIn.assign (kMaxCrossfade, 0.0f);
        slice.ensureSize (kSliceBytes);
    }
    catch (const std::bad_alloc&)
    {
        return false;
    }
    const double pi = std::acos (-1.0);
    for (int i = 0; i < crossfade; ++i)
    {
        // The curves are cos² and sin² of the same angle, so they add up to 1 at each sample. With
        // a crossfade of 120, i = 59 gives pi / 4 and both are 0.5.
        const double angle = (i + 1) * pi / (2.0 * crossfade);
        fadeOut[static_cast<std::size_t> (i)] = static_cast<float> (std::cos (angle) * std::cos (angle));
        fadeIn[static_cast<std::size_t> (i)] = static_cast<float> (std::sin (angle) * std::sin (angle));
    }
    // The last angle is pi / 2, where rounding can leave a tiny remainder. The exact 0 makes
    // renderSegment write silence, and the exact 1 lets the fade-in end without a step when
    // rendering goes on with no curve.
    fadeOut[static_cast<std::size_t> (crossfade - 1)] = 0.0f;
    fadeIn[static_cast<std::size_t> (crossfade - 1)] = 1.0f;
    gain.prepare (sampleRate);
    return true;
}

void VoiceEventLoop::resetEngine (std::uint64_t newSeed, VoiceMode newMode) noexcept
{
    seed = newSeed;
    resetVoiceEventState();
    switchPhase = 0;
    switchPosition = 0;
    pendingRequest = false;
    mode = targetMode = requestedMode = newMode;
    gain.reset();
    for (int v = 0; v < kNumVoices; ++v)
    {
        // The mode is set above because applyPatch chooses the glide times by it, and the patch is
        // in place before freeVoice resets the voice.
        applyPatch (v);
        freeVoice (v);
    }
    noteStartSerial = 0;
    slice.clear();
}

void VoiceEventLoop::release() noexcept
{
    for (int v = 0; v < kNumVoices; ++v)
        freeVoice (v);
    resetVoiceEventState();
    switchPhase = 0;
    switchPosition = 0;
    pendingRequest = false;
    targetMode = requestedMode = VoiceMode::poly;
    gain.reset();
    slice.clear();
}

void VoiceEventLoop::resetVoiceEventState() noexcept { chordGlide.reset(); }

void VoiceEventLoop::beginBlock (bool polyGlideOn) noexcept
{
    // Chord memory recorded under the other glide setting is dropped; with the setting unchanged
    // it carries over from block to block.
    if (polyGlideOn != polyGlide)
        resetVoiceEventState();
    polyGlide = polyGlideOn;
    chordGlide.beginBlock();
}

void VoiceEventLoop::requestMode (VoiceMode wanted) noexcept
{
    // An idle loop starts the switch at once. During a switch only the latest request is kept, and
    // renderModeSwitch looks at it when the fade-in ends: poly asked for while going to mono first
    // completes the switch to mono, then starts one back.
    if (switchPhase == 0)
    {
        if (wanted != mode)
            beginModeSwitch (wanted);
        return;
    }
    requestedMode = wanted;
    pendingRequest = true;
}

void VoiceEventLoop::beginModeSwitch (VoiceMode target) noexcept
{
    if (target == mode)
        return;
    resetVoiceEventState();
    switchPhase = 1;
    targetMode = requestedMode = target;
    pendingRequest = false;
    switchPosition = 0;
    // The target input starts empty, so the notes it can offer at the midpoint are those pressed
    // from here on.
    if (target == VoiceMode::poly)
        polyInput.reset();
    else
        monoInput.reset();
}

void VoiceEventLoop::render (const juce::MidiBuffer& engineMidi, const VoiceBuses& buses, int numSamples) noexcept
{
    // extractMidiSlice reads the MIDI pointer and the block size, and renderSegment the buses, so
    // all three are set before either runs.
    blockMidi = &engineMidi;
    out = buses;
    blockSize = numSamples;
    if (switchPhase != 0)
        renderModeSwitch (numSamples);
    else if (mode == VoiceMode::poly)
        runPolyEvents (0, numSamples, nullptr);
    else
        runMonoEvents (0, numSamples, nullptr);
}

// Copies the events of [from, to) into slice with positions relative to from. For 100 to 160, an
// event at 130 lands at 30, and one at 160 is left to the next slice unless includeEnd is set.
void VoiceEventLoop::extractMidiSlice (int from, int to, bool includeEnd) noexcept
{
    slice.clear();
    for (const auto m : *blockMidi)
    {
        const auto* b = m.data;
        if (m.numBytes < 1 || m.numBytes < statusLength (b[0]))
            continue;
        int position = m.samplePosition;
        if (position < 0 || position > blockSize)
        {
            // A note-on outside the block is dropped, but a note-off must not be, or its note
            // would hang: in a block of 512, one at 520 moves to 512.
            if (m.numBytes < 3 || ! endsNotes (b))
                continue;
            position = std::clamp (position, 0, blockSize);
        }
        if (position >= from && position <= to && (position < to || includeEnd))
            slice.addEvent (b, m.numBytes, position - from);
    }
}

void VoiceEventLoop::runPolyEvents (int from, int length, const float* curve) noexcept
{
    polyInput.clearEvents();
    // Read before buildEvents as the zero point of the slice: with t0 at 1000, an event at 1040
    // falls on sample 40.
    const std::uint64_t t0 = polyInput.clock();
    // The last part of a block takes the events at its end too, so none is lost between blocks.
    extractMidiSlice (from, from + length, from + length == blockSize && switchPhase == 0);
    polyInput.buildEvents (length, slice);
    const auto& events = polyInput.events();
    int done = 0;
    for (int k = 0; k < events.size(); ++k)
    {
        const auto& e = events[k];
        // The times are unsigned, so an event before t0 is caught first; the subtraction would
        // wrap to a huge number and put it at the end of the slice.
        const int pos = e.time < t0 ? 0 : static_cast<int> (std::min<std::uint64_t> (e.time - t0, static_cast<std::uint64_t> (length)));
        // Events on the same sample render nothing between them and apply in list order.
        if (done < pos)
        {
            renderSegment (from + done, pos - done, curve != nullptr ? curve + done : nullptr);
            done = pos;
        }
        // Runs before handlePolyEvent, which reads the assignment made here for the event's voice.
        if (polyGlide)
            chordGlide.assign (events, k, chordWindow, voiceView());
        handlePolyEvent (e);
    }
    if (done < length)
        renderSegment (from + done, length - done, curve != nullptr ? curve + done : nullptr);
}

// The same walk as runPolyEvents over the mono input, without the chord glide step.
void VoiceEventLoop::runMonoEvents (int from, int length, const float* curve) noexcept
{
    monoInput.clearEvents();
    const std::uint64_t t0 = monoInput.clock();
    extractMidiSlice (from, from + length, from + length == blockSize && switchPhase == 0);
    monoInput.buildEvents (length, slice);
    const auto& events = monoInput.events();
    int done = 0;
    for (const auto& e : events)
    {
        const int pos = e.time < t0 ? 0 : static_cast<int> (std::min<std::uint64_t> (e.time - t0, static_cast<std::uint64_t> (length)));
        if (done < pos)
        {
            renderSegment (from + done, pos - done, curve != nullptr ? curve + done : nullptr);
            done = pos;
        }
        handleMonoEvent (e);
    }
    if (done < length)
        renderSegment (from + done, length - done, curve != nullptr ? curve + done : nullptr);
}

void VoiceEventLoop::renderSegment (int start, int length, const float* curve) noexcept
{
    while (length > 0)
    {
        // The renderer is never asked for more than maxBlockSize samples: with 512, a segment of
        // 1000 becomes 512 and 488.
        const int chunk = std::min (length, maxBlockSize);
        int count = 0;
        for (bool a : active)
            count += a ? 1 : 0;
        gain.setActiveVoices (count);

        // Room for three stereo buses, so out.count must not be above 3.
        std::array<float*, 3> left {}, right {};
        for (std::size_t b = 0; b < static_cast<std::size_t> (out.count); ++b)
        {
            left[b] = out.left[b] + start;
            right[b] = out.right[b] + start;
        }
        if (voices != nullptr)
        {
            voices->render (left.data(), right.data(), out.count, chunk);
            for (int v = 0; v < kNumVoices; ++v)
                if (active[static_cast<std::size_t> (v)] && voices->isFinished (v))
                {
                    // Frees the bookkeeping of a voice that ended by itself. It was still counted
                    // for this chunk's gain and drops out of the count in the next.
                    active[static_cast<std::size_t> (v)] = false;
                    channels[static_cast<std::size_t> (v)] = 0;
                    startSerials[static_cast<std::size_t> (v)] = 0;
                }
        }
        ++passes;

        for (int i = 0; i < chunk; ++i)
        {
            // Advanced once per sample and shared by the buses, which keeps their balance.
            const float g = gain.next();
            const float c = curve != nullptr ? curve[i] : 1.0f;
            const float scale = g * c;
            for (std::size_t b = 0; b < static_cast<std::size_t> (out.count); ++b)
            {
                // Zero is written outright, since an infinite or NaN sample times zero would be
                // NaN.
                left[b][i] = c == 0.0f ? 0.0f : left[b][i] * scale;
                right[b][i] = c == 0.0f ? 0.0f : right[b][i] * scale;
            }
        }
        start += chunk;
        length -= chunk;
        if (curve != nullptr)
            curve += chunk;
    }
}

void VoiceEventLoop::applyPatch (int v) noexcept
{
    if (voices == nullptr || currentPatch == nullptr)
        return;
    if (polyGlide || mode == VoiceMode::mono)
    {
        voices->setPatch (v, *currentPatch);
        return;
    }
    // A poly note without poly glide never glides.
    VoicePatch patch = *currentPatch;
    // Changed on a copy, so that currentPatch keeps its glide times for mono and poly glide.
    patch.glideSeconds = 0.0;
    patch.oscGlideSeconds = {};
    voices->setPatch (v, patch);
}

void VoiceEventLoop::freeVoice (int v) noexcept
{
    const auto i = static_cast<std::size_t> (v);
    // The seed depends only on the engine seed and the voice index, so a voice gets the same one
    // at each reset until resetEngine changes the engine seed.
    if (voices != nullptr)
        voices->reset (v, voiceSeed (seed, v));
    active[i] = false;
    channels[i] = 0;
    notes[i] = 0;
    noteIds[i] = 0;
    startSerials[i] = 0;
}

void VoiceEventLoop::startVoice (int v, int note, int channel, std::int32_t noteId, float velocity, std::uint64_t time) noexcept
{
    const auto i = static_cast<std::size_t> (v);
    channels[i] = std::clamp (channel, 1, 16);
    notes[i] = std::clamp (note, 0, 127);
    // Counted up before use, so the first note gets 1 and 0 stays the mark of a free voice.
    startSerials[i] = ++noteStartSerial;
    applyPatch (v);
    if (voices != nullptr)
    {
        voices->reset (v, voiceSeed (seed, v));
        voices->startNote (v, note, velocity, static_cast<std::uint32_t> (noteId));
    }
    active[i] = true;
    noteIds[i] = noteId;
    if (polyGlide && mode == VoiceMode::poly)
        chordGlide.recordChordNote (v, note, channel, noteId, time);
}

void VoiceEventLoop::handlePolyEvent (const PolyEvent& e) noexcept
{
    const int v = e.voice;
    const auto type = static_cast<int> (e.type);
    // Types 0 and 1 both start a note. Type 1 takes over a voice that is still active; on an
    // inactive one it starts afresh like type 0.
    if ((type == 0 || type == 1) && v < kNumVoices && e.note <= 127)
    {
        const auto i = static_cast<std::size_t> (v);
        channels[i] = std::clamp (static_cast<int> (e.channel), 1, 16);
        notes[i] = e.note;
        startSerials[i] = ++noteStartSerial;
        applyPatch (v);
        const auto& source = chordGlide.assignment (v);
        // The note id must match, so an assignment left from an earlier note on this voice causes
        // no glide.
        const bool glide = polyGlide && source.valid != 0 && source.noteId == e.slotNoteId;
        if (voices != nullptr)
        {
            if (type == 1 && active[i])
            {
                if (glide)
                    voices->setGlideStart (v, source.frequenciesHz);
                voices->stealNote (v, voiceSeed (seed, v), e.note, e.velocity, static_cast<std::uint32_t> (e.slotNoteId));
            }
            else
            {
                voices->reset (v, voiceSeed (seed, v));
                if (glide)
                    voices->setGlideStart (v, source.frequenciesHz);
                voices->startNote (v, e.note, e.velocity, static_cast<std::uint32_t> (e.slotNoteId));
            }
        }
        active[i] = true;
        noteIds[i] = e.slotNoteId;
        if (polyGlide)
            chordGlide.recordChordNote (v, e.note, e.channel, e.slotNoteId, e.time);
        return;
    }
    switch (e.type)
    {
        // The voice stays active through its release; renderSegment clears it once it has
        // finished, or a freed or killed event does.
        case PolyEventType::releaseBegin:
            if (v < kNumVoices && active[static_cast<std::size_t> (v)] && voices != nullptr)
                voices->releaseNote (v);
            break;
        case PolyEventType::voiceFreed:
        case PolyEventType::voiceKilled:
            if (v < kNumVoices)
            {
                applyPatch (v);
                freeVoice (v);
            }
            break;
        // Only the chord memory is cleared; no voice is touched here.
        case PolyEventType::allNotesOff: resetVoiceEventState(); break;
        case PolyEventType::allSoundOff:
            resetVoiceEventState();
            for (int w = 0; w < kNumVoices; ++w)
                if (active[static_cast<std::size_t> (w)] && channels[static_cast<std::size_t> (w)] == e.channel)
                {
                    applyPatch (w);
                    freeVoice (w);
                }
            break;
        default: break;
    }
}

void VoiceEventLoop::handleMonoEvent (const MonoEvent& e) noexcept
{
    const auto id = static_cast<std::uint32_t> (e.order);
    switch (e.type)
    {
        case MonoEventType::firstNote:
        {
            // A voice still sounding, for instance in its release, is retriggered without a reset.
            // The null test also covers the other branch, which calls voices unchecked.
            const bool restart = ! active[0] || voices == nullptr || voices->isFinished (0);
            if (restart)
                startVoice (0, e.note, e.channel, static_cast<std::int32_t> (id), e.velocity, e.time);
            else
            {
                channels[0] = std::clamp (static_cast<int> (e.channel), 1, 16);
                notes[0] = e.note;
                startSerials[0] = ++noteStartSerial;
                applyPatch (0);
                voices->retriggerNote (0, e.note, e.velocity, id);
                active[0] = true;
                noteIds[0] = static_cast<std::int32_t> (id);
            }
            break;
        }
        case MonoEventType::legato:
            channels[0] = std::clamp (static_cast<int> (e.channel), 1, 16);
            notes[0] = e.note;
            startSerials[0] = ++noteStartSerial;
            applyPatch (0);
            if (voices != nullptr)
                voices->legatoNote (0, e.note, e.velocity, id);
            active[0] = true;
            noteIds[0] = static_cast<std::int32_t> (id);
            break;
        case MonoEventType::release:
            if (active[0] && voices != nullptr)
                voices->releaseNote (0);
            break;
        case MonoEventType::releaseFinished:
        case MonoEventType::killed:
        case MonoEventType::countersSaturated:
            applyPatch (0);
            freeVoice (0);
            break;
        default: break;
    }
}

void VoiceEventLoop::renderModeSwitch (int n) noexcept
{
    int done = 0;
    while (done < n)
    {
        // Stops at the end of the block or of the fade, whichever is nearer. With a crossfade of
        // 120 and blocks of 64, the second block fades out its first 56 samples, passes the
        // midpoint and fades in over the last 8.
        const int len = std::min (n - done, crossfade - static_cast<int> (switchPosition));
        if (switchPhase == 1)
        {
            // The target engine only records the keys pressed during the fade-out.
            extractMidiSlice (done, done + len, false);
            if (targetMode == VoiceMode::poly)
            {
                polyInput.clearEvents();
                polyInput.buildEvents (len, slice);
            }
            else
            {
                monoInput.clearEvents();
                monoInput.buildEvents (len, slice);
            }
            // The old voices get no events during the fade-out, so a key let go now does not
            // release them.
            renderSegment (done, len, fadeOut.data() + switchPosition);
            switchPosition += static_cast<std::uint32_t> (len);
            if (static_cast<int> (switchPosition) >= crossfade)
                switchMidpoint();
            done += len;
        }
        else if (switchPhase == 2)
        {
            const float* curve = fadeIn.data() + switchPosition;
            switchPosition += static_cast<std::uint32_t> (len);
            if (static_cast<int> (switchPosition) >= crossfade)
            {
                switchPhase = 0;
                switchPosition = 0;
            }
            // With the switch over, the last part of the block takes its end events itself.
            if (mode == VoiceMode::poly)
                runPolyEvents (done, len, curve);
            else
                runMonoEvents (done, len, curve);
            done += len;
            if (switchPhase == 0)
            {
                // A waiting request starts its fade-out right here, and the loop goes on with it
                // for the rest of the block.
                if (pendingRequest && requestedMode != mode)
                    beginModeSwitch (requestedMode);
                pendingRequest = false;
            }
        }
        else
        {
            if (mode == VoiceMode::poly)
                runPolyEvents (done, n - done, nullptr);
            else
                runMonoEvents (done, n - done, nullptr);
            return;
        }
    }
    // The slices of a switch leave out the block's last position, so events there, including
    // note-offs clamped to it, are picked up separately.
    if (switchPhase != 0)
        handleEndOfBlockEvents (n);
}

void VoiceEventLoop::handleEndOfBlockEvents (int n) noexcept
{
    // An empty range with includeEnd takes exactly the events at n, which land at position 0.
    extractMidiSlice (n, n, true);
    // During the fade-out the target input only records them. During the fade-in they are applied
    // without rendering and are heard from the next block.
    const bool recordOnly = switchPhase == 1;
    const VoiceMode input = recordOnly ? targetMode : mode;
    if (input == VoiceMode::poly)
    {
        polyInput.clearEvents();
        polyInput.buildEvents (0, slice);
        if (! recordOnly)
            for (int k = 0; k < polyInput.events().size(); ++k)
            {
                if (polyGlide)
                    chordGlide.assign (polyInput.events(), k, chordWindow, voiceView());
                handlePolyEvent (polyInput.events()[k]);
            }
    }
    else
    {
        monoInput.clearEvents();
        monoInput.buildEvents (0, slice);
        if (! recordOnly)
            for (const auto& e : monoInput.events())
                handleMonoEvent (e);
    }
}

void VoiceEventLoop::switchMidpoint() noexcept
{
    for (int v = 0; v < kNumVoices; ++v)
        applyPatch (v);
    resetVoiceEventState();
    // The fade-out has just reached zero, so the voices can be cut without a click.
    for (int v = 0; v < kNumVoices; ++v)
        freeVoice (v);
    gain.reset();
    // Must come before mode changes, as it still names the old input.
    if (mode == VoiceMode::poly)
        polyInput.reset();
    else
        monoInput.reset();
    // Set before startVoice, because applyPatch and the chord memory depend on the mode.
    mode = targetMode;
    if (mode == VoiceMode::poly)
    {
        polyInput.clearReleasedSlots();
        for (int v = 0; v < kNumVoices; ++v)
        {
            const auto s = polyInput.slot (v);
            // Keys still down and notes kept by the pedal start now; those already let go during
            // the fade-out do not.
            if (s.state == PolySlot::held || s.state == PolySlot::sustained)
                startVoice (v, s.note, s.channel, s.noteId, s.velocity, polyInput.clock());
        }
    }
    else
    {
        monoInput.cancelRelease();
        const auto current = monoInput.currentNote();
        if (current.active)
            startVoice (0, current.note, current.channel, static_cast<std::int32_t> (current.key.order),
                        current.key.velocity, monoInput.clock());
    }
    switchPhase = 2;
    switchPosition = 0;
}

void VoiceEventLoop::collectHeldNotes (HeldNoteMask::Words& words) const noexcept
{
    words.fill (0);
    // During the fade-out new key presses reach only the target input, so that one is shown.
    const VoiceMode shown = switchPhase == 1 ? targetMode : mode;
    if (shown == VoiceMode::poly)
    {
        for (int v = 0; v < kNumVoices; ++v)
        {
            const auto s = polyInput.slot (v);
            // Notes kept only by the pedal are left out.
            if (s.state == PolySlot::held)
                HeldNoteMask::setNote (words, s.note);
        }
        return;
    }
    for (int note = 0; note < 128; ++note)
        for (int channel = 1; channel <= 16; ++channel)
            if (monoInput.key (channel, note).pressCount > 0)
            {
                HeldNoteMask::setNote (words, note);
                break;
            }
}
} // namespace tarvelo::dsp
