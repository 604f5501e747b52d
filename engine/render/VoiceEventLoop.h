#pragma once

#include "engine/render/ChordGlide.h"
#include "engine/notes/MonoNoteInput.h"
#include "engine/notes/PolyNoteInput.h"
#include "engine/render/VoiceBank.h"
#include "engine/render/VoiceControl.h"
#include "engine/render/VoiceCountGain.h"
#include "engine/output/HeldNoteMask.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

// Renders the voices in stretches that end exactly at the note events of a block, in the
// polyphonic or the monophonic engine, applies the events to the voices, scales the sum by the
// sounding voice count, glides poly chords from the previous chord and crossfades a switch of
// the voice mode (outgoing engine out, voices reset, incoming engine in). Audio thread only
// after prepare.
namespace tarvelo::dsp
{
class BundleHandOver;

enum class VoiceMode : std::uint8_t { mono = 0, poly = 1 };

// Stereo buses the voices add into for one block: bus 0 is the host buffer.
struct VoiceBuses
{
    std::array<float*, 3> left {};
    std::array<float*, 3> right {};
    int count = 1;
};

class VoiceEventLoop
{
public:
    static constexpr int kNumVoices = VoiceBank::kNumVoices;
    static constexpr int kMaxCrossfade = 1024;

    VoiceEventLoop (PolyNoteInput& poly, MonoNoteInput& mono) noexcept : polyInput (poly), monoInput (mono) {}

    // [message] Crossfade curves, chord window and gain ramp for the rate; reserves the slice
    // buffer. False when the crossfade would exceed 1024 samples.
    bool prepare (double sampleRate, int maxBlock);
    void setVoices (VoiceBank* bank) noexcept { voices = bank; }
    // The patch given to a voice at its note start; must outlive the loop.
    void setPatch (const VoicePatch* patch) noexcept { currentPatch = patch; }
    // The per-voice modulation; null hands every voice the plain patch. Must outlive the loop.
    void setVoiceControl (VoiceControl* control) noexcept { voiceControl = control; }
    // Advances the one-shot round robin at every note start; null: none. Must outlive the loop.
    void setRoundRobin (BundleHandOver* handOver) noexcept { roundRobin = handOver; }

    // Voices, slots, glide and gain back to rest; no switch runs and every mode is `mode`.
    void resetEngine (std::uint64_t seed, VoiceMode mode) noexcept;
    // Voices and slots to rest, the switch idle towards POLY, the current mode kept.
    void release() noexcept;
    void resetVoiceEventState() noexcept;

    // Once per block before the mode request: poly glide state and the chord group time.
    void beginBlock (bool polyGlideOn) noexcept;
    // The mode the parameter asks for; starts a switch or remembers the request.
    void requestMode (VoiceMode mode) noexcept;
    // Renders the block from the block's engine MIDI into the buses.
    void render (const juce::MidiBuffer& engineMidi, const VoiceBuses& buses, int numSamples) noexcept;
    // Every voice still sounding takes the current patch; the others take it at their next note.
    void applyVoicePatches() noexcept;
    // The control-rate update at a block position: bends, sources and the sounding voices' patches.
    void updateVoicesAtControlPoint (int position) noexcept;
    // Held notes of the mode in force (the target during the fade-out).
    void collectHeldNotes (HeldNoteMask::Words& words) const noexcept;

