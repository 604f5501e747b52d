/*
 * Plays a block by cutting it at the note events: sound is rendered up to an event, the event
 * changes the voices, and rendering goes on from there. render() fills the MIDI slice, runEvents()
 * picks the poly or mono input for the current mode, and the handlers start, release or free
 * voices. The per-voice arrays (active, channels, notes, patchPending) are shared by all these
 * steps. A resting voice's patch is only marked as pending and handed over when the voice next
 * starts or is freed. prepare() must have succeeded before a render, and beginBlock() belongs
 * before each block's events.
 */
#include "engine/render/VoiceEventLoop.h"

#include "engine/render/BundleHandOver.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace tarvelo::dsp
{
namespace
{
constexpr int kSliceBytes = 131072;

int statusLength (std::uint8_t status) noexcept
{
    // Program change and channel pressure have two bytes. Everything else counts as three, so a
    // one-byte clock message (0xF8) fails the length test in extractMidiSlice.
    return (status >= 0xC0 && status <= 0xDF) ? 2 : 3;
}

// Events that end notes survive outside the block, clamped into it.
bool endsNotes (const std::uint8_t* b) noexcept
{
    // Reads up to b[2], so the caller must have checked for three bytes. The mask drops the
    // channel: 0x93 with velocity 0 counts as a note-off.
    const int kind = b[0] & 0xF0;
    if (kind == 0x80 || (kind == 0x90 && b[2] == 0))
        return true;
    // Sustain pedal up (controller 64 below 64), all sound off (120) and all notes off (123).
    return kind == 0xB0 && ((b[1] == 64 && b[2] < 64) || b[1] == 120 || b[1] == 123);
}
} // namespace

// Allocates, so it is not for the audio thread. Returns false when the crossfade would not fit its
// tables or memory runs out.
bool VoiceEventLoop::prepare (double sampleRate, int maxBlock)
{
    maxBlockSize = std::max (1, maxBlock);
    // 2.5 ms rounded up: 44100 Hz gives 110.25, so 111 samples.
    crossfade = std::max (2, static_cast<int> (std::ceil (sampleRate * 0.0025)));
    // The tables below hold kMaxCrossfade entries and the loop writes crossfade of them; a longer
    // fade would run past their end.
    if (crossfade > kMaxCrossfade)
        return false;
    // 30 ms in samples, 1440 at 48 kHz, kept between 1 and the largest 32-bit value.
    chordWindow = static_cast<std::uint64_t> (std::clamp (std::llround (sampleRate * 0.03), 1ll, 4294967295ll));
    try
    {
        fadeOut.assign (kMaxCrossfade, 0.0f);
        fadeIn.assign (kMaxCrossfade, 0.0f);
        // Reserved here so that filling the slice during a block needs no allocation while the
        // events fit.
        slice.ensureSize (kSliceBytes);
    }
    catch (const std::bad_alloc&)
    {
        return false;
    }
    const double pi = std::acos (-1.0);
    for (int i = 0; i < crossfade; ++i)
    {
        // Squared cosine and sine add up to one, so the two fades keep a constant sum. With
        // crossfade 4, i = 1 gives a quarter of pi and both gains are 0.5.
        const double angle = (i + 1) * pi / (2.0 * crossfade);
        fadeOut[static_cast<std::size_t> (i)] = static_cast<float> (std::cos (angle) * std::cos (angle));
        fadeIn[static_cast<std::size_t> (i)] = static_cast<float> (std::sin (angle) * std::sin (angle));
    }
    // The cosine of a rounded half pi is not exactly zero, so the end points are set by hand.
    fadeOut[static_cast<std::size_t> (crossfade - 1)] = 0.0f;
    fadeIn[static_cast<std::size_t> (crossfade - 1)] = 1.0f;
    gain.prepare (sampleRate);
    return true;
}

// The seed is stored first because freeVoice() derives each voice's seed from it. Pending patches
// reach the voices before they are reset.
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
        applyPendingAndFree (v);
    noteStartSerial = 0;
    slice.clear();
}

