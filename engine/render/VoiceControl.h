#pragma once

#include "engine/notes/EngineMidi.h"
#include "engine/modulation/GlobalModulation.h"
#include "engine/render/VoiceBank.h"
#include "engine/modulation/VoiceModulation.h"
#include "engine/modulation/LfoEngine.h"
#include "engine/render/OneNoteSeam.h"

#include <array>
#include <cstdint>

// What the voice loop adds per voice to the block's patch: the note's own sources and random
// seed, the per-voice patch evaluated at a note start when some modulation must be fixed there,
// the final touches (One Note layer sounds and role routing, forced one-shot mode, key ranges)
// and the control-rate updates that move pitch bend, sources and patches every 16 samples while
// modulation moves. [audio]
namespace tarvelo::dsp
{
// The per-block results of the sync that the voice updates read.
struct VoiceControlSettings
{
    std::array<float, 3> keyLow { 0.0f, 0.0f, 0.0f };
    std::array<float, 3> keyHigh { 127.0f, 127.0f, 127.0f };
    bool keyRangeActive = false;
    std::array<bool, 3> oneShotForced {};
    bool startPatchNeeded = false; // glide or envelope-stage modulation is fixed at the note start
    bool oneNoteRoleRouting = false; // the state property: layers of the loaded sound split the oscillators
    bool snapMacros = false;         // the voices' MACRO sources take their targets without smoothing
};

// One voice's note as the loop keeps it.
struct VoiceNote
{
    bool active = false;
    std::int32_t channel = 0;
    std::int32_t note = 0;
};

// How a starting note's voice takes its patch: withoutGlide for a poly note that must not glide,
// beforeReset when the voice is reset right after (VoiceBank::setPatchBeforeReset).
struct PatchTake
{
    bool withoutGlide = false;
    bool beforeReset = false;
};

class VoiceControl
{
public:
    static constexpr int kNumVoices = VoiceBank::kNumVoices;
    static constexpr std::uint64_t kTick = 16;
    static constexpr std::uint64_t kMaxElapsedTicks = 4096;

    struct Parts
    {
        GlobalModulation* modulation = nullptr;
        const LfoEngine* lfos = nullptr;
        EngineMidi* midi = nullptr;
        const VoiceModulationFlags* flags = nullptr;
        const VoicePatch* patch = nullptr;
        const std::array<std::int32_t, 3>* pitchSnaps = nullptr; // the LFOs' pitch snap 0..2
        OneNoteSeam* oneNote = nullptr;
    };

    void setParts (const Parts& parts) noexcept { p = parts; }
    void setVoices (VoiceBank* bank) noexcept { voices = bank; }
    void prepare (double sampleRate) noexcept { rate = sampleRate; }
    // Schedule, bends and seeds back to rest.
    void reset (std::uint64_t seed) noexcept;

    // Once per block: the sync's settings, the block's start clock, the bend target and the One
    // Note playback state.
    void beginBlock (const VoiceControlSettings& settings, std::uint64_t blockStartClock, float bendSemitones) noexcept;

    // Invalidates the voice's cache; the note's seed, KEYTRACK and RANDOM; channel 1..16.
    void setNoteSources (int v, int note, int channel, int noteId) noexcept;
    // Whether a note on the channel needs its patch evaluated at the start.
    [[nodiscard]] bool startPatchNeeded (int channel) const noexcept;
    [[nodiscard]] bool oneNotePlaying() const noexcept { return oneNoteActive; }
    // Whether a voice's final patch depends on its note (the key ranges silence oscillators).
    [[nodiscard]] bool keyRangesActive() const noexcept { return settings.keyRangeActive; }
    // The voice's sources at the note start and its patch evaluated with the LFOs at position.
    void evaluateStart (int v, const VoiceNote& note, float velocity, int position, PatchTake take = {}) noexcept;
    // The final patch of voice v to the voice.
    void applyFinalPatch (int v, const VoiceNote& note, PatchTake take = {}) noexcept;

    // The next chunk length; runs the control-point update when the position or a note start is new.
    [[nodiscard]] int controlChunkLength (int position, int maxLength, std::uint64_t noteStartSerial,
                                          const std::array<VoiceNote, kNumVoices>& notes) noexcept;
    void updateVoicesAtControlPoint (int position, std::uint64_t noteStartSerial, const std::array<VoiceNote, kNumVoices>& notes) noexcept;

    [[nodiscard]] std::uint64_t noteSeed (int v) const noexcept { return seeds[static_cast<std::size_t> (v & 7)]; }
    [[nodiscard]] float smoothedBend() const noexcept { return bendSmoothed; }
    [[nodiscard]] const VoicePatch& voicePatch (int v) const noexcept { return patches[static_cast<std::size_t> (v & 7)]; }
    // Per-voice evaluations that ran directly, not from the cache, since the last reset.
    [[nodiscard]] std::uint64_t directEvaluations() const noexcept { return directCount; }

private:
    [[nodiscard]] bool moving() const noexcept;
    [[nodiscard]] static bool layerChannel (int channel) noexcept { return channel >= 1 && channel <= 3; }
    // Whether One Note gives a voice on the channel a patch of its own (layer sound or role).
    [[nodiscard]] bool oneNoteShapes (int channel) const noexcept { return (layerSounds || roleRouting) && layerChannel (channel); }
    void smoothBends (std::uint64_t elapsed) noexcept;
    void updateSources (int v, std::uint64_t position, float velocity, std::uint64_t elapsed, bool atStart) noexcept;
    void evaluateVoice (int v, std::uint64_t position, bool withLfos) noexcept;

    Parts p;
    VoiceBank* voices = nullptr;
    VoiceControlSettings settings;
    std::array<VoicePatch, kNumVoices> patches {};
    std::array<std::uint64_t, kNumVoices> seeds {};
    std::array<int, kNumVoices> channels {};
    std::uint64_t engineSeed = 0;
    double rate = 48000.0;
    std::uint64_t blockClock = 0, tickCounter = 0, scheduledPosition = ~0ull, scheduledSerial = 0;
    float bendTarget = 0.0f, bendSmoothed = 0.0f;
    std::array<float, 3> layerBends {}; // smoothed, layer channels 1..3
    bool layerBendsActive = false;
    std::uint64_t directCount = 0;
    bool oneNoteActive = false, layerSounds = false, roleRouting = false;
    VoicePatch layerPatch;
};
} // namespace tarvelo::dsp
