// ns per stereo sample of the delay, saturation and lo-fi effects at 48 kHz.
#include "engine/effects/DelayEffect.h"
#include "engine/effects/DriftStage.h"
#include "engine/effects/LofiEffect.h"
#include "engine/effects/SaturationEffect.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace
{
using namespace tarvelo::dsp;

constexpr double kRate = 48000.0;
constexpr std::size_t kBlock = 256;

struct Signal
{
    std::vector<float> left, right;

    Signal() : left (kBlock), right (kBlock)
    {
        // Each block restarts at phase 0, so the input isn't continuous: the left channel ends
        // near 0.5 and jumps back to 0.
        for (std::size_t i = 0; i < kBlock; ++i)
        {
            left[i] = 0.5f * std::sin (0.031f * static_cast<float> (i));
            right[i] = 0.5f * std::cos (0.017f * static_cast<float> (i));
        }
    }
};

// Expects an effect already prepared for kBlock samples; its internal state carries over from
// block to block. 1,000 iterations are 256,000 stereo samples, so 2.56 ms of CPU time would print
// as 10 ns.
template <typename Effect>
void runBlocks (benchmark::State& state, Effect& effect)
{
    Signal input;
    Signal work;
    for (auto _ : state)
    {
        // process works in place, so the input is restored each time; otherwise the effect would
        // be fed its own output. The copy is part of the measured time.
        work.left = input.left;
        work.right = input.right;
        effect.process (work.left.data(), work.right.data(), kBlock);
        benchmark::DoNotOptimize (work.left.data());
        benchmark::ClobberMemory();
    }
    // Seconds per stereo sample, printed with its SI prefix (n for ns).
    state.counters["perSample"] = benchmark::Counter (static_cast<double> (state.iterations() * kBlock),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// range(0): drift percent, range(1): colour percent, range(2): 1 for the sample loop alone.
void BM_DelayEffect (benchmark::State& state)
{
    DelayEffect delay;
    delay.setReferenceLoop (state.range (2) != 0);
    DelayChainSettings s;
    s.timeMs = 375.0f;
    s.feedback = 60.0f;
    s.mix = 40.0f;
    s.drift = static_cast<float> (state.range (0));
    s.color = static_cast<float> (state.range (1));
    delay.applyChainSettings (s);
    delay.prepareToPlay (kRate, kBlock);
    runBlocks (state, delay);
}
// The product gives eight runs, pairing each drift and colour setting with the reference loop off
// and on.
BENCHMARK (BM_DelayEffect)->ArgNames ({ "drift", "colour", "reference" })->ArgsProduct ({ { 0, 50 }, { 0, 40 }, { 0, 1 } });

void BM_SaturationEffect (benchmark::State& state)
{
    SaturationEffect sat;
    // Only the first field varies between the two runs; the other settings stay equal so that
    // their times compare.
    sat.setParams ({ static_cast<int> (state.range (0)), 60.0f, 20.0f, 100.0f, 0.0f });
    sat.prepare (kRate, kBlock);
    runBlocks (state, sat);
}
BENCHMARK (BM_SaturationEffect)->Arg (0)->Arg (1);

void BM_LofiEffect (benchmark::State& state)
{
    LofiEffect lofi;
    const auto amount = static_cast<float> (state.range (0));
    // The argument sets both the first and last fields, so the run at 0 zeroes these two while the
    // middle three stay on.
    lofi.setParams ({ amount, 60.0f, 100.0f, 50.0f, amount });
    lofi.prepare (kRate, kBlock);
    runBlocks (state, lofi);
}
BENCHMARK (BM_LofiEffect)->Arg (0)->Arg (60);
} // namespace
