// Cost of settled ladder cores stepped together in registers at 48 kHz, 256 samples an iteration:
// the given number of bare fast cores (8: one per voice of an eight-note chord) held, settled and
// fed a sine each, alone or stepping noise sources along (56: the silent units of eight voices of
// the default patch). "per_lane_sample" is seconds per core and sample.
#include "engine/voice/LadderCoreLanes.h"
#include "engine/voice/LadderFilter.h"
#include "engine/voice/NoiseLanes.h"
#include "engine/voice/NoiseSource.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace
{
using tarvelo::dsp::LadderCoreLanes;
using tarvelo::dsp::LadderFilter;

constexpr std::size_t kSamples = 256;

void HeldLaddersSettled (benchmark::State& state)
{
    const auto count = static_cast<std::size_t> (state.range (0));
    const auto noiseCount = static_cast<std::size_t> (state.range (1));
    std::vector<tarvelo::dsp::NoiseSource> sources (noiseCount);
    std::vector<tarvelo::dsp::NoiseSource*> sourcePointers;
    for (std::size_t i = 0; i < noiseCount; ++i)
    {
        sources[i].prepare (48000.0);
        sources[i].seed (i + 1);
        sourcePointers.push_back (&sources[i]);
    }
    tarvelo::dsp::NoiseLanes noise;
    std::vector<LadderFilter> filters (count);
    LadderCoreLanes lanes;
    for (std::size_t i = 0; i < count; ++i)
    {
        auto& f = filters[i];
        f.prepare (48000.0);
        f.setParameters (400.0 + 250.0 * static_cast<double> (i), 0.3, 3.0);
        f.reset();
        lanes.hold (f);
    }
    lanes.padHeld();
    double out[LadderCoreLanes::kMaxLanes];
    bool valid[LadderCoreLanes::kMaxLanes];
    for (std::size_t i = 0; i < count; ++i)
        lanes.beginHeld (i, 0.0);
    lanes.stepHeld (out, valid);

    const auto width = lanes.size();
    std::vector<double> in (kSamples * width, 0.0), got (kSamples * width);
    for (std::size_t t = 0; t < kSamples; ++t)
        for (std::size_t i = 0; i < count; ++i)
            in[t * width + i] = 0.8 * std::sin (0.03 * static_cast<double> ((t + 1) * (i + 1)));
    const auto live = static_cast<std::uint32_t> ((std::uint64_t { 1 } << count) - 1);
    for (auto _ : state)
    {
        noise.gather (sourcePointers.data(), noiseCount);
        benchmark::DoNotOptimize (
            lanes.stepSettled (in.data(), got.data(), kSamples, live, valid, noiseCount > 0 ? &noise : nullptr));
        benchmark::ClobberMemory();
    }
    state.counters["per_lane_sample"] = benchmark::Counter (static_cast<double> (kSamples * count),
                                                             benchmark::Counter::kIsIterationInvariantRate
                                                                 | benchmark::Counter::kInvert);
}
} // namespace

BENCHMARK (HeldLaddersSettled)->ArgNames ({ "cores", "noise" })->Args ({ 4, 0 })->Args ({ 8, 0 })->Args ({ 16, 0 })->Args ({ 8, 56 });
