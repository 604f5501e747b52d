#pragma once

#include "engine/notes/ArpNoteTables.h"
#include "engine/notes/ArpSettings.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <atomic>
#include <cstdint>

// Transforms the block's MIDI: held keys (and keys kept by the pedal) become a step pattern in
// one of five orders over one to four octaves, played as note-on/note-off pairs with a 50 % gate,
// tempo-synced or at a free rate. Everything else passes through; while off, notes pass too but
// the key tables still follow them. Bypassed while One Note plays.
namespace tarvelo::dsp
{
class Arpeggiator
{
public:
    static constexpr int kOutputBytes = 131072;

    // [message] Rates that are not finite or below 8000 count as 48000. Reserves the output
    // buffer; false when it cannot be allocated.
    bool prepare (double sampleRate);

    // [audio] Forgets every key and pedal.
    void reset() noexcept { tables.reset(); }

    // [audio] Back to the prepared state (engine reset, release): keys, pattern and clock
    // cleared, no note-off sent.
    void resetPlayback() noexcept;

    // [audio] Processes one block of midi in place. bpm outside 20..400 plays at 120; freeRateHz is
    // clamped to 0.1..40 (non-finite: 8).
    void processArpeggiator (juce::MidiBuffer& midi, int numSamples, double bpm, bool oneNoteActive, bool synced,
                             float freeRateHz) noexcept;

    // [any] The packed settings word of ArpSettings, read once per block.
    [[nodiscard]] std::uint32_t settingsWord() const noexcept { return word.load (std::memory_order_acquire); }
    void setSettingsWord (std::uint32_t newWord) noexcept { word.store (newWord, std::memory_order_release); }
    bool compareExchangeSettingsWord (std::uint32_t& expected, std::uint32_t desired) noexcept
    {
        return word.compare_exchange_strong (expected, desired, std::memory_order_acq_rel);
    }

    [[nodiscard]] const ArpNoteTables& notes() const noexcept { return tables; }
    [[nodiscard]] bool isPlaying() const noexcept { return playing; }

private:
    [[nodiscard]] double incrementPerSample (double bpm, bool synced, float freeRateHz) const noexcept;
    void enterBypass (juce::MidiBuffer& midi, std::uint32_t w) noexcept;
    void startRunning() noexcept;
    void stopRunning() noexcept;
    void applySettingsChange() noexcept;
    void handleEvent (const juce::MidiMessageMetadata& event, int r, bool running) noexcept;
    void resortAfterRelease (int samplePosition) noexcept;
    void restartTiming() noexcept;

    void renderSteps (int from, int to, double increment, bool synced) noexcept;
    [[nodiscard]] int chooseStepIndex() const noexcept;
    void releaseSoundingNote (int samplePosition) noexcept;
    void appendOutputMidi (const std::uint8_t* bytes, int size, int samplePosition) noexcept;
    void appendShort (int status, int data1, int data2, int samplePosition) noexcept;
    void finishBlock (juce::MidiBuffer& midi) noexcept;

    std::atomic<std::uint32_t> word { ArpSettings::kDefaultWord };
    ArpNoteTables tables;
    ArpSettings settings;
    int lastOutputPosition = 0;
    juce::MidiBuffer output;
    double sampleRate = 48000.0;
    double position = 0.0;
    double positionCompensation = 0.0;
    double nextStepTime = 0.0;
    double noteOffTime = 0.0;
    std::uint64_t stepCounter = 0;
    std::int64_t previousWord = -1;
    int soundingNote = -1;
    int soundingChannel = 1;
    bool playing = false;
    bool wasRunning = false;
    bool bypassed = false;
    bool overflowed = false;
    bool lastSynced = true;
};
} // namespace tarvelo::dsp
