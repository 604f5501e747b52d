#pragma once

#include "engine/render/OneNoteSeam.h"
#include "phrases/PerformanceState.h"
#include "phrases/RenderedPhrase.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

// One Note: holding one key plays a generated three-layer phrase (Chords, Bass, Lead on MIDI
// channels 1..3). The engine keeps the performance state, changes it on request of the editor
// and the processor, renders the current phrase and publishes it to the audio thread through
// three buffers and a publish word, without a lock. Message-side operations serialise on one
// mutex and render on the calling thread; the audio thread never takes it. While One Note is on,
// the audio thread's processBlock turns the player's keys into the phrase's MIDI on channels 1..3.
namespace tarvelo::onenote
{
class Engine final : public dsp::OneNoteSeam
{
public:
    // Sound bank 1: the phrase layers play sounds of their own; 2: the loaded synth sound.
    static constexpr int kLegacySoundBank = kPresetSoundBank;
    static constexpr int kCurrentSoundBank = kLoadedSoundBank;

    // Seed 0 draws a seed from the process random source. A new engine has its first phrase
    // chosen and published. Its buffers live in one heap block; the object itself stays small.
    explicit Engine (std::uint64_t seed);
    ~Engine();

    Engine (const Engine&) = delete;
    Engine& operator= (const Engine&) = delete;

    static constexpr int kOutputBytes = 131072;  // reserved for a block's MIDI
    static constexpr int kMaxBlockMessages = 8192;
    static constexpr int kPitchWheelQueueSize = 8192;
    static constexpr int kTicksPerQuarter = 960;

    // [audio setup] With defer, the phrase's pitch-wheel values go to pitchWheelQueue() instead of
    // the MIDI; set before the first prepare and kept.
    void setDeferPitchWheel (bool defer) noexcept override { deferPitchWheel = defer; }
    // [audio setup] A rate that is not finite or below 8000 becomes 48000. Reserves the block
    // MIDI (may throw std::bad_alloc), clears the playback state and takes the published phrase.
    void prepare (double sampleRate) override;
    // [audio] The playback state of prepare; the rate, the reservation and the taken phrase stay,
    // nothing is emitted.
    void reset() noexcept override;

    // [audio] While One Note is on, the player's keys start, retune and stop the phrase, the
    // performance controllers are copied to channels 1..3 and the phrase's events replace midi;
    // otherwise midi stays as it is. bpm outside 20..400 counts as 120.
    void processBlock (juce::MidiBuffer& midi, int numSamples, double bpm) noexcept override;
    // [audio] The layer bends of the last block in time order (deferred mode only).
    [[nodiscard]] dsp::LayerBendQueue pitchWheelQueue() const noexcept override;

    // [audio] Copies the latest published phrase, when it is newer than the one taken last, into
    // the audio thread's own copy, stopping the playing phrase when it differs; true when it
    // differs. Never waits, allocates or locks.
    bool takePublishedPhrase() noexcept;
    // [audio] The audio thread's copy of the phrase.
    [[nodiscard]] const RenderedPhrase& takenPhrase() const noexcept;

    // [audio] Playback state: whether One Note is on at the audio side, whether the phrase plays
    // with the loaded synth sound (else each layer plays a preset sound or a sound recipe of its
    // own) and the publish word of the phrase taken last, whose change shows a new phrase.
    [[nodiscard]] bool isActive() const noexcept override;
    [[nodiscard]] bool playsLoadedSound() const noexcept override;
    [[nodiscard]] std::uint64_t takenPhraseWord() const noexcept override { return takenWord; }
    // [audio] The sound of the phrase layer on channel 1..3 (its preset's patch or its sound
    // recipe) in place of the patch; a preset that did not convert leaves it.
    void fillLayerVoicePatch (int channel, dsp::VoicePatch& patch) noexcept override;
    // [audio] The amp release (seconds) and release curve of the layer on channel 1..3.
    void getLayerChannelOverrides (int channel, float& releaseSeconds, float& releaseCurve) noexcept override;

    // [any] The performance text with the sounding root (host state, MIDI export, editor) / with
    // the stored root (undo snapshots).
    [[nodiscard]] juce::String getPerformanceJson() const;
    [[nodiscard]] juce::String getPerformanceSnapshotJson() const;
    // [any] Whether a setter or a restore has set the performance since construction or reset.
    [[nodiscard]] bool hasPerformanceState() const;
    // [any] Whether the text reads as a performance; changes nothing.
    [[nodiscard]] static bool isValidPerformanceJson (const juce::String& text);
    // [message or worker] The phrase of a performance text as a Standard MIDI File, through a
    // temporary engine of its own (phrases/MidiFileExport).
    static bool exportMidiFile (const juce::String& performanceText, const juce::File& destination, double bpm,
                                bool overwrite, std::int32_t layerMode);
    // [message or state restore] False changes nothing; true takes the performance whole, marks
    // it touched, sounds it at its stored root and publishes it.
    bool restorePerformance (const juce::String& text);
    // [message] As restorePerformance, but the sounding root and the held key stay (undo, redo).
    bool restorePerformanceSnapshot (const juce::String& text);
    // [message or state restore] The default performance (untouched, same seed), its next
    // phrase, root and held key 60, published.
    void resetPerformance();

