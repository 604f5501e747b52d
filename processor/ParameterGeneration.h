#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <cstdint>

// A counter raised after every change of a parameter's value in the tree state (host
// automation, state restore, preset loads, the processor's own writes), so the engine can tell a
// block in which no parameter moved without reading them. Attached on the message thread;
// the counter is raised on whichever thread changes a parameter and read by the audio thread.
namespace tarvelo::state
{
class ParameterGeneration final : private juce::AudioProcessorValueTreeState::Listener
{
public:
    ParameterGeneration() = default;
    ~ParameterGeneration() override;

    // [message] Listens to every parameter of the engine's table; once, before any processing.
    void attach (juce::AudioProcessorValueTreeState& state);

    [[nodiscard]] const std::atomic<std::uint32_t>& counter() const noexcept { return generation; }

private:
    void parameterChanged (const juce::String& parameterID, float newValue) override;

    juce::AudioProcessorValueTreeState* attached = nullptr;
    std::atomic<std::uint32_t> generation { 0 };
};
} // namespace tarvelo::state
