#pragma once

#include "parameters/AtomicSinglePolivoksModes.h"
#include "models/ModulationRouteSplit.h"
#include "processor/ParameterLayout.h"
#include "support/SilentProcessor.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace tarvelo::state::test
{
// A silent processor that owns a filter-mode pair and a real parameter tree built from the
// layout, as the plug-in does, with the index-ordered pointer caches the routing code takes.
class ParameterTreeHost : public tarvelo::test::SilentProcessor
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

    model::AtomicSinglePolivoksModes filterModes;
    juce::AudioProcessorValueTreeState tree;
    ParameterObjects objects {};
    RawParameterValues raw {};
};
} // namespace tarvelo::state::test
