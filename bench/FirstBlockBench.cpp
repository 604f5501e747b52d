// The first blocks after prepare, as a host plays them: prepare at 48 kHz for blocks of 256, then
// no note (a silent block) or 1, 4 or 8 notes of the default patch struck in the first block.
// Each iteration prepares the engine (untimed) and times the first block; the counters give the
// second block and the mean of blocks 40..79 (past the attack) in microseconds, and first/steady.
#include "support/EngineInputs.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

namespace
{
using namespace tarvelo;
using namespace tarvelo::dsp;

constexpr double kRate = 48000.0;
constexpr int kBlock = 256;
constexpr int kSteadyFrom = 40, kSteadyTo = 80;
constexpr std::size_t kEvictFloats = 1 << 20; // 4 MB written between prepare and the first block

double timedBlock (SoundEngine& engine, juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    const auto before = std::chrono::steady_clock::now();
    engine.process (buffer.getArrayOfWritePointers(), 2, kBlock, midi, {});
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - before;
    benchmark::DoNotOptimize (buffer.getReadPointer (0)[kBlock - 1]);
    return took.count();
}

void BM_FirstBlockAfterPrepare (benchmark::State& state)
{
    testing::EngineInputs rig;
    const auto engine = std::make_unique<SoundEngine> (rig.inputs());
    juce::AudioBuffer<float> buffer (2, kBlock);
    juce::MidiBuffer chord;
    for (int v = 0; v < static_cast<int> (state.range (0)); ++v)
        chord.addEvent (juce::MidiMessage::noteOn (1, 48 + 4 * v, 0.8f), 0);
    const bool measureSteady = state.range (1) != 0;
    const bool evict = state.range (2) != 0;
    std::vector<float> hostBuffer (evict ? kEvictFloats : 0);
    double first = 0.0, second = 0.0, steady = 0.0;
    for (auto _ : state)
    {
        engine->prepare (kRate, kBlock, builtInWavetableBank());
        std::fill (hostBuffer.begin(), hostBuffer.end(), 0.0f);
        benchmark::ClobberMemory();
        juce::MidiBuffer events (chord);
        const auto took = timedBlock (*engine, buffer, events);
        first += took;
        state.SetIterationTime (took);
        if (! measureSteady)
            continue;
        juce::MidiBuffer none;
        second += timedBlock (*engine, buffer, none);
        for (int b = 2; b < kSteadyTo; ++b)
        {
            const auto blockTook = timedBlock (*engine, buffer, none);
            steady += b >= kSteadyFrom ? blockTook : 0.0;
        }
    }
    const auto iterations = static_cast<double> (state.iterations());
    if (! measureSteady)
        return;
    const auto mean = steady / (iterations * (kSteadyTo - kSteadyFrom));
    state.counters["second_us"] = 1.0e6 * second / iterations;
    state.counters["steady_us"] = 1.0e6 * mean;
    state.counters["first/steady"] = first / iterations / mean;
}
} // namespace

// Args: notes, whether to time the blocks after the first (0 for profiling the first alone),
// whether the host writes 4 MB of its own between prepare and the first block (as a render
// clearing its output does), evicting the engine from the core's caches.
BENCHMARK (BM_FirstBlockAfterPrepare)->Args ({ 0, 1, 0 })->Args ({ 1, 1, 0 })->Args ({ 4, 1, 0 })->Args ({ 8, 1, 0 })->Args ({ 8, 1, 1 })
    ->Args ({ 8, 0, 0 })->Args ({ 8, 0, 1 })
    ->UseManualTime()->Unit (benchmark::kMicrosecond);
