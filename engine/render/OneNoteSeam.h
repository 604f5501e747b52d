#pragma once

#include "engine/notes/LayerBend.h"
#include "engine/voice/VoicePatch.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <cstdint>

// What the render path asks of One Note on the audio thread: the phrase engine lives above the
// engine and implements this, so the engine never sees the phrase types.
namespace tarvelo::dsp
{
class OneNoteSeam
{
public:
    // [audio setup] With defer, the phrase's pitch-wheel values go to pitchWheelQueue() instead
    // of the MIDI; set before the first prepare and kept.
    virtual void setDeferPitchWheel (bool defer) noexcept = 0;
    // [audio setup] Reserves the block MIDI (may throw std::bad_alloc) and clears the playback.
    virtual void prepare (double sampleRate) = 0;
    // [audio] The playback state of prepare; nothing is emitted.
    virtual void reset() noexcept = 0;
    // [audio] While One Note is on, the player's keys drive the phrase, whose events replace
    // midi; otherwise midi stays as it is. bpm outside 20..400 counts as 120.
    virtual void processBlock (juce::MidiBuffer& midi, int numSamples, double bpm) noexcept = 0;
    // [audio] The layer bends of the last block in time order (deferred mode only).
    [[nodiscard]] virtual LayerBendQueue pitchWheelQueue() const noexcept = 0;
    // [audio] Whether One Note is on at the audio side, whether the phrase plays with the loaded
    // synth sound, and the publish word of the phrase taken last (its change shows a new phrase).
    [[nodiscard]] virtual bool isActive() const noexcept = 0;
    [[nodiscard]] virtual bool playsLoadedSound() const noexcept = 0;
    [[nodiscard]] virtual std::uint64_t takenPhraseWord() const noexcept = 0;
    // [audio] The sound of the phrase layer on channel 1..3 in place of the patch.
    virtual void fillLayerVoicePatch (int channel, VoicePatch& patch) noexcept = 0;
    // [audio] The amp release (seconds) and release curve of the layer on channel 1..3.
    virtual void getLayerChannelOverrides (int channel, float& releaseSeconds, float& releaseCurve) noexcept = 0;

protected:
    ~OneNoteSeam() = default;
};
} // namespace tarvelo::dsp
