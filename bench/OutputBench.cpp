/*
 * Runs the output processors in sequence on short stereo blocks cut from a prepared test signal.
 * The processors live across iterations, so their state carries over from block to block as in
 * continuous playback, while the audio is copied in fresh each time. The copying is part of the
 * measured time.
 */
#include "engine/output/OutputGainRamp.h"
#include "engine/output/OutputLimiter.h"
#include "engine/output/OutputSaturation.h"
#include "engine/output/OutputScan.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <xmmintrin.h>
#include <vector>

namespace
{
using namespace tarvelo::dsp;

constexpr double kSampleRate = 48000.0;
constexpr std::size_t kBlock = 256;

// The output stage in block order: age saturation, gain ramp, limiter, safety scan.
// Argument: master.age in percent. Reports time per stereo sample.
void outputStage (benchmark::State& state)
{
    // The bits are ORed in, leaving the other control flags as they were. The setting belongs to
    // this thread and stays on after the benchmark returns.
    _mm_setcsr (_mm_getcsr() | 0x8040); // flush-to-zero and denormals-are-zero, as in the processor
    OutputSaturation saturation;
    OutputGainRamp ramp;
    OutputLimiter limiter;
    saturation.prepare (kSampleRate);
    ramp.prepare (kSampleRate);
    limiter.prepare (kSampleRate);
    saturation.setAmount (static_cast<float> (state.range (0)) / 100.0f);
    saturation.reset();
    ramp.setTarget (0.8f);

    std::vector<float> source (kBlock * 64);
    for (std::size_t i = 0; i < source.size(); ++i)
        source[i] = static_cast<float> (1.1 * std::sin (0.031 * static_cast<double> (i)) * std::sin (0.0007 * static_cast<double> (i)));
    std::vector<float> left (kBlock), right (kBlock);
    std::size_t offset = 0;
    for (auto _ : state)
    {
        // The stages work in place, so without a new copy the next pass would process its own
        // output again.
        std::copy_n (source.begin() + static_cast<std::ptrdiff_t> (offset), kBlock, left.begin());
        std::copy_n (source.begin() + static_cast<std::ptrdiff_t> (offset), kBlock, right.begin());
        // The source holds 64 whole blocks, 16384 samples, so the offset goes from 16128 back to
        // exactly 0 and a copy never runs past the end.
        offset = (offset + kBlock) % source.size();
        saturation.process (left.data(), right.data(), kBlock);
        ramp.process (left.data(), right.data(), kBlock);
        limiter.process (left.data(), right.data(), kBlock);
        float* channels[2] = { left.data(), right.data() };
        benchmark::DoNotOptimize (scanOutput (channels, 2, kBlock));
        benchmark::ClobberMemory();
    }
    // The total is already multiplied by the iterations, so a plain rate is used; inverted, it
    // reads as seconds per stereo sample.
    state.counters["perSample"] = benchmark::Counter (static_cast<double> (state.iterations() * kBlock),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK (outputStage)->Arg (0)->Arg (50)->Arg (100);
} // namespace
