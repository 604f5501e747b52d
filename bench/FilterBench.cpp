// Cost of the voice filter models per sample at 48 kHz, in blocks of 512 samples.
// "per_sample" is seconds per sample (per stereo sample for the stereo cases).
#include "engine/voice/MultiModeFilter.h"
#include "engine/voice/ProphetSsm2040FourPole.h"
#include "engine/voice/SovietFilter.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <vector>

namespace
{
constexpr double kRate = 48000.0;
constexpr std::size_t kBlock = 512;

// One block of a sine at the given frequency plus a weaker fixed one, peaking at 0.7 at most. The
// phase shifts only the first sine, so two channels can differ while sharing the second.
std::vector<double> makeInput (double frequencyHz, double phase = 0.0)
{
    std::vector<double> input (kBlock);
    for (std::size_t n = 0; n < kBlock; ++n)
        input[n] = 0.5 * std::sin (6.283185307179586 * frequencyHz * static_cast<double> (n) / kRate + phase)
                   + 0.2 * std::sin (0.37 * static_cast<double> (n));
    return input;
}

// For benchmarks whose iteration is one block: 51.2 µs for 512 samples reads as 100 ns. A stereo
// sample counts once, not twice.
void countSamples (benchmark::State& state)
{
    state.counters["per_sample"] = benchmark::Counter (static_cast<double> (kBlock),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void FourPoleMono (benchmark::State& state)
{
    orvin::morlan_filters::ProphetSsm2040FourPole engine;
    engine.prepare (kRate);
    engine.setParameters ({ 1200.0, 0.8, 0.0 });
    engine.reset();
    const auto input = makeInput (220.0);
    // One iteration is the whole block. The filter is not reset in between, so each pass starts
    // from the state the last one left.
    for (auto _ : state)
        for (const double x : input)
            benchmark::DoNotOptimize (engine.processSample (x));
    countSamples (state);
}
BENCHMARK (FourPoleMono);

tarvelo::dsp::SovietFilter makeSoviet (std::uint32_t factor)
{
    tarvelo::dsp::SovietFilter filter;
    filter.prepare (kRate, factor);
    filter.setParameters ({ 1200.0, 0.8, 3.0, false });
    filter.reset();
    return filter;
}

void SovietMono (benchmark::State& state)
{
    auto filter = makeSoviet (static_cast<std::uint32_t> (state.range (0)));
    const auto input = makeInput (220.0);
    for (auto _ : state)
        for (const double x : input)
            benchmark::DoNotOptimize (filter.processSample (x));
    countSamples (state);
}
BENCHMARK (SovietMono)->ArgName ("factor")->Arg (2)->Arg (4)->Arg (8);

// range(0) stereo pairs per call; time per stereo sample of one pair.
void SovietStereo (benchmark::State& state)
{
    const auto pairs = static_cast<std::uint32_t> (state.range (0));
    // Every element is a copy of one prepared filter, so each channel of each pair keeps its own
    // state. The vectors must not grow afterwards, as the pointers below refer to their elements.
    std::vector<tarvelo::dsp::SovietFilter> left (pairs, makeSoviet (4)), right (pairs, makeSoviet (4));
    // Sized for the largest batch, so the pairs argument must not exceed kMaxBatchPairs. Entries
    // past pairs stay null, and the count passed to processStereo tells how many are in use.
    std::array<tarvelo::dsp::SovietFilter*, tarvelo::dsp::SovietFilter::kMaxBatchPairs> leftPointers {}, rightPointers {};
    for (std::uint32_t i = 0; i < pairs; ++i)
    {
        leftPointers[i] = &left[i];
        rightPointers[i] = &right[i];
    }
    const auto inputLeft = makeInput (220.0);
    const auto inputRight = makeInput (220.0, 0.5);
    std::array<double, tarvelo::dsp::SovietFilter::kMaxBatchPairs> inL {}, inR {}, outL {}, outR {};
    for (auto _ : state)
        for (std::size_t n = 0; n < kBlock; ++n)
        {
            // Every pair gets the same sample, so the pairs differ in nothing but their own filter
            // state.
            inL.fill (inputLeft[n]);
            inR.fill (inputRight[n]);
            tarvelo::dsp::SovietFilter::processStereo (leftPointers.data(), rightPointers.data(), inL.data(), inR.data(),
                                                       outL.data(), outR.data(), pairs);
            benchmark::DoNotOptimize (outL);
        }
    // Counts the samples of all pairs, which countSamples would not: with 8 pairs an iteration is
    // 4096 stereo samples, so the result stays comparable with the single pair.
    state.counters["per_sample"] = benchmark::Counter (static_cast<double> (kBlock * pairs),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK (SovietStereo)->ArgName ("pairs")->Arg (1)->Arg (8);

void MultiModeStereo (benchmark::State& state)
{
    tarvelo::dsp::MultiModeFilter filter;
    // The benchmark argument goes in as the last setting, the mode, so each registered value times
    // a different one.
    filter.setParameters ({ 1200.0, 0.6, 3.0, static_cast<std::int32_t> (state.range (0)) });
    filter.prepare (kRate);
    const auto inputLeft = makeInput (220.0);
    const auto inputRight = makeInput (220.0, 0.5);
    for (auto _ : state)
        for (std::size_t n = 0; n < kBlock; ++n)
        {
            // The filter is handed these two variables and no separate output, so each sample is
            // copied out of the input blocks, which every iteration reads again.
            double left = inputLeft[n], right = inputRight[n];
            filter.process (left, right);
            benchmark::DoNotOptimize (left);
            benchmark::DoNotOptimize (right);
        }
    countSamples (state);
}
BENCHMARK (MultiModeStereo)->ArgName ("mode")->Arg (0)->Arg (1)->Arg (2)->Arg (9);
} // namespace
