// ns per stereo sample of one effects chain with all five effects on, at 48 kHz: the settings
// handed over once per block, then the block processed in the default order.
#include "engine/effects/FxChain.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>
#include <vector>

namespace
{
using namespace tarvelo::dsp;

constexpr double kRate = 48000.0;

FxSettings everyEffectOn()
{
    FxSettings s;
    s.delay.feedback = 50.0f;
    s.delay.mix = 30.0f;
    s.delay.drift = 40.0f;
    s.delay.color = 30.0f;
    s.reverb.mixPercent = 35.0f;
    s.reverb.driftPercent = 20.0f;
    s.saturation.drivePercent = 50.0f;
    s.lofi = { 50.0f, 60.0f, 100.0f, 40.0f, 30.0f };
    s.modulation.feedback = 40.0f;
    s.reverbOn = s.satOn = s.lofiOn = s.modOn = 1;
    return s;
}

// range(0): block size.
void BM_FxChainAllOn (benchmark::State& state)
{
    const auto block = static_cast<std::size_t> (state.range (0));
    const FxSettings settings = everyEffectOn();
    FxChain chain;
    chain.setSettings (settings);
    chain.prepare (kRate, block);
    chain.setSettings (settings);

    std::vector<float> inLeft (block), inRight (block), left (block), right (block);
    for (std::size_t i = 0; i < block; ++i)
    {
        inLeft[i] = 0.4f * std::sin (0.031f * static_cast<float> (i));
        inRight[i] = 0.4f * std::cos (0.017f * static_cast<float> (i));
    }
    for (auto _ : state)
    {
        left = inLeft;
        right = inRight;
        chain.setSettings (settings);
        chain.process (left.data(), right.data(), block);
        benchmark::DoNotOptimize (left.data());
        benchmark::ClobberMemory();
    }
    // Seconds per stereo sample, printed with its SI prefix (n for ns).
    state.counters["perSample"] = benchmark::Counter (static_cast<double> (state.iterations()) * static_cast<double> (block),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK (BM_FxChainAllOn)->Arg (64)->Arg (256)->Arg (512);
} // namespace
