#pragma once

#include "phrases/OneNoteEngine.h"

#include <array>
#include <cstdint>

// The engine's heap block: the three publish buffers, the audio thread's copy of the phrase and
// the audio thread's playback state. Shared by the message-side and the audio-side sources.
namespace tarvelo::onenote
{
inline constexpr int kPublishBufferCount = 3;
inline constexpr int kInputChannels = 16;
inline constexpr int kNoteSlots = 128;

// Per layer and pitch slot (offset + 60): the notes the phrase sounds and those a pedal holds.
struct NoteTables
{
    using Velocities = std::array<std::array<std::uint8_t, kNoteSlots>, kPhraseLayerCount>;
    using Counts = std::array<std::array<std::uint16_t, kNoteSlots>, kPhraseLayerCount>;

    Velocities soundingVelocity {};
    Counts soundingCount {};
    Velocities sustainedVelocity {};
    Counts sustainedCount {};
    std::array<std::int32_t, kPhraseLayerCount> layerSustain {}; // last controller 64 of each layer
};

struct HeldNote
{
    std::uint16_t count = 0;  // presses not yet released
    std::uint64_t stamp = 0;  // of the latest press
};

struct Engine::Playback
{
    juce::MidiBuffer output;
    std::int32_t outputLastSample = 0;
    double positionTicks = 0.0;
    double positionCompensation = 0.0;
    std::uint64_t loopCount = 0;
    std::uint64_t pressCounter = 0;
    std::array<std::array<HeldNote, kNoteSlots>, kInputChannels> heldNotes {};
    NoteTables notes;
    NoteTables saved; // the tables kept across a retune
    std::int32_t nextEvent = 0;
    std::int32_t transposition = 60;
    std::int32_t emittedCount = 0;
    std::int32_t inputSustain = 0;
    std::int32_t bentChannel = 0;
    std::array<dsp::LayerBend, Engine::kPitchWheelQueueSize> pitchWheelQueue {};
    std::int32_t pitchWheelQueueCount = 0;
    bool playing = false;
    bool overflow = false;
};

struct Engine::Buffers
{
    std::array<RenderedPhrase, kPublishBufferCount> published {};
    RenderedPhrase taken {}; // the audio thread's copy
    Playback playback;
};
} // namespace tarvelo::onenote
