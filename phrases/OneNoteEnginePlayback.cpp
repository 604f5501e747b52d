// The audio thread's side of the engine: taking the published phrase, the held keys, and the
// phrase's MIDI in time with the host tempo. Nothing here allocates, locks or throws.
#include "phrases/OneNoteEngine.h"

#include "engine/notes/EngineMidi.h"
#include "engine/notes/MidiAppend.h"
#include "phrases/LayerPatchConversion.h"
#include "phrases/OneNoteEngineBuffers.h"
#include "phrases/PhraseRendering.h"
#include "phrases/PhraseTempo.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace tarvelo::onenote
{
// The engine MIDI and One Note swap their buffers every block.
static_assert (dsp::EngineMidi::kReservedBytes == Engine::kOutputBytes);

namespace
{
// Bounds the retries so that a run of publishes cannot hold up the audio thread; after the third
// miss the current copy plays on and the next block tries again.
constexpr int kTakeAttempts = 3;
constexpr int kPitchWheelCentre = 8192;
constexpr int kSustainDown = 64;
// An offset of 7 semitones lies in slot 67, and a slot k sounds at root + k - 60.
constexpr int kSlotOffset = -kLowestPitchOffset; // pitch offset + 60 is the slot
// Used on both sides of a slice border: it leaves an event at the border to the next slice and
// keeps a rounding error from moving an event one sample later.
constexpr double kTickEpsilon = 1e-8;
constexpr std::uint16_t kMaxCount = std::numeric_limits<std::uint16_t>::max();
constexpr std::uint8_t kNoteOn = 0x90, kNoteOff = 0x80, kController = 0xB0, kPitchWheel = 0xE0;
constexpr int kModWheel = 1, kExpression = 11, kSustain = 64, kAllSoundOff = 120, kAllNotesOff = 123;
constexpr int kReleaseVelocity = 100; // keys still held when One Note switches off

bool isLayerChannel (int channel) noexcept { return channel >= 1 && channel <= kPhraseLayerCount; }

// Channels count from 1 here and from 0 in the status byte: a controller on channel 3 gives 0xB2.
std::uint8_t status (std::uint8_t kind, int channel) noexcept { return static_cast<std::uint8_t> (kind | ((channel - 1) & 0x0F)); }

// Bookkeeping only, nothing is emitted. Without it a later retune would strike notes again that
// ended when the pedal came up.
void clearLayerSustained (NoteTables& tables, std::size_t layer) noexcept
{
    tables.sustainedVelocity[layer].fill (0);
    tables.sustainedCount[layer].fill (0);
}

// Compares what decides the notes and leaves the layer sounds out, so a phrase that differs only
// in those counts as the same here.
bool samePhraseShape (const RenderedPhrase& a, const RenderedPhrase& b) noexcept
{
    if (a.phraseIndex != b.phraseIndex || a.resolvedKey != b.resolvedKey || a.rootFollowsKey != b.rootFollowsKey
        || a.lengthTicks != b.lengthTicks || a.eventCount != b.eventCount || a.mute != b.mute
        || a.lowestPitch != b.lowestPitch || a.highestPitch != b.highestPitch)
        return false;
    // The count becomes an iterator offset, so it is held within the event array. Both phrases
    // have equal counts at this point, so one range serves for both.
    const auto count = std::clamp (a.eventCount, 0, kMaxPhraseEvents);
    return std::equal (a.events.begin(), a.events.begin() + count, b.events.begin());
}
} // namespace

void Engine::prepare (double sampleRate)
{
    // The rate is a divisor in processBlock, so NaN, infinity and zero must not get through.
    rate = std::isfinite (sampleRate) && sampleRate >= 8000.0 ? sampleRate : 48000.0;
    buffers->playback.output.ensureSize (static_cast<std::size_t> (kOutputBytes));
    // Runs before the take: with active false, takePublishedPhrase has no playing phrase to stop
    // and emits nothing outside a block.
    reset();
    takePublishedPhrase(); // here rather than in the first block; the reset's restart stays pending
}

void Engine::reset() noexcept
{
    clearPlayback();
    pitchWheelResetRequested.store (false);
    active = false;
    // The taken copy still matches takenWord; the next block starts it as if it were new.
    restartPending = true;
}

// Forgets the sounding notes without sending note-offs. The transposition may keep its old value
// because startPhraseAtHeldKey sets it before the phrase plays again.
void Engine::clearPlayback() noexcept
{
    auto& pb = buffers->playback;
    pb.output.clear();
    pb.positionTicks = pb.positionCompensation = 0.0;
    pb.loopCount = pb.pressCounter = 0;
    pb.heldNotes = {};
    pb.notes = {};
    pb.nextEvent = pb.inputSustain = pb.bentChannel = pb.pitchWheelQueueCount = 0;
    pb.playing = false;
}

bool Engine::isActive() const noexcept { return active; }

bool Engine::playsLoadedSound() const noexcept { return buffers->taken.soundBankCurrent; }

dsp::LayerBendQueue Engine::pitchWheelQueue() const noexcept
{
    const auto& pb = buffers->playback;
    // Hands out the queue's own storage, which the next processBlock refills from index 0, so it
    // has to be read before then.
    return { pb.pitchWheelQueue.data(), pb.pitchWheelQueueCount };
}

const RenderedPhrase& Engine::takenPhrase() const noexcept { return buffers->taken; }

// Claims a buffer, checks the claim, then copies. processBlock must have cleared its output first,
// because stopping the old phrase emits note-offs into the current block.
bool Engine::takePublishedPhrase() noexcept
{
    for (int attempt = 0; attempt < kTakeAttempts; ++attempt)
    {
        const auto word = publishWord.load();
        if (word == takenWord)
            return false;
        // The word also names the buffer: word 7 means buffer 1.
        const auto buffer = static_cast<std::int32_t> (word % kPublishBufferCount);
        copyingBuffer.store (buffer);
        // The word is read again after the claim is stored; both accesses are sequentially
        // consistent, so they cannot swap. If the word has moved on, this buffer no longer holds
        // the latest phrase, so the claim is dropped and the newer word is tried.
        if (publishWord.load() != word)
        {
            copyingBuffer.store (-1);
            continue;
        }
        const auto& source = buffers->published[static_cast<std::size_t> (buffer)];
        // Has to be decided before the copy below, which overwrites the phrase it compares with.
        const bool changed = ! isSamePhrase (source);
        if (changed && active)
            stopPhrase (0);
        buffers->taken = source;
        // Moves on even when the phrase counts as unchanged, since the copy may still bring other
        // sound data. The claim is released only after the copy is complete.
        takenWord = word;
        copyingBuffer.store (-1);
        return changed;
    }
    return false;
}

// Under the loaded sound bank a phrase whose notes, length and mutes are unchanged plays on.
bool Engine::isSamePhrase (const RenderedPhrase& candidate) const noexcept
{
    const auto& current = buffers->taken;
    // Comparing both switches with active makes switching on or off count as a change. Under sound
    // bank 1 the first test fails, so each new publish restarts the phrase there.
    return candidate.soundBankCurrent && candidate.enabled == active && current.enabled == active
           && samePhraseShape (candidate, current);
}

void Engine::processBlock (juce::MidiBuffer& midi, int numSamples, double bpm) noexcept
{
    const double tempo = phraseTempo (bpm);
    lastTempo.store (tempo, std::memory_order_relaxed);
    auto& pb = buffers->playback;
    // The per-block state is reset before anything can emit; the re-centring and the take below
    // may already write to the output or the queue.
    pb.output.clear();
    pb.outputLastSample = std::numeric_limits<std::int32_t>::min();
    pb.emittedCount = 0;
    pb.overflow = false;
    pb.pitchWheelQueueCount = 0;

    // The exchange consumes the request, so it is served once. In deferred mode all three layers
    // are centred, otherwise just the channel the phrase has bent.
    if (pitchWheelResetRequested.exchange (false))
    {
        if (deferPitchWheel)
            for (int channel = 1; channel <= kPhraseLayerCount; ++channel)
                pushPitchWheel (channel, kPitchWheelCentre, 0);
        else if (pb.bentChannel != 0)
            pushPitchWheel (pb.bentChannel, kPitchWheelCentre, 0);
        pb.bentChannel = 0;
    }

    const bool restart = std::exchange (restartPending, false);
    // The take stands first because || would skip it if a pending restart were tested before it.
    const bool changed = takePublishedPhrase() || restart;
    const auto& phrase = buffers->taken;
    // Off before and after the take: returning without the swap leaves the player's MIDI as it
    // came.
    if (! phrase.enabled && ! active)
        return;
    if (changed)
    {
        // One Note is being switched. Going off, takePublishedPhrase or reset has already dealt
        // with the phrase and the held keys sound again; going on, the player's ordinary notes are
        // ended on all 16 channels. A change of phrase while it stays on skips this and keeps the
        // held keys.
        if (! phrase.enabled || ! active)
        {
            if (! phrase.enabled)
                resoundHeldKeys();
            else
                for (int c = 1; c <= kInputChannels; ++c)
                    emit (status (kController, c), kAllNotesOff, 0, 0);
            // After switching on, a key that was already down does not start the phrase; it has to
            // be pressed again.
            pb.heldNotes = {};
            pb.playing = false;
        }
        active = phrase.enabled;
        // Rewound here because startPhraseAtHeldKey rewinds only a stopped phrase, while a new
        // phrase that replaces a playing one must also begin at its first event.
        pb.positionTicks = pb.positionCompensation = 0.0;
        pb.loopCount = 0;
        pb.nextEvent = 0;
        if (active)
            startPhraseAtHeldKey (0);
    }

    // At 120 BPM and 48000 Hz this is 120 * 960 / (48000 * 60) = 0.04 ticks per sample, so 480
    // samples advance the phrase by 19.2 ticks.
    const double ticksPerSample = tempo * kTicksPerQuarter / (rate * 60.0);
    // An empty block gives 0, which keeps the clamp range below valid.
    const int lastSample = std::max (numSamples - 1, 0);
    int previous = 0;
    for (const auto message : midi)
    {
        const int position = std::clamp (message.samplePosition, 0, lastSample);
        if (active)
        {
            // Plays the phrase up to, but not including, the message's sample. The message then
            // acts first at that sample, so phrase events falling on it already use the new root.
            playPhraseEvents (previous, position, ticksPerSample);
            handleInputMessage (message.data, message.numBytes, position);
        }
        else
        {
            // Reached in the block that switches One Note off. The output already holds the
            // resounded keys and replaces midi, so the input must be copied behind them.
            emit (message.data, message.numBytes, position);
        }
        previous = position;
    }
    if (active)
        playPhraseEvents (previous, numSamples, ticksPerSample);

    if (pb.overflow)
        endOverflowedBlock();
    // Exchanges storage instead of copying; the caller's old buffer becomes the output that the
    // next block clears and fills.
    midi.swapWith (pb.output);
}

// Switching off: keys still held sound as ordinary notes.
void Engine::resoundHeldKeys() noexcept
{
    // The table keeps no velocities, hence the fixed one. A key counted twice sounds once, and its
    // later note-off passes through in the ordinary way.
    const auto& held = buffers->playback.heldNotes;
    for (int c = 0; c < kInputChannels; ++c)
        for (int k = 0; k < kNoteSlots; ++k)
            if (held[static_cast<std::size_t> (c)][static_cast<std::size_t> (k)].count != 0)
                emit (status (kNoteOn, c + 1), k, kReleaseVelocity, 0);
}

// Notes update the held-key table and are not passed on; wheel, modulation, expression and sustain
// are mirrored; everything else goes out on its own channel.
void Engine::handleInputMessage (const std::uint8_t* bytes, int size, int position) noexcept
{
    auto& pb = buffers->playback;
    // Messages shorter than three bytes, such as program changes, get kind 0 and fall through to
    // the emit at the end.
    const int kind = size >= 3 ? bytes[0] & 0xF0 : 0;
    if (kind == kNoteOn || kind == kNoteOff)
    {
        auto& held = pb.heldNotes[bytes[0] & 0x0Fu][bytes[1] & 0x7Fu];
        // A note-on with velocity 0 is a release in MIDI and takes the other branch.
        if (kind == kNoteOn && bytes[2] > 0)
        {
            held.count = static_cast<std::uint16_t> (std::min<int> (held.count + 1, kMaxCount));
            // Incremented before use, so stamps start at 1 and beat the initial 0 in the search
            // for the newest key.
            held.stamp = ++pb.pressCounter;
        }
        else if (held.count > 0)
        {
            // The stamp stays, so a key pressed twice and released once keeps its place in the
            // order. A release without a press is ignored.
            --held.count;
        }
        startPhraseAtHeldKey (position);
        return;
    }
    const int controller = kind == kController ? bytes[1] : -1;
    if (controller == kAllNotesOff || controller == kAllSoundOff)
    {
        // The phrase needs a new key press after this, as the held keys are forgotten. The message
        // itself is still passed on below.
        stopPhrase (position);
        pb.heldNotes = {};
        pb.playing = false;
    }
    else if (kind == kPitchWheel || controller == kModWheel || controller == kExpression || controller == kSustain)
    {
        mirrorController (bytes, size, position);
        return;
    }
    emit (bytes, size, position);
}

// A performance controller of the player reaches the three layer channels instead of its own.
void Engine::mirrorController (const std::uint8_t* bytes, int size, int position) noexcept
{
    auto& pb = buffers->playback;
    const bool sustain = (bytes[0] & 0xF0) == kController && bytes[1] == kSustain;
    // Stored before the loop, which merges it with each layer's own pedal.
    if (sustain)
        pb.inputSustain = bytes[2] & 0x7F;
    for (std::size_t l = 0; l < static_cast<std::size_t> (kPhraseLayerCount); ++l)
    {
        std::uint8_t copy[3] { static_cast<std::uint8_t> ((bytes[0] & 0xF0) | l), bytes[1], bytes[2] };
        if (sustain)
        {
            // The higher pedal wins: when the player lets go (0) while the layer's pedal is at
            // 127, the channel gets 127 and its notes ring on.
            const auto value = std::max (pb.inputSustain, pb.notes.layerSustain[l]);
            copy[2] = static_cast<std::uint8_t> (value);
            if (value < kSustainDown)
                clearLayerSustained (pb.notes, l);
        }
        emit (copy, size, position);
    }
}

// Chooses the latest press still held on any channel, so releasing the newest key falls back to
// the one before it. Starts a stopped phrase, retunes a playing one, or stops it when no key is
// left.
void Engine::startPhraseAtHeldKey (int position) noexcept
{
    auto& pb = buffers->playback;
    int key = -1;
    std::uint64_t newest = 0;
    for (const auto& channel : pb.heldNotes)
        for (int k = 0; k < kNoteSlots; ++k)
        {
            const auto& held = channel[static_cast<std::size_t> (k)];
            if (held.count > 0 && held.stamp > newest)
            {
                newest = held.stamp;
                key = k;
            }
        }
    if (key < 0)
    {
        if (pb.playing)
            stopPhrase (position);
        pb.playing = false;
        return;
    }

    heldKey.store (key, std::memory_order_relaxed);
    const auto& phrase = buffers->taken;
    const auto tonic = tonicOffset (phrase.resolvedKey);
    // When the root does not follow the key, only the key's octave counts: keys 64 and 67 both
    // give 60 + tonic before fitting.
    const auto root = fitRoot (phrase, phrase.rootFollowsKey ? key + tonic : key / 12 * 12 + tonic);
    if (! pb.playing)
    {
        // Fresh start at the first event. The retune branch leaves the position alone, so the
        // phrase goes on in the new pitch from where it is.
        pb.positionTicks = pb.positionCompensation = 0.0;
        pb.loopCount = 0;
        pb.nextEvent = 0;
        pb.notes = {};
    }
    else if (root == pb.transposition)
    {
        // A new key with the same root leaves the phrase running without striking its notes again.
        return;
    }
    else
    {
        retune (root, position);
    }
    pb.transposition = root;
    pb.playing = true;
    liveRoot.store (root, std::memory_order_relaxed);
}

// Ends the sounding notes at the old root and sounds the same slots at the new one; the notes a
// pedal holds ring on at the new pitch.
void Engine::retune (std::int32_t root, int position) noexcept
{
    auto& pb = buffers->playback;
    // stopPhrase empties the tables, so they are saved first. It also needs the old transposition
    // for its note-offs, which is why the new root is set after it.
    pb.saved = pb.notes;
    stopPhrase (position);
    pb.notes.layerSustain = pb.saved.layerSustain;
    pb.transposition = root;
    pb.notes.sustainedVelocity = pb.saved.sustainedVelocity;
    pb.notes.sustainedCount = pb.saved.sustainedCount;
    for (std::size_t l = 0; l < static_cast<std::size_t> (kPhraseLayerCount); ++l)
    {
        const int channel = static_cast<int> (l) + 1;
        const auto sustain = std::max (pb.inputSustain, pb.notes.layerSustain[l]);
        // stopPhrase leaves a pedal held only by the layer up. It must be down again before the
        // note pairs below, or their note-offs would end them at once.
        if (sustain >= kSustainDown)
            emit (status (kController, channel), kSustain, sustain, position);
        for (int k = 0; k < kNoteSlots; ++k)
        {
            const auto slot = static_cast<std::size_t> (k);
            // One on/off pair for each note the pedal holds; the loop ends early once the block
            // has overflowed.
            for (int n = 0; n < pb.saved.sustainedCount[l][slot] && ! pb.overflow; ++n)
            {
                // With root 62, slot 67 sounds at 62 + 67 - 60 = 69.
                emit (status (kNoteOn, channel), root + k - kSlotOffset, pb.saved.sustainedVelocity[l][slot], position);
                emit (status (kNoteOff, channel), root + k - kSlotOffset, 0, position);
            }
        }
    }
    for (std::size_t l = 0; l < static_cast<std::size_t> (kPhraseLayerCount); ++l)
        for (int k = 0; k < kNoteSlots; ++k)
        {
            const auto slot = static_cast<std::size_t> (k);
            const auto velocity = pb.saved.soundingVelocity[l][slot];
            if (velocity == 0)
                continue;
            // Struck as often as the slot was sounding, so the note-offs still to come from the
            // phrase find matching notes. The counts are carried over for the same reason.
            for (int n = 0; n < pb.saved.soundingCount[l][slot] && ! pb.overflow; ++n)
                emit (status (kNoteOn, static_cast<int> (l) + 1), root + k - kSlotOffset, velocity, position);
            pb.notes.soundingCount[l][slot] = pb.saved.soundingCount[l][slot];
            pb.notes.soundingVelocity[l][slot] = velocity;
        }
}

// Silences the layers and empties the tables but leaves playing, the position and the player's
// pedal value to the caller; retune relies on that to carry on.
void Engine::stopPhrase (int position) noexcept
{
    auto& pb = buffers->playback;
    if (pb.bentChannel != 0)
    {
        pushPitchWheel (pb.bentChannel, kPitchWheelCentre, position);
        pb.bentChannel = 0;
    }
    for (std::size_t l = 0; l < static_cast<std::size_t> (kPhraseLayerCount); ++l)
    {
        const int channel = static_cast<int> (l) + 1;
        // The pedal goes up first, otherwise the notes released below would ring on under it.
        if (pb.inputSustain >= kSustainDown || pb.notes.layerSustain[l] >= kSustainDown)
            emit (status (kController, channel), kSustain, 0, position);
        for (int k = 0; k < kNoteSlots; ++k)
            if (pb.notes.soundingVelocity[l][static_cast<std::size_t> (k)] != 0)
                emit (status (kNoteOff, channel), pb.transposition + k - kSlotOffset, 0, position);
        // Ends what the single note-off per slot leaves over, such as a pitch struck more than
        // once.
        emit (status (kController, channel), kAllNotesOff, 0, position);
        // The player's foot is still down, so later notes must find the pedal as the player holds
        // it. The layer's own pedal is not restored.
        if (pb.inputSustain >= kSustainDown)
            emit (status (kController, channel), kSustain, pb.inputSustain, position);
    }
    pb.notes = {};
}

// Plays the events of the samples from..to-1 and advances the position by that span. It relies on
// the events being in tick order, since it stops at the first one not yet due.
void Engine::playPhraseEvents (int from, int to, double ticksPerSample) noexcept
{
    auto& pb = buffers->playback;
    const auto& phrase = buffers->taken;
    // An empty slice must not move the position. Without events there is nothing to index, and a
    // length of 0 would let the loop below repeat the phrase without end.
    if (! pb.playing || to <= from || pb.overflow || phrase.eventCount < 1 || phrase.eventCount > kMaxPhraseEvents
        || phrase.lengthTicks <= 0)
        return;
    // Kahan summation keeps the position exact over hours of small blocks.
    const double step = (to - from) * ticksPerSample - pb.positionCompensation;
    const double end = pb.positionTicks + step;
    // Keeps the part lost in rounding; the next slice subtracts it from its step.
    pb.positionCompensation = (end - pb.positionTicks) - step;
    while (! pb.overflow)
    {
        const auto& event = phrase.events[static_cast<std::size_t> (pb.nextEvent)];
        // Ticks count on across repeats instead of wrapping: with a length of 3840, an event at
        // tick 480 in loop 2 is due at 8160.
        const double tick = static_cast<double> (pb.loopCount) * phrase.lengthTicks + event.tick;
        if (tick >= end - kTickEpsilon)
            break;
        // Rounds up so that an event does not sound early: at 0.04 ticks per sample, an event 5
        // ticks ahead falls 125 samples into the slice. The clamp below puts a slightly late event
        // on the first sample.
        const auto offset = std::ceil ((tick - pb.positionTicks) / ticksPerSample - kTickEpsilon);
        const int position = from + static_cast<int> (std::clamp (offset, 0.0, static_cast<double> (to - from - 1)));
        playEvent (event, position);
        if (++pb.nextEvent >= phrase.eventCount)
        {
            ++pb.loopCount;
            pb.nextEvent = 0;
        }
    }
    // Set after the loop because the offsets above are measured from the start of the slice.
    pb.positionTicks = end;
}

void Engine::playEvent (const PhraseEvent& event, int position) noexcept
{
    auto& pb = buffers->playback;
    // A note below the lowest offset wraps to a huge unsigned value, so the single upper-bound
    // test refuses both ends: 70 gives slot 130 and is dropped as well.
    const auto slot = static_cast<std::size_t> (event.note + kSlotOffset);
    const auto layer = static_cast<std::size_t> (event.layer);
    if (layer >= static_cast<std::size_t> (kPhraseLayerCount) || slot >= static_cast<std::size_t> (kNoteSlots))
        return;
    const int channel = event.layer + 1;
    const bool muted = buffers->taken.mute[layer];
    auto& notes = pb.notes;
    if (event.controller < 0 && event.value > 0)
    {
        // The note is not counted either, so its note-off later finds a count of 0 and is dropped
        // too.
        if (muted)
            return;
        emit (status (kNoteOn, channel), pb.transposition + event.note, event.value, position);
        notes.soundingVelocity[layer][slot] = static_cast<std::uint8_t> (event.value);
        notes.soundingCount[layer][slot] = static_cast<std::uint16_t> (std::min<int> (notes.soundingCount[layer][slot] + 1, kMaxCount));
    }
    else if (event.controller < 0)
    {
        auto& count = notes.soundingCount[layer][slot];
        if (count == 0)
            return;
        emit (status (kNoteOff, channel), pb.transposition + event.note, 0, position);
        // The note-off has gone out, but the pedal keeps the note ringing. It is recorded so that
        // retune can sound it again at the new root.
        if (std::max (pb.inputSustain, notes.layerSustain[layer]) >= kSustainDown)
        {
            auto& held = notes.sustainedCount[layer][slot];
            held = static_cast<std::uint16_t> (std::min<int> (held + 1, kMaxCount));
            notes.sustainedVelocity[layer][slot] = notes.soundingVelocity[layer][slot];
        }
        // Comes after the velocity was copied above. Velocity and count must reach zero together,
        // because stopPhrase and retune take a nonzero velocity as the sign of a sounding slot.
        if (--count == 0)
            notes.soundingVelocity[layer][slot] = 0;
    }
    else if (event.controller == kPitchWheelController)
    {
        if (muted)
            return;
        pushPitchWheel (channel, event.value, position);
        // Remembers the channel that stopPhrase has to centre; a value at the centre leaves
        // nothing to undo.
        pb.bentChannel = event.value == kPitchWheelCentre ? 0 : channel;
    }
    else if (event.controller == kSustain)
    {
        // Recorded for a muted layer too, though nothing is sent for it. While the player's pedal
        // is down, a layer's pedal-up sends the player's value instead.
        notes.layerSustain[layer] = event.value;
        const auto sustain = std::max (pb.inputSustain, event.value);
        if (sustain < kSustainDown)
            clearLayerSustained (notes, layer);
        if (! muted)
            emit (status (kController, channel), kSustain, sustain, position);
    }
    else if (! muted)
    {
        emit (status (kController, channel), event.controller, event.value, position);
    }
}

void Engine::pushPitchWheel (int channel, int value, int position) noexcept
{
    auto& pb = buffers->playback;
    if (! deferPitchWheel)
    {
        // Fourteen bits, low seven first: the centre 8192 goes out as 0 and 64.
        emit (status (kPitchWheel, channel), value & 0x7F, (value >> 7) & 0x7F, position);
        return;
    }
    // A full queue counts as overflow like a full output, so the block ends in endOverflowedBlock
    // rather than with a bend missing.
    if (pb.pitchWheelQueueCount >= kPitchWheelQueueSize)
    {
        pb.overflow = true;
        return;
    }
    pb.pitchWheelQueue[static_cast<std::size_t> (pb.pitchWheelQueueCount++)] = { position, channel, value };
}

void Engine::emit (std::uint8_t statusByte, int data1, int data2, int position) noexcept
{
    if (data1 < 0 || data1 > 127) // a pitch the phrase's fitted root cannot reach
        return;
    const std::uint8_t bytes[3] { statusByte, static_cast<std::uint8_t> (data1), static_cast<std::uint8_t> (data2 & 0x7F) };
    emit (bytes, 3, position);
}

void Engine::emit (const std::uint8_t* bytes, int size, int position) noexcept
{
    auto& pb = buffers->playback;
    // Tested before appending, so that the output stays within its reservation and does not have
    // to allocate on the audio thread.
    if (pb.emittedCount >= kMaxBlockMessages || pb.output.data.size() + size + 8 > kOutputBytes)
    {
        pb.overflow = true;
        return;
    }
    dsp::appendMidiMessage (pb.output, bytes, size, position, pb.outputLastSample);
    ++pb.emittedCount;
}

// Out of room: the block ends in all sound off on every channel and the phrase stops.
void Engine::endOverflowedBlock() noexcept
{
    auto& pb = buffers->playback;
    // Emptied first, so the centre bends of deferred mode have room and replace the bends of the
    // abandoned block.
    pb.pitchWheelQueueCount = 0;
    for (int channel = 1; channel <= kPhraseLayerCount; ++channel)
        pushPitchWheel (channel, kPitchWheelCentre, 0);
    pb.bentChannel = 0;
    pb.output.clear();
    for (int channel = 1; channel <= kInputChannels; ++channel)
    {
        const std::uint8_t bytes[3] { status (kController, channel), kAllSoundOff, 0 };
        // Appended directly because emit may refuse: its message count still stands at the value
        // that ended the block.
        dsp::appendMidiBytes (pb.output, bytes, 3, 0);
    }
    // With the held keys forgotten, the phrase stays silent until a key is pressed again, although
    // One Note remains on.
    pb.heldNotes = {};
    pb.notes = {};
    pb.inputSustain = 0;
    pb.playing = false;
}

void Engine::fillLayerVoicePatch (int channel, dsp::VoicePatch& patch) noexcept
{
    const auto& phrase = buffers->taken;
    if (! active || phrase.soundBankCurrent || ! isLayerChannel (channel))
        return;
    const auto l = static_cast<std::size_t> (channel - 1);
    // A negative preset index means the layer uses its sound recipe, which is applied to the patch
    // passed in; a valid preset replaces that patch whole.
    if (phrase.layerPresetIndex[l] < 0)
        applyRecipeToPatch (phrase.layerSounds[l], phrase.layerGainDb[l], patch);
    else if (phrase.layerPatchValid[l])
        patch = phrase.layerPatches[l];
}

void Engine::getLayerChannelOverrides (int channel, float& releaseSeconds, float& releaseCurve) noexcept
{
    const auto& phrase = buffers->taken;
    if (! active || phrase.soundBankCurrent || ! isLayerChannel (channel))
        return;
    const auto l = static_cast<std::size_t> (channel - 1);
    // Follows the same choice as fillLayerVoicePatch, so release and patch come from one source.
    // On the early returns the caller's values stay as they were.
    if (phrase.layerPresetIndex[l] >= 0 && ! phrase.layerPatchValid[l])
        return;
    const auto release = phrase.layerPresetIndex[l] >= 0 ? releaseOfPreset (phrase.layerPatches[l])
                                                         : releaseOfRecipe (phrase.layerSounds[l]);
    releaseSeconds = release.seconds;
    releaseCurve = release.curve;
}
} // namespace tarvelo::onenote
