#include "processor/ParameterGeneration.h"

#include "parameters/ParameterLookup.h"
#include "parameters/ParameterTable.h"

namespace tarvelo::state
{
ParameterGeneration::~ParameterGeneration()
{
    if (attached != nullptr)
        for (int i = 0; i < kNumParameters; ++i)
            attached->removeParameterListener (parameterIdText (i), this);
}

void ParameterGeneration::attach (juce::AudioProcessorValueTreeState& state)
{
    jassert (attached == nullptr);
    attached = &state;
    for (int i = 0; i < kNumParameters; ++i)
        state.addParameterListener (parameterIdText (i), this);
}

// The tree state stores the new value before it calls its listeners, so a reader that sees the
// raised counter reads at least that value.
void ParameterGeneration::parameterChanged (const juce::String&, float)
{
    generation.fetch_add (1, std::memory_order_release);
}
} // namespace tarvelo::state
