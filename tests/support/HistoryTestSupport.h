#pragma once

#include "parameters/ParameterLookup.h"
#include "processor/TarveloAudioProcessor.h"

#include <functional>
#include <memory>
#include <vector>

namespace tarvelo::state::test
{
// An action that counts its applications and can refuse, run a callback or hold shared buffers.
struct CountingAction : EditHistory::Action
{
    explicit CountingAction (std::uint64_t bytes = 8) : cost (bytes) {}

    bool apply (int direction) override
    {
        if (onApply)
            onApply();
        if (refuse)
            return false;
        ++(direction == 0 ? undos : redos);
        return true;
    }
    std::uint64_t memoryCost() const override { return cost; }
    std::vector<SharedResource> sharedResources() const override { return resources; }

    std::uint64_t cost;
    std::vector<SharedResource> resources;
    std::function<void()> onApply;
    bool refuse = false;
    int undos = 0, redos = 0;
};

// A processor with helpers to edit its parameters the way the editor does.
struct HistoryFixture
{
    TarveloAudioProcessor p;
    EditHistory& history = p.getEditHistory();

    static std::uint16_t indexOf (const char* id) { return std::uint16_t (parameterIndexOf (juce::String (id))); }
    float plain (const char* id) { return p.parameters.getRawParameterValue (id)->load(); }
    juce::RangedAudioParameter& parameter (const char* id) { return *p.parameters.getParameter (id); }
    void setPlain (const char* id, float value) { parameter (id).setValueNotifyingHost (parameter (id).convertTo0to1 (value)); }

    // One knob drag: a gesture with many moves between the two normalised values.
    void drag (const char* id, float from, float to)
    {
        const auto index = indexOf (id);
        p.beginEdit (index);
        for (int k = 0; k <= 16; ++k)
            p.setValue (index, from + (to - from) * float (k) / 16.0f);
        p.endEdit (index);
    }
};
} // namespace tarvelo::state::test
