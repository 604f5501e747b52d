#pragma once

#include "parameters/AtomicSinglePolivoksModes.h"
#include "parameters/ParameterChoices.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <optional>

// Appends parameter objects to a layout in index order. Each call creates the next parameter of
// the id table, taking its id, version hint, bounds, grid and default from the built-in tables;
// the caller gives only its kind, display name and what the tables do not hold.
namespace tarvelo::state
{
class ParameterLayoutBuilder
{
public:
    explicit ParameterLayoutBuilder (juce::AudioProcessorValueTreeState::ParameterLayout& target);

    // Index and id of the parameter the next call creates.
    int nextIndex() const noexcept { return index; }
    juce::String nextId() const;

    // Linear float; interval defaults to the table's step.
    void linear (const juce::String& name, std::optional<float> interval = std::nullopt);
    // Framework skew; layoutDefault replaces the table default for the parameter object only.
    void skewed (const juce::String& name, float skew, std::optional<float> layoutDefault = std::nullopt);
    // Skewed so that the middle position gives centre.
    void centred (const juce::String& name, float centre);
    void envelopeTime (const juce::String& name);
    // withSignedPercent: "%" label and "+12.5%" texts; otherwise the framework's.
    void envelopeAmount (const juce::String& name, bool withSignedPercent);
    void logHz (const juce::String& name, const juce::String& label = {});
    // Continuous 0..360 with "degrees" label and texts.
    void degrees (const juce::String& name);
    void integer (const juce::String& name);
    void toggle (const juce::String& name, std::optional<bool> layoutDefault = std::nullopt);
    void choice (const juce::String& name, ChoiceList list, std::optional<int> layoutDefault = std::nullopt);
    void filterMode (const juce::String& name, model::AtomicSinglePolivoksModes& modes, int filterIndex);

private:
    void addFloat (const juce::String& name,
                   juce::NormalisableRange<float> range,
                   const juce::AudioParameterFloatAttributes& attributes = {},
                   std::optional<float> layoutDefault = std::nullopt);
    juce::ParameterID nextParameterId() const;
    float minimum() const noexcept;
    float maximum() const noexcept;
    float tableDefault() const noexcept;
    float step() const noexcept;

    juce::AudioProcessorValueTreeState::ParameterLayout& layout;
    int index = 0;
};
} // namespace tarvelo::state
