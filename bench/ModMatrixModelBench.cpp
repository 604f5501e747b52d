#include "processor/TarveloAudioProcessor.h"

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

// What the matrix page and a repainting editor ask of the processor each frame.
namespace
{
TarveloAudioProcessor& processor()
{
    static TarveloAudioProcessor instance;
    static const bool published = []
    {
        tarvelo::dsp::ModulationSnapshot::Contents contents;
        contents.values.slots.fill (0.5f);
        instance.modulationSnapshot.publish (contents);
        return true;
    }();
    juce::ignoreUnused (published);
    return instance;
}

// The matrix page's row view: 24 rows from the parameters plus the published sources.
void matrixRows (benchmark::State& state)
{
    auto& p = processor();
    for (auto _ : state)
        benchmark::DoNotOptimize (p.getRows());
}
BENCHMARK (matrixRows)->Unit (benchmark::kMicrosecond);

// Modulated values of all 506 parameters, one snapshot read each.
void modulatedValues (benchmark::State& state)
{
    auto& p = processor();
    for (auto _ : state)
        for (int i = 0; i < TarveloAudioProcessor::kNumParameters; ++i)
            benchmark::DoNotOptimize (p.getModulatedValue (i));
}
BENCHMARK (modulatedValues)->Unit (benchmark::kMicrosecond);

// Display values of all 506 controls through the cached snapshot.
void displayValues (benchmark::State& state)
{
    auto& p = processor();
    for (auto _ : state)
        for (int i = 0; i < TarveloAudioProcessor::kNumParameters; ++i)
            benchmark::DoNotOptimize (p.getDisplayValue (std::uint16_t (i)));
}
BENCHMARK (displayValues)->Unit (benchmark::kMicrosecond);

// The one-shot panel re-lists the library once a second.
void oneShotListing (benchmark::State& state)
{
    auto& p = processor();
    for (auto _ : state)
        benchmark::DoNotOptimize (p.listOneShotLibrary());
}
BENCHMARK (oneShotListing)->Unit (benchmark::kMicrosecond);

// One dice roll: 57 undoable edits in one transaction.
void soundRoll (benchmark::State& state)
{
    auto& p = processor();
    std::int64_t seed = 1;
    for (auto _ : state)
        p.randomizeSound (seed++);
}
BENCHMARK (soundRoll)->Unit (benchmark::kMillisecond);
} // namespace
