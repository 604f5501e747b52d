#pragma once

#include "engine/voice/VoicePatch.h"
#include "phrases/SoundRecipe.h"

#include <array>
#include <cstdint>
#include <type_traits>

// A performance rendered for playback: the phrase's note and controller events in time order,
// one record per sounding note for the MIDI export, and the sound each layer plays. A fixed-size
// value of about 125 KB without heap storage, written once by one render and then only read, so
// the audio thread can copy it whole. Keep it on the heap, never on a thread's stack.
namespace tarvelo::onenote
{
inline constexpr int kMaxPhraseEvents = 4160;
inline constexpr int kMaxPhraseNotes = 2048;
inline constexpr int kPhraseLayerCount = 3;      // 0 Chords, 1 Bass, 2 Lead on channels 1..3
inline constexpr int kPitchWheelController = 128; // PhraseEvent::controller of a pitch-wheel value
// Pitch offsets stay within -60..67, so offset + 60 indexes a 128-slot table.
inline constexpr int kLowestPitchOffset = -60;
inline constexpr int kHighestPitchOffset = 67;

struct PhraseEvent
{
    std::int32_t tick = 0;
    std::int32_t note = 0;        // pitch offset from the root; 0 for a controller
    std::int32_t value = 0;       // note-on velocity 1..127, 0 for a note-off, or the controller value
    std::int32_t layer = 0;       // 0..2
    std::int32_t controller = -1; // -1 a note event, 0..127 a controller, 128 the pitch wheel
};

struct PhraseNote
{
    std::int32_t start = 0;  // ticks
    std::int32_t length = 0; // ticks
    std::int32_t pitch = 0;  // offset from the root
    std::int32_t velocity = 0; // 1..127
    std::int32_t layer = 0;
};

inline bool operator== (const PhraseEvent& a, const PhraseEvent& b) noexcept
{
    return a.tick == b.tick && a.note == b.note && a.value == b.value && a.layer == b.layer && a.controller == b.controller;
}

inline bool operator== (const PhraseNote& a, const PhraseNote& b) noexcept
{
    return a.start == b.start && a.length == b.length && a.pitch == b.pitch && a.velocity == b.velocity
           && a.layer == b.layer;
}

// The default member values are the blank phrase.
struct RenderedPhrase
{
    bool enabled = false;
    bool soundBankCurrent = true; // the layers play the loaded synth sound
    bool rootFollowsKey = true;   // performance version 1: the root follows the held key
    std::int32_t phraseIndex = 0;
    std::int32_t resolvedKey = 2;
    std::int32_t lengthTicks = 0; // loop length
    std::int32_t eventCount = 0;
    std::int32_t noteCount = 0;
    std::int32_t lowestPitch = 0;  // 127 for a rendered phrase without notes
    std::int32_t highestPitch = 0; // -127 for a rendered phrase without notes
    std::int32_t droppedCount = 0; // notes shorter than a tick or out of range, what found no room
    std::array<bool, kPhraseLayerCount> mute {};
    std::array<SoundRecipe, kPhraseLayerCount> layerSounds {};     // played under sound bank 0
    std::array<std::int32_t, kPhraseLayerCount> layerPresetIndex { -1, -1, -1 }; // sound bank 1
    std::array<dsp::VoicePatch, kPhraseLayerCount> layerPatches {}; // the converted layer presets
    std::array<bool, kPhraseLayerCount> layerPatchValid {};
    std::array<float, kPhraseLayerCount> layerGainDb {};
    std::array<PhraseEvent, kMaxPhraseEvents> events {};
    std::array<PhraseNote, kMaxPhraseNotes> notes {};
};

static_assert (std::is_trivially_copyable_v<RenderedPhrase>);

// Puts every field of the phrase back to its blank value in place.
void clearRenderedPhrase (RenderedPhrase& phrase) noexcept;
} // namespace tarvelo::onenote
