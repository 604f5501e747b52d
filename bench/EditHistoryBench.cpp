#include "parameters/ParameterLookup.h"
#include "processor/TarveloAudioProcessor.h"

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

namespace
{
TarveloAudioProcessor& processor()
{
    static TarveloAudioProcessor instance;
    return instance;
}

// One knob drag as the editor makes it: a transaction with two state writes and a comparison.
void recordKnobDrag (benchmark::State& state)
{
    auto& p = processor();
    const auto index = std::uint16_t (tarvelo::state::parameterIndexOf (juce::String ("amp.sustain")));
    float value = 0.0f;
    for (auto _ : state)
    {
        p.beginEdit (index);
        value = value > 0.5f ? 0.1f : 0.9f;
        p.setValue (index, value);
        p.endEdit (index);
    }
}
BENCHMARK (recordKnobDrag)->Unit (benchmark::kMicrosecond);

// Undo then redo of a recorded drag: checks and applies the snapshot twice.
void undoAndRedo (benchmark::State& state)
{
    auto& p = processor();
    const auto index = std::uint16_t (tarvelo::state::parameterIndexOf (juce::String ("amp.release")));
    p.beginEdit (index);
    p.setValue (index, 0.3f);
    p.endEdit (index);
    for (auto _ : state)
    {
        benchmark::DoNotOptimize (p.undo());
        benchmark::DoNotOptimize (p.redo());
    }
}
BENCHMARK (undoAndRedo)->Unit (benchmark::kMicrosecond);
} // namespace
