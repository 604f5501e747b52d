/*
 * Times the process call of two effects on a stereo block. Each benchmark sets the parameters,
 * then prepares the effect, and passes it to runBlocks, which repeats the call on one pair of
 * buffers and reports the time per sample.
 */
#include "engine/effects/ModulationEffect.h"
#include "engine/effects/ReverbEffect.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

// Cost of the reverb and the modulation effect per stereo sample at 48 kHz, 512-sample blocks.
namespace
{
constexpr double kRate = 48000.0;
constexpr std::size_t kBlock = 512;

struct Signal
{
    std::vector<float> left, right;
    // 512 * 0.037 is about 18.9 radians, so a block holds about three cycles, some 283 Hz at 48
    // kHz. Both channels are identical.
    Signal() : left (kBlock), right (kBlock)
    {
        for (std::size_t i = 0; i < kBlock; ++i)
            left[i] = right[i] = 0.3f * std::sin (static_cast<float> (i) * 0.037f);
    }
};

// The signal is filled once, so each call gets whatever the previous one left in the buffers. A
// block that takes 5.12 us gives a rate of 5.12e-7 / 5.12e-6 = 0.1, inverted 10 ns per sample.
template <typename Effect>
void runBlocks (benchmark::State& state, Effect& effect)
{
    Signal signal;
    for (auto _ : state)
    {
        effect.process (signal.left.data(), signal.right.data(), kBlock);
        benchmark::DoNotOptimize (signal.left.data());
        benchmark::ClobberMemory();
    }
    // Samples x 1e-9 per second, inverted: nanoseconds per stereo sample.
    state.counters["ns_per_sample"] = benchmark::Counter (static_cast<double> (kBlock) * 1e-9,
                                                          benchmark::Counter::kIsIterationInvariantRate
                                                              | benchmark::Counter::kInvert);
}

void reverbBench (benchmark::State& state)
{
    tarvelo::dsp::ReverbEffect reverb;
    tarvelo::dsp::ReverbParams params;
    params.mode = static_cast<int> (state.range (0));
    params.mixPercent = 40.0f;
    reverb.setParams (params);
    reverb.prepare (kRate, kBlock);
    runBlocks (state, reverb);
}

void modulationBench (benchmark::State& state)
{
    tarvelo::dsp::ModulationEffect effect;
    tarvelo::dsp::ModulationSettings settings;
    settings.type = static_cast<int> (state.range (0));
    settings.feedback = 50.0f;
    effect.setSettings (settings);
    effect.prepare (kRate, kBlock);
    runBlocks (state, effect);
}
} // namespace

BENCHMARK (reverbBench)->Arg (0)->Arg (11)->ArgName ("mode");
BENCHMARK (modulationBench)->Arg (0)->Arg (1)->ArgName ("type");