    [[nodiscard]] VoiceMode currentMode() const noexcept { return mode; }
    [[nodiscard]] int switchState() const noexcept { return switchPhase; }
    [[nodiscard]] int crossfadeLength() const noexcept { return crossfade; }
    [[nodiscard]] const float* fadeOutCurve() const noexcept { return fadeOut.data(); }
    [[nodiscard]] const float* fadeInCurve() const noexcept { return fadeIn.data(); }
    [[nodiscard]] bool isActive (int voice) const noexcept { return active[static_cast<std::size_t> (voice & 7)]; }
    // The note-start serial of the voice's last note start; a later start has a larger one.
    [[nodiscard]] std::uint64_t startSerial (int voice) const noexcept { return startSerials[static_cast<std::size_t> (voice & 7)]; }

private:
    // Renders all voices for a stretch, scaled by the voice-count gain and, unless null, curve.
    void renderVoiceSegmentWithCurve (int start, int length, const float* curve) noexcept;
    // The next chunk to render in one piece: the whole stretch while no modulation moves.
    [[nodiscard]] int controlChunkLength (int position, int maxLength) noexcept;
    [[nodiscard]] std::array<VoiceNote, kNumVoices> voiceNotes() const noexcept;
    void markIdleVoicesPending() noexcept;
    // The block's MIDI as the note input of the whole-block loop reads it.
    void copyBlockMidi() noexcept;
    // The event loop of the mode in force over [from, from + length) of the block, reading the
    // slice or the block copy prepared for it; voices render between events, scaled by curve.
    void runEvents (int from, int length, const float* curve) noexcept;
    void runPolyEvents (int from, int length, const float* curve) noexcept;
    void runMonoEvents (int from, int length, const float* curve) noexcept;
    void handlePolyEvent (const PolyEvent& e) noexcept;
    void handleMonoEvent (const MonoEvent& e) noexcept;
    // The note's channel, key and start serial on voice v.
    void setNoteSources (int v, int note, int channel, std::int32_t noteId) noexcept;
    // Applies the voice's patch for a starting note; false when the voice keeps its present one.
    bool startVoiceModulation (int v, int note, int channel, std::int32_t noteId, float velocity, int position,
                               PatchTake take) noexcept;
    // startVoiceModulation, or the pending patch and the note's sources when it applied none (an idle
    // voice without key ranges skips the pending patch: the note start applies it again). finished:
    // voiceFinished (v) as the note start found it.
    void takeNoteModulation (int v, int note, int channel, std::int32_t noteId, float velocity, bool finished,
                             PatchTake take = {}) noexcept;
    void applyFinalPatch (int v, PatchTake take = {}) noexcept;
    void applyPendingVoicePatch (int v, PatchTake take = {}) noexcept;
    // The patch without glide of a poly note when poly glide is off, unless takeNoteModulation applied it.
    void applyNoGlidePatch (int v, bool beforeReset) noexcept;
    void setVoicePatch (int v, const VoicePatch& patch, bool beforeReset) noexcept;
    // Whether the bank's voice v has finished sounding (false without a bank): decided once per note start.
    [[nodiscard]] bool voiceFinished (int v) const noexcept;
    // Neither the loop nor the bank has the voice sounding: it takes a patch at its next note
    // (without a bank, only the loop decides; unlike voiceFinished, which is then false).
    [[nodiscard]] bool voiceResting (int v) const noexcept;
    // A note start; steal fades out a sounding voice first. Poly notes glide from their source.
    void startVoice (int v, int note, int channel, std::int32_t noteId, float velocity, std::uint64_t time, bool steal) noexcept;
    void freeVoice (int v) noexcept;
    void applyPendingAndFree (int v) noexcept;
    void extractMidiSlice (int from, int to, bool includeEnd) noexcept;
    void beginVoiceModeSwitch (VoiceMode target) noexcept;
    void renderVoiceModeSwitch (int numSamples) noexcept;
    void switchMidpoint() noexcept;
    // Phase 2 is over: idle, or straight into the switch requested meanwhile.
    void endVoiceModeSwitch() noexcept;
    // The events at exactly the block end after a switch stretch: recorded by the target's note
    // input while fading out, else handled by the mode in force.
    void handleEndOfBlockEvents (int numSamples) noexcept;
    [[nodiscard]] ChordGlide::VoiceView voiceView() const noexcept { return { &active, &noteIds, voices }; }

    PolyNoteInput& polyInput;
    MonoNoteInput& monoInput;
    VoiceBank* voices = nullptr;
    const VoicePatch* currentPatch = nullptr;
    VoiceControl* voiceControl = nullptr;
    BundleHandOver* roundRobin = nullptr;
    int eventPosition = 0; // block position of the event being handled
    const juce::MidiBuffer* blockMidi = nullptr;
    juce::MidiBuffer slice;
    VoiceBuses out;
    int blockSize = 0;
    int maxBlockSize = 1;

    std::array<bool, kNumVoices> active {};
    std::array<std::int32_t, kNumVoices> channels {};
    std::array<std::int32_t, kNumVoices> notes {};
    std::array<std::int32_t, kNumVoices> noteIds {};
    std::array<std::uint64_t, kNumVoices> startSerials {};
    std::array<bool, kNumVoices> patchPending {};
    std::uint64_t noteStartSerial = 0;

    VoiceCountGain gain;
    ChordGlide chordGlide;
    std::uint64_t chordWindow = 1440;
    bool polyGlide = false;

    std::vector<float> fadeOut, fadeIn;
    int crossfade = 2;
    VoiceMode mode = VoiceMode::poly;
    VoiceMode targetMode = VoiceMode::poly;
    VoiceMode requestedMode = VoiceMode::poly;
    int switchPhase = 0; // 0 none, 1 fading out, 2 fading in
    std::uint32_t switchPosition = 0;
    bool pendingRequest = false;

    std::uint64_t seed = 0;
};
} // namespace tarvelo::dsp
