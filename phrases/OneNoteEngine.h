#pragma once

#include "engine/voice/VoicePatch.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <cstdint>
#include <mutex>

// One Note: holding one key plays a generated phrase. This is the engine's outer shape for the
// processor (audio setup, the per-block MIDI pass and the performance state that travels in the
// host state); until the phrase engine arrives it is never active and passes MIDI through
// unchanged. The performance text is a JSON object {"format": 1..6, "root": 0..127, "soundBank":
// 1..2}; a text without "soundBank" plays the current sound bank. The render path reads the
// playback state below without a lock; while the engine is not active it changes nothing.
namespace tarvelo::onenote
{
class Engine
{
public:
    // Sound bank 1: the phrase layers play sounds of their own; 2: the loaded synth sound.
    static constexpr int kLegacySoundBank = 1;
    static constexpr int kCurrentSoundBank = 2;

    // Seed 0 draws a seed from the system random generator.
    explicit Engine (std::uint64_t seed);
    virtual ~Engine() = default;

    // [audio setup] A rate that is not finite or below 8000 becomes 48000.
    void prepare (double sampleRate);
    void reset() noexcept;

    // [audio] bpm outside 20..400 counts as 120.
    void processBlock (juce::MidiBuffer& midi, int numSamples, double bpm) noexcept;

    // [audio] Playback state: whether a phrase plays, whether it plays with the loaded synth
    // sound (else each layer plays a preset sound or a sound recipe of its own) and the
    // published phrase, whose change shows a new phrase.
    [[nodiscard]] virtual bool isActive() const noexcept { return false; }
    [[nodiscard]] virtual bool playsLoadedSound() const noexcept { return true; }
    [[nodiscard]] virtual const void* publishedPhrase() const noexcept { return nullptr; }
    // [audio] The sound of the phrase layer on channel 1..3 (its preset's patch or its sound
    // recipe) in place of the patch.
    virtual void fillLayerVoicePatch (int /*channel*/, dsp::VoicePatch& /*patch*/) noexcept {}
    // [audio] The amp release (seconds) and release curve of the layer on channel 1..3.
    virtual void getLayerChannelOverrides (int /*channel*/, float& /*releaseSeconds*/, float& /*releaseCurve*/) noexcept {}

    // [any] The performance text with the live root / with the stored root.
    [[nodiscard]] juce::String getPerformanceJson() const;
    [[nodiscard]] juce::String getPerformanceSnapshotJson() const;
    // [any] Whether the performance state has been touched (restored or edited).
    [[nodiscard]] bool hasPerformanceState() const;
    // At most 16 KB parsing as a performance state of format 1..6; changes nothing. [any]
    [[nodiscard]] static bool isValidPerformanceJson (const juce::String& text);
    // [message or state restore] False changes nothing; true stores it, marks it touched and
    // sets the live root.
    bool restorePerformance (const juce::String& text);
    // [message or state restore] The default performance; live root 60.
    void resetPerformance();
    // [any] Whether the layers play the loaded synth sound.
    [[nodiscard]] bool isSoundBankCurrent() const;
    // [message] Makes the layers play the loaded synth sound; marks the state touched.
    void adoptCurrentSoundBank();
    [[nodiscard]] std::uint64_t seed() const noexcept { return engineSeed; }
    [[nodiscard]] double sampleRate() const noexcept { return rate; }

private:
    static constexpr int kDefaultRoot = 60;

    std::uint64_t engineSeed;
    mutable std::mutex performanceMutex;
    int storedRoot = kDefaultRoot;
    int liveRoot = kDefaultRoot;
    int soundBankVersion = kCurrentSoundBank;
    bool touched = false;
    double rate = 48000.0;
};
} // namespace tarvelo::onenote