// Unlike resetEngine(), frees the voices without handing over pending patches; their marks stay
// set.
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

// Chord notes are recorded only while poly glide is on, so a change of the setting drops the old
// record rather than gliding from stale notes.
void VoiceEventLoop::beginBlock (bool polyGlideOn) noexcept
{
    if (polyGlideOn != polyGlide)
        resetVoiceEventState();
    polyGlide = polyGlideOn;
    chordGlide.beginBlock();
}

// blockMidi points at the caller's buffer, which must outlive the call. It and the buses are set
// before the branch because both paths work from them.
void VoiceEventLoop::render (const juce::MidiBuffer& engineMidi, const VoiceBuses& buses, int numSamples) noexcept
{
    blockMidi = &engineMidi;
    out = buses;
    blockSize = numSamples;
    if (switchPhase != 0)
    {
        renderVoiceModeSwitch (numSamples);
        return;
    }
    copyBlockMidi();
    runEvents (0, numSamples, nullptr);
}

void VoiceEventLoop::copyBlockMidi() noexcept
{
    // The note input itself keeps what ends notes outside the block and drops the rest.
    slice.clear();
    // Appends the raw event bytes, so order and sample positions stay as they were.
    slice.data.addArray (blockMidi->data);
}

// Takes the events in [from, to), plus those at to when includeEnd is set, so neighbouring slices
// do not share an event. Positions become relative to from: with from 64, an event at 100 lands at
// 36.
void VoiceEventLoop::extractMidiSlice (int from, int to, bool includeEnd) noexcept
{
    slice.clear();
    for (const auto m : *blockMidi)
    {
        const auto* b = m.data;
        if (m.numBytes < 1 || m.numBytes < statusLength (b[0]))
            continue;
        int position = m.samplePosition;
        // Position blockSize itself still counts as inside. In a block of 256, a note-off at 300
        // moves to 256, while a note-on at 300 is dropped so that it cannot start a note at the
        // wrong time.
        if (position < 0 || position > blockSize)
        {
            if (m.numBytes < 3 || ! endsNotes (b))
                continue;
            position = std::clamp (position, 0, blockSize);
        }
        if (position >= from && position <= to && (position < to || includeEnd))
            slice.addEvent (b, m.numBytes, position - from);
    }
}

// The slice must already hold this stretch's events with positions relative to from. curve is an
// optional gain per sample whose first entry belongs to from; null leaves the level alone.
void VoiceEventLoop::runEvents (int from, int length, const float* curve) noexcept
{
    if (mode == VoiceMode::poly)
        runPolyEvents (from, length, curve);
    else
        runMonoEvents (from, length, curve);
}

void VoiceEventLoop::runPolyEvents (int from, int length, const float* curve) noexcept
{
    polyInput.clearEvents();
    const std::uint64_t t0 = polyInput.clock();
    polyInput.buildEvents (length, slice);
    const auto& events = polyInput.events();
    int done = 0;
    for (int k = 0; k < events.size(); ++k)
    {
        const auto& e = events[k];
        // The comparison comes first because the unsigned subtraction would wrap for an earlier
        // time. With t0 1000 and length 64, times 990, 1020 and 1100 give 0, 20 and 64.
        const int pos = e.time < t0 ? 0 : static_cast<int> (std::min<std::uint64_t> (e.time - t0, static_cast<std::uint64_t> (length)));
        // Renders up to the event before handling it, so the change takes effect at its own
        // sample. Events at the same position follow each other with nothing rendered between.
        if (done < pos)
        {
            renderVoiceSegmentWithCurve (from + done, pos - done, curve != nullptr ? curve + done : nullptr);
            done = pos;
        }
        // Has to precede handlePolyEvent(), since startVoice() reads the voice's assignment.
        if (polyGlide)
            chordGlide.assignChordGlide (events, k, chordWindow, voiceView());
        // Counted from the block's start, not the slice's; takeNoteModulation() evaluates a note's
        // start patch at this position.
        eventPosition = from + pos;
        handlePolyEvent (e);
    }
    if (done < length)
        renderVoiceSegmentWithCurve (from + done, length - done, curve != nullptr ? curve + done : nullptr);
}

