#pragma once

#include "engine/notes/LayerBend.h"
#include "engine/notes/PerformanceControllers.h"
#include "engine/notes/PerformanceRequests.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <cstddef>
#include <atomic>
#include <cstdint>
#include <limits>

// The engine's MIDI path: filters and caps the host's MIDI, adds the on-screen keyboard and the
// performance wheels, picks out macro controllers and MIDI learn, and applies mod wheel, pitch
// bend and aftertouch to the controller state at their sample positions. Notes are left to the
// note inputs and the arpeggiator, which read midi().
namespace tarvelo::dsp
{
// Parameter values the MIDI path reads; null or non-finite values take each one's fallback.
struct EngineMidiParameters
{
    std::array<const std::atomic<float>*, PerformanceRequests::kNumMacros> macroMidiCc {}; // macroN.midi.cc
    const std::atomic<float>* pitchBendRangeUp = nullptr;   // pitchbend.range.up, semitones
    const std::atomic<float>* pitchBendRangeDown = nullptr; // pitchbend.range.down, semitones
};

class EngineMidi
{
public:
    static constexpr int kReservedBytes = 131072;
    static constexpr int kMaxHostMessages = 4096;
    static constexpr int kEndOfBlock = std::numeric_limits<std::int32_t>::max();
    static constexpr int kKeyboardChannel = 16;

    explicit EngineMidi (PerformanceRequests& requestsToUse) noexcept : requests (requestsToUse) {}

    // [message] Before prepare; the pointers must outlive this object.
    void setParameters (const EngineMidiParameters& parameters) noexcept { params = parameters; }

    // [message] Reserves the engine buffer; false when it cannot be allocated.
    bool prepare();

    // [audio] Controllers to rest (mod wheel from modWheel0to1), pending wheels and on-screen
    // keys dropped, the all-sound-off request cleared, the buffer emptied.
    void reset (float modWheel0to1) noexcept;

    // [audio] MIDI learn and macro controller values from the host's MIDI, before it is consumed.
    void scanMacroControllers (const juce::MidiBuffer& hostMidi) noexcept;

    // [audio] Rebuilds midi() from the host's MIDI and the editor's requests; empties hostMidi.
    void buildEngineMidi (juce::MidiBuffer& hostMidi) noexcept;

    // [audio] Once per block after midi() is complete: read positions to the start, One Note's
    // layer bends of this block.
    void beginControllerPass (LayerBendQueue layerBends) noexcept;

    // [audio] Applies controllers of midi() and layer bends up to a sample position; positions
    // only move forward within a block.
    void applyControllerEvents (int upToSample) noexcept;

    // [audio] The bend in semitones for the current bend position, published to the controllers.
    float updatePitchBend() noexcept;

    [[nodiscard]] juce::MidiBuffer& midi() noexcept { return engineMidi; }
    [[nodiscard]] const PerformanceControllers& controllers() const noexcept { return state; }
    [[nodiscard]] bool isOnScreenKeyHeld (int note) const noexcept;

private:
    // Ring messages, up to 128 overflow releases, all-sound-off, pitch wheel and mod wheel.
    static constexpr int kLocalRecords = KeyboardRing::kSize + 128 + 3;
    static constexpr int kLocalAreaBytes = kLocalRecords * 9;

    int addOnScreenMessages (std::uint8_t* area) noexcept;
    void applyControllerMessage (const std::uint8_t* bytes, int size) noexcept;
    void setOnScreenKey (int note, bool held) noexcept;
    [[nodiscard]] int macroController (int macro) const noexcept;

    PerformanceRequests& requests;
    EngineMidiParameters params;
    PerformanceControllers state;
    juce::MidiBuffer engineMidi;
    std::array<std::uint64_t, 2> onScreenHeld {};
    LayerBendQueue bendQueue;
    int bendReadIndex = 0;
    int readOffset = 0;
};
} // namespace tarvelo::dsp