    // [message] Setters publish the phrase when they change what sounds; out-of-range arguments
    // are ignored and getters answer false, -1 or the clamped name.
    void setEnabled (bool enabled);
    // The performance's switch, the flag every setter and restore publishes the phrase with.
    [[nodiscard]] bool isEnabled() const;
    // The next phrase of the bag; a mood the setters never choose (1, 5) falls back to 0.
    void rollPattern();
    [[nodiscard]] std::int32_t getMood() const;
    // Moods 0, 2, 3, 4 and 6; the current one again only moves on under performance version 0.
    void setMood (std::int32_t mood);
    // The next (direction > 0) or previous (< 0) mood the setters choose.
    void stepMood (std::int32_t direction);
    [[nodiscard]] std::int32_t getKey() const;
    // 0 random (a fresh key 1..24 is drawn), else 1..24.
    void setKey (std::int32_t key);
    // "C Major" .. "B Minor", or "Random (E Minor)" while the key is random.
    [[nodiscard]] juce::String getKeyDisplayText() const;
    [[nodiscard]] bool isLayerMuted (std::int32_t layer) const;
    void setLayerMuted (std::int32_t layer, bool muted);
    [[nodiscard]] bool isLayerSoundLocked (std::int32_t layer) const;
    // Takes effect at the next phrase change: nothing is published.
    void setLayerSoundLocked (std::int32_t layer, bool locked);
    // The catalogue index whose sound recipe the layer plays under sound bank 0; -1 outside 0..2.
    [[nodiscard]] std::int32_t getLayerSound (std::int32_t layer) const;
    // [any] Whether the layers play the loaded synth sound.
    [[nodiscard]] bool isSoundBankCurrent() const;
    // [message] Makes the layers play the loaded synth sound; always requests the audio side
    // to re-centre the layer pitch wheels.
    void adoptCurrentSoundBank();
    // [audio] Whether a pitch-wheel re-centring was requested since the last call; clears it.
    bool takePitchWheelResetRequest() noexcept;
    // [any] The tempo of the last audio block in BPM, 120 before the first.
    [[nodiscard]] double getLastTempo() const noexcept;

    // [any] Names: moods 0..6, layers 0..2 (clamped); keys 1..24, "Random" outside.
    [[nodiscard]] static juce::String moodName (std::int32_t mood);
    [[nodiscard]] static juce::String layerName (std::int32_t layer);
    [[nodiscard]] static juce::String keyName (std::int32_t key);

    [[nodiscard]] double sampleRate() const noexcept { return rate; }

private:
    struct Buffers;
    struct Playback;
    enum class RootRule { sounding, kept };

    bool restore (const juce::String& text, RootRule rule);
    // Caller holds the mutex.
    void applyMood (std::int32_t mood);
    void publishScene();

    // Audio thread.
    void clearPlayback() noexcept;
    [[nodiscard]] bool isSamePhrase (const RenderedPhrase& candidate) const noexcept;
    void resoundHeldKeys() noexcept;
    void handleInputMessage (const std::uint8_t* bytes, int size, int position) noexcept;
    void mirrorController (const std::uint8_t* bytes, int size, int position) noexcept;
    void startPhraseAtHeldKey (int position) noexcept;
    void retune (std::int32_t root, int position) noexcept;
    void stopPhrase (int position) noexcept;
    void playPhraseEvents (int from, int to, double ticksPerSample) noexcept;
    void playEvent (const PhraseEvent& event, int position) noexcept;
    void pushPitchWheel (int channel, int value, int position) noexcept;
    void emit (const std::uint8_t* bytes, int size, int position) noexcept;
    void emit (std::uint8_t status, int data1, int data2, int position) noexcept;
    void endOverflowedBlock() noexcept;

    std::unique_ptr<Buffers> buffers;
    mutable std::mutex mutex;
    PerformanceState state;
    std::atomic<std::uint64_t> publishWord { 0 };
    std::atomic<std::int32_t> copyingBuffer { -1 };
    std::atomic<std::int32_t> liveRoot { 60 };
    std::atomic<std::int32_t> heldKey { 60 };
    std::atomic<double> lastTempo { 120.0 };
    std::atomic<bool> pitchWheelResetRequested { false };
    std::uint64_t takenWord = ~std::uint64_t (0);
    bool restartPending = false; // set by reset: the next block treats the taken phrase as changed
    double rate = 48000.0;
    bool deferPitchWheel = false;
    bool active = false;
};
} // namespace tarvelo::onenote
