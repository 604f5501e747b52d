// Cost of one envelope per sample through a whole note (attack, decay, sustain, release) at 48 kHz,
// a sample at a time and in the 64-sample runs of the voices' chunks.
#include "engine/voice/Envelope.h"

#include <benchmark/benchmark.h>

namespace
{
void EnvelopeNote (benchmark::State& state)
{
    // Benchmark arguments are integers, so the curve arrives in tenths: 5 becomes 0.5 and 0 stays
    // 0. One value serves all three curve settings.
    const float curve = static_cast<float> (state.range (0)) / 10.0f;
    tarvelo::dsp::Envelope envelope ({ 0.005f, 0.01f, 0.6f, 0.01f, curve, curve, curve });
    envelope.prepare (48000.0);
    constexpr int kSamples = 2048;
    for (auto _ : state)
    {
        envelope.noteOn();
        for (int n = 0; n < kSamples; ++n)
        {
            // The note is held for the first 1024 samples and released for the other 1024, so each
            // iteration covers both halves before noteOn strikes again on the same envelope.
            if (n == 1024)
                envelope.noteOff();
            benchmark::DoNotOptimize (envelope.nextSample());
        }
    }
    // The rate is multiplied by the iteration count and then inverted, giving seconds per sample:
    // an iteration of 20.48 µs over 2048 samples reads as 10 ns.
    state.counters["per_sample"] = benchmark::Counter (kSamples,
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK (EnvelopeNote)->ArgName ("curve_x10")->Arg (0)->Arg (5);

void EnvelopeNoteRuns (benchmark::State& state)
{
    const float curve = static_cast<float> (state.range (0)) / 10.0f;
    tarvelo::dsp::Envelope envelope ({ 0.005f, 0.01f, 0.6f, 0.01f, curve, curve, curve });
    envelope.prepare (48000.0);
    constexpr std::size_t kSamples = 2048, kRun = 64;
    float out[kRun];
    for (auto _ : state)
    {
        envelope.noteOn();
        for (std::size_t n = 0; n < kSamples; n += kRun)
        {
            // Reached only because 1024 is a multiple of kRun (16 runs of 64); a run length that
            // skips 1024 would never release the note.
            if (n == 1024)
                envelope.noteOff();
            envelope.render (out, kRun, false);
            benchmark::DoNotOptimize (out);
        }
    }
    state.counters["per_sample"] = benchmark::Counter (kSamples,
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK (EnvelopeNoteRuns)->ArgName ("curve_x10")->Arg (0)->Arg (5);
} // namespace
