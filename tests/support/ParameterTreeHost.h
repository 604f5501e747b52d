#pragma once

#include "parameters/AtomicSinglePolivoksModes.h"
#include "models/ModulationRouteSplit.h"
#include "processor/ParameterLayout.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace tarvelo::state::test
{
// A silent processor that owns a filter-mode pair and a real parameter tree built from the
// layout, as the plug-in does, with the index-ordered pointer caches the routing code takes.
class ParameterTreeHost : public juce::AudioProcessor
{
public:
    ParameterTreeHost()
        : tree (*this, nullptr, "TARVELO_ANALOG_M1", createParameterLayout (filterModes))
    {
        const auto& all = getParameters();
        for (size_t i = 0; i < objects.size() && (int) i < all.size(); ++i)
        {
            objects[i] = dynamic_cast<juce::RangedAudioParameter*> (all[(int) i]);
            raw[i] = objects[i] != nullptr ? tree.getRawParameterValue (objects[i]->getParameterID()) : nullptr;
        }
    }

    juce::RangedAudioParameter& parameter (int index) { return *objects[(size_t) index]; }
    float plainValue (int index) { return raw[(size_t) index]->load(); }
    void setPlain (int index, float value) { parameter (index).setValueNotifyingHost (parameter (index).convertTo0to1 (value)); }

    const juce::String getName() const override { return "host"; }
    void prepareToPlay (double, int) override {}
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return false; }
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    bool hasEditor() const override { return false; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}
    void getStateInformation (juce::MemoryBlock&) override {}
    void setStateInformation (const void*, int) override {}

    model::AtomicSinglePolivoksModes filterModes;
    juce::AudioProcessorValueTreeState tree;
    ParameterObjects objects {};
    RawParameterValues raw {};
};
} // namespace tarvelo::state::test