// Same scheme as runPolyEvents(), but without chord glide, and handleMonoEvent() plays everything
// on voice 0.
void VoiceEventLoop::runMonoEvents (int from, int length, const float* curve) noexcept
{
    monoInput.clearEvents();
    const std::uint64_t t0 = monoInput.clock();
    monoInput.buildEvents (length, slice);
    const auto& events = monoInput.events();
    int done = 0;
    for (const auto& e : events)
    {
        const int pos = e.time < t0 ? 0 : static_cast<int> (std::min<std::uint64_t> (e.time - t0, static_cast<std::uint64_t> (length)));
        if (done < pos)
        {
            renderVoiceSegmentWithCurve (from + done, pos - done, curve != nullptr ? curve + done : nullptr);
            done = pos;
        }
        eventPosition = from + pos;
        handleMonoEvent (e);
    }
    if (done < length)
        renderVoiceSegmentWithCurve (from + done, length - done, curve != nullptr ? curve + done : nullptr);
}

void VoiceEventLoop::renderVoiceSegmentWithCurve (int start, int length, const float* curve) noexcept
{
    while (length > 0)
    {
        // Must be at least 1 or the loop would not advance; the bound passed in is, as length is
        // positive and maxBlockSize is at least 1.
        const int chunk = controlChunkLength (start, std::min (length, maxBlockSize));
        int count = 0;
        // Counted before rendering, so a voice that ends within this chunk lowers the count from
        // the next one on. Four voices give a target gain of 0.5.
        for (bool a : active)
            count += a ? 1 : 0;
        gain.setActiveVoices (count);

        // Room for three buses, so out.count must not exceed 3.
        std::array<float*, 3> left {}, right {};
        for (std::size_t b = 0; b < static_cast<std::size_t> (out.count); ++b)
        {
            left[b] = out.left[b] + start;
            right[b] = out.right[b] + start;
        }
        if (voices != nullptr)
        {
            voices->render (left.data(), right.data(), out.count, chunk);
            // A voice that faded out by itself is taken off the books here. Channel 0 keeps it
            // from matching a later all sound off.
            for (int v = 0; v < kNumVoices; ++v)
                if (active[static_cast<std::size_t> (v)] && voices->isFinished (v))
                {
                    active[static_cast<std::size_t> (v)] = false;
                    channels[static_cast<std::size_t> (v)] = 0;
                    startSerials[static_cast<std::size_t> (v)] = 0;
                }
        }

        for (int i = 0; i < chunk; ++i)
        {
            // Advanced once per sample, outside the bus loop, so that all buses get the same gain
            // and the ramp keeps its length.
            const float g = gain.next();
            const float c = curve != nullptr ? curve[i] : 1.0f;
            const float scale = g * c;
            for (std::size_t b = 0; b < static_cast<std::size_t> (out.count); ++b)
            {
                // A zero curve writes zero instead of multiplying, since a non-finite sample times
                // zero would not be silent.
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

std::array<VoiceNote, VoiceEventLoop::kNumVoices> VoiceEventLoop::voiceNotes() const noexcept
{
    std::array<VoiceNote, kNumVoices> n {};
    for (std::size_t v = 0; v < n.size(); ++v)
        n[v] = { active[v], channels[v], notes[v] };
    return n;
}

int VoiceEventLoop::controlChunkLength (int position, int maxLength) noexcept
{
    if (voiceControl == nullptr)
        return std::max (1, maxLength);
    return voiceControl->controlChunkLength (position, maxLength, noteStartSerial, voiceNotes());
}

// Clears the pending mark, then hands over the voice's own patch, or the shared one when there is
// no voice control. The shared path ignores withoutGlide; applyNoGlidePatch() covers that case.
void VoiceEventLoop::applyFinalPatch (int v, PatchTake take) noexcept
{
    const auto i = static_cast<std::size_t> (v);
    patchPending[i] = false;
    if (voiceControl != nullptr)
        voiceControl->applyFinalPatch (v, { active[i], channels[i], notes[i] }, take);
    else if (voices != nullptr && currentPatch != nullptr)
        setVoicePatch (v, *currentPatch, take.beforeReset);
}

// voices must not be null; the callers check it.
void VoiceEventLoop::setVoicePatch (int v, const VoicePatch& patch, bool beforeReset) noexcept
{
    if (beforeReset)
        voices->setPatchBeforeReset (v, patch);
    else
        voices->setPatch (v, patch);
}

void VoiceEventLoop::applyPendingVoicePatch (int v, PatchTake take) noexcept
{
    if (patchPending[static_cast<std::size_t> (v)])
        applyFinalPatch (v, take);
}

// Sounding voices take the patch now, while resting ones are only marked, which saves handing over
// patches nobody hears.
void VoiceEventLoop::applyVoicePatches() noexcept
{
    for (int v = 0; v < kNumVoices; ++v)
        if (voiceResting (v))
            patchPending[static_cast<std::size_t> (v)] = true;
        else
            applyFinalPatch (v);
}

void VoiceEventLoop::markIdleVoicesPending() noexcept
{
    for (int v = 0; v < kNumVoices; ++v)
        if (voiceResting (v))
            patchPending[static_cast<std::size_t> (v)] = true;
}

void VoiceEventLoop::updateVoicesAtControlPoint (int position) noexcept
{
    if (voiceControl == nullptr)
    {
        applyVoicePatches();
        return;
    }
    voiceControl->updateVoicesAtControlPoint (position, noteStartSerial, voiceNotes());
    if (position == 0)
        markIdleVoicesPending();
}

// True means the patch was evaluated for this note start and handed over, so the caller must not
// apply another. The sources are set first because evaluateStart() is given the channel and note
// they store.
bool VoiceEventLoop::startVoiceModulation (int v, int note, int channel, std::int32_t noteId, float velocity, int position,
                                           PatchTake take) noexcept
{
    if (v >= kNumVoices || voiceControl == nullptr || ! voiceControl->startPatchNeeded (std::clamp (channel, 1, 16)))
        return false;
    setNoteSources (v, note, channel, noteId);
    const auto i = static_cast<std::size_t> (v);
    voiceControl->evaluateStart (v, { active[i], channels[i], notes[i] }, velocity, position, take);
    patchPending[i] = false;
    return true;
}

void VoiceEventLoop::takeNoteModulation (int v, int note, int channel, std::int32_t noteId, float velocity, bool finished,
                                         PatchTake take) noexcept
{
    if (voiceControl != nullptr && voiceControl->oneNotePlaying())
    {
        // a phrase layer's voice takes the patch of its new channel
        channels[static_cast<std::size_t> (v)] = std::clamp (channel, 1, 16);
        patchPending[static_cast<std::size_t> (v)] = true;
    }
    if (startVoiceModulation (v, note, channel, noteId, velocity, eventPosition, take))
        return;
    // Without key ranges the pending patch is the one applied below but for glide; an idle voice
    // that takes a patch twice ends as taking the second once.
    const bool pendingRepeated = voiceControl != nullptr && ! voiceControl->keyRangesActive() && finished;
    // A patch still waiting is built from the old note, before setNoteSources() replaces it. It is
    // skipped only where the later patch makes it redundant.
    if (! pendingRepeated)
        applyPendingVoicePatch (v, { false, take.beforeReset });
    setNoteSources (v, note, channel, noteId);
    if (voiceControl != nullptr)
        applyFinalPatch (v, take); // key ranges and forced one-shots follow the new note
}

// The patch goes first because freeVoice() clears the channel and note it is built from.
void VoiceEventLoop::applyPendingAndFree (int v) noexcept
{
    applyPendingVoicePatch (v, { false, voices != nullptr });
    freeVoice (v);
}

void VoiceEventLoop::freeVoice (int v) noexcept
{
    const auto i = static_cast<std::size_t> (v);
    if (voices != nullptr)
        voices->reset (v, voiceSeed (seed, v));
    active[i] = false;
    channels[i] = 0;
    notes[i] = 0;
    noteIds[i] = 0;
    startSerials[i] = 0;
}

void VoiceEventLoop::setNoteSources (int v, int note, int channel, std::int32_t noteId) noexcept
{
    const auto i = static_cast<std::size_t> (v);
    channels[i] = std::clamp (channel, 1, 16);
    notes[i] = std::clamp (note, 0, 127);
    // Counted up before use, so a started note has a serial of at least 1 and 0 stands for none.
    startSerials[i] = ++noteStartSerial;
    if (voiceControl != nullptr)
        voiceControl->setNoteSources (v, notes[i], channels[i], noteId);
}

void VoiceEventLoop::applyNoGlidePatch (int v, bool beforeReset) noexcept
{
    const auto i = static_cast<std::size_t> (v);
    // Passes active as true because startVoice() sets the flag only after the note has started.
    if (voiceControl != nullptr)
        voiceControl->applyFinalPatch (v, { true, channels[i], notes[i] }, { true, beforeReset });
    else if (voices != nullptr && currentPatch != nullptr)
        setVoicePatch (v, withGlideOff (*currentPatch), beforeReset);
}

bool VoiceEventLoop::voiceFinished (int v) const noexcept { return voices != nullptr && voices->isFinished (v); }

// A voice that is off the books but still sounding in the bank is not resting, so it gets patches
// at once.
bool VoiceEventLoop::voiceResting (int v) const noexcept
{
    return ! active[static_cast<std::size_t> (v)] && (voices == nullptr || voices->isFinished (v));
}

void VoiceEventLoop::startVoice (int v, int note, int channel, std::int32_t noteId, float velocity, std::uint64_t time, bool steal) noexcept
{
    const auto i = static_cast<std::size_t> (v);
    const bool finished = voiceFinished (v);
    // A stolen voice that has already gone inactive has nothing left to take over, so it restarts
    // from a reset like a free one.
    const bool restart = (! steal || ! active[i]) && voices != nullptr;
    const bool polyVoice = mode == VoiceMode::poly;
    // A poly note without poly glide never glides. An idle voice taking a patch twice ends as
    // taking the second once, so its last one goes without glide at once.
    const bool noGlide = polyVoice && ! polyGlide;
    const bool noGlideAtOnce = noGlide && voiceControl != nullptr && finished;
    takeNoteModulation (v, note, channel, noteId, velocity, finished, { noGlideAtOnce, restart });
    if (noGlide && ! noGlideAtOnce)
        applyNoGlidePatch (v, restart);
    const auto& source = chordGlide.assignment (v);
    // The note id must match, or an assignment left from an earlier note on this voice would set
    // the glide.
    const bool glide = polyGlide && polyVoice && source.valid != 0 && source.noteId == noteId;
    if (roundRobin != nullptr && voices != nullptr)
        roundRobin->advanceOneShotRoundRobin (v, *voices);
    if (voices != nullptr)
    {
        // restartNote() takes the glide's start frequencies as an argument; stealNote() has no
        // such argument, so they are set just before it.
        if (restart)
            voices->restartNote (v, voiceSeed (seed, v), note, velocity, static_cast<std::uint32_t> (noteId),
                                 glide ? &source.frequenciesHz : nullptr);
        else
        {
            if (glide)
                voices->setGlideStart (v, source.frequenciesHz);
            voices->stealNote (v, voiceSeed (seed, v), note, velocity, static_cast<std::uint32_t> (noteId));
        }
    }
    // Set last, because the restart decision above needs the state from before this note.
    active[i] = true;
    noteIds[i] = noteId;
    if (polyGlide && polyVoice)
        chordGlide.recordChordNote (v, note, channel, noteId, time);
}

void VoiceEventLoop::handlePolyEvent (const PolyEvent& e) noexcept
{
    const int v = e.voice;
    switch (e.type)
    {
        case PolyEventType::startFree:
        case PolyEventType::startStolen:
            if (v < kNumVoices && e.note <= 127)
                startVoice (v, e.note, e.channel, e.slotNoteId, e.velocity, e.time, e.type == PolyEventType::startStolen);
            break;
        case PolyEventType::releaseBegin:
            if (v < kNumVoices && active[static_cast<std::size_t> (v)] && voices != nullptr)
                voices->releaseNote (v);
            break;
        case PolyEventType::voiceFreed:
        case PolyEventType::voiceKilled:
            if (v < kNumVoices)
                applyPendingAndFree (v);
            break;
        // Only forgets the chord glide; this case does not touch the voices.
        case PolyEventType::allNotesOff: resetVoiceEventState(); break;
        case PolyEventType::allSoundOff:
            resetVoiceEventState();
            for (int w = 0; w < kNumVoices; ++w)
                if (active[static_cast<std::size_t> (w)] && channels[static_cast<std::size_t> (w)] == e.channel)
                    applyPendingAndFree (w);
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
            const bool finished = voiceFinished (0);
            // An idle voice starts from a reset; one still sounding is retriggered without it.
            if (! active[0] || voices == nullptr || finished)
                startVoice (0, e.note, e.channel, static_cast<std::int32_t> (id), e.velocity, e.time, false);
            else
            {
                takeNoteModulation (0, e.note, e.channel, static_cast<std::int32_t> (id), e.velocity, finished);
                if (roundRobin != nullptr)
                    roundRobin->advanceOneShotRoundRobin (0, *voices);
                voices->retriggerNote (0, e.note, e.velocity, id);
                active[0] = true;
                noteIds[0] = static_cast<std::int32_t> (id);
            }
            break;
        }
        case MonoEventType::legato:
            // The patch and sources change before the voice moves to the new note, which it does
            // without a restart.
            takeNoteModulation (0, e.note, e.channel, static_cast<std::int32_t> (id), e.velocity, voiceFinished (0));
            if (voices != nullptr)
                voices->legatoNote (0, e.note, e.velocity, id);
            active[0] = true;
            noteIds[0] = static_cast<std::int32_t> (id);
            break;
        case MonoEventType::release:
            applyPendingVoicePatch (0);
            if (active[0] && voices != nullptr)
                voices->releaseNote (0);
            break;
        case MonoEventType::releaseFinished:
        case MonoEventType::killed:
        case MonoEventType::countersSaturated: applyPendingAndFree (0); break;
        // Other events still deliver a waiting patch to the voice.
        default: applyPendingVoicePatch (0); break;
    }
}

void VoiceEventLoop::collectHeldNotes (HeldNoteMask::Words& words) const noexcept
{
    words.fill (0);
    // In switch phase 1 the notes are read from the mode being switched to.
    const VoiceMode shown = switchPhase == 1 ? targetMode : mode;
    if (shown == VoiceMode::poly)
    {
        for (int v = 0; v < kNumVoices; ++v)
        {
            const auto s = polyInput.slot (v);
            // Slots in another state, such as a voice still fading after its key went up, are left
            // out.
            if (s.state == PolySlot::held)
                HeldNoteMask::setNote (words, s.note);
        }
        return;
    }
    // Mono plays one voice while several keys may be down, so the keys are scanned instead of
    // voices. One channel holding the note is enough.
    for (int note = 0; note < 128; ++note)
        for (int channel = 1; channel <= 16; ++channel)
            if (monoInput.key (channel, note).pressCount > 0)
            {
                HeldNoteMask::setNote (words, note);
                break;
            }
}
} // namespace tarvelo::dsp
