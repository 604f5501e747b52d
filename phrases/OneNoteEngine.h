#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <cstdint>

// One Note: holding one key plays a generated phrase. This is the engine's outer shape for the
// processor (audio setup and the per-block MIDI pass); until the phrase engine arrives it is
// never active and passes MIDI through unchanged.
namespace tarvelo::onenote
{
class Engine
{
public:
    // Seed 0 draws a seed from the system random generator.
    explicit Engine (std::uint64_t seed);

    // [audio setup] A rate that is not finite or below 8000 becomes 48000.
    void prepare (double sampleRate);
    void reset() noexcept;

    // [audio] bpm outside 20..400 counts as 120.
    void processBlock (juce::MidiBuffer& midi, int numSamples, double bpm) noexcept;

    [[nodiscard]] bool isActive() const noexcept { return false; }
    [[nodiscard]] std::uint64_t seed() const noexcept { return engineSeed; }
    [[nodiscard]] double sampleRate() const noexcept { return rate; }

private:
    std::uint64_t engineSeed;
    double rate = 48000.0;
};
} // namespace tarvelo::onenote
