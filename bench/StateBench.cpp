#include "state/EditableShapeSlot.h"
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

// A host save of the whole state (tree, 506 parameters, texts).
void saveHostState (benchmark::State& state)
{
    auto& p = processor();
    juce::MemoryBlock block;
    for (auto _ : state)
    {
        p.getStateInformation (block);
        benchmark::DoNotOptimize (block.getData());
    }
    state.SetBytesProcessed (std::int64_t (state.iterations()) * std::int64_t (block.getSize()));
}
BENCHMARK (saveHostState)->Unit (benchmark::kMicrosecond);

// A host restore: bounded pre-pass, validation, migration and applying every parameter.
void restoreHostState (benchmark::State& state)
{
    auto& p = processor();
    juce::MemoryBlock block;
    p.getStateInformation (block);
    for (auto _ : state)
        p.setStateInformation (block.getData(), int (block.getSize()));
    state.SetBytesProcessed (std::int64_t (state.iterations()) * std::int64_t (block.getSize()));
}
BENCHMARK (restoreHostState)->Unit (benchmark::kMicrosecond);

// The audio thread's take of a newly published shape (139 atomic words).
void takePublishedShape (benchmark::State& state)
{
    tarvelo::state::EditableShapeSlot slot;
    tarvelo::dsp::mod::EditableShape shape;
    for (auto _ : state)
    {
        std::uint32_t lastSequence = 0;
        benchmark::DoNotOptimize (slot.readPublished (shape, lastSequence));
    }
}
BENCHMARK (takePublishedShape);
} // namespace
