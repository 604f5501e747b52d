// CPU of the first 50 ms after a chord strike (the strike block and the nine after it, 48 kHz,
// blocks of 256): the held chord of the default patch struck again, each voice retriggered, with
// the filter envelope at 0 (the default) and at +60 %. The counter ms/s is process time per
// second of the audio rendered.
#include "support/EngineInputs.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
using namespace tarvelo;
using namespace tarvelo::dsp;

constexpr double kRate = 48000.0;
constexpr int kBlock = 256;
constexpr int kBlocksAfterStrike = 10;

struct AttackRig : testing::EngineInputs
{
    AttackRig (int voices, float envelopeAmount)
    {
        set ("filter.env.amount", envelopeAmount);
        engine = std::make_unique<SoundEngine> (inputs());
        engine->prepare (kRate, kBlock, builtInWavetableBank());
        buffer.setSize (2, kBlock);
        for (int v = 0; v < voices; ++v)
            strike.addEvent (juce::MidiMessage::noteOn (1, 48 + 4 * v, 0.8f), 0);
        for (int b = 0; b < 40; ++b)
            run (b == 0 ? strike : none);
    }

    void run (const juce::MidiBuffer& midi)
    {
        juce::MidiBuffer events (midi);
        engine->process (buffer.getArrayOfWritePointers(), 2, kBlock, events, {});
    }

    std::unique_ptr<SoundEngine> engine;
    juce::AudioBuffer<float> buffer;
    juce::MidiBuffer strike, none;
};

void renderAttack (benchmark::State& state, float envelopeAmount)
{
    AttackRig rig (static_cast<int> (state.range (0)), envelopeAmount);
    for (auto _ : state)
    {
        for (int b = 0; b < kBlocksAfterStrike; ++b)
            rig.run (b == 0 ? rig.strike : rig.none);
        benchmark::DoNotOptimize (rig.buffer.getReadPointer (0)[kBlock - 1]);
    }
    const double audioSeconds = static_cast<double> (state.iterations()) * kBlocksAfterStrike * kBlock / kRate;
    state.counters["ms/s"] = benchmark::Counter (audioSeconds / 1000.0, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_AttackDefault (benchmark::State& state) { renderAttack (state, 0.0f); }
void BM_AttackFilterEnvelope (benchmark::State& state) { renderAttack (state, 60.0f); }
} // namespace

BENCHMARK (BM_AttackDefault)->Arg (1)->Arg (8)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_AttackFilterEnvelope)->Arg (1)->Arg (8)->Unit (benchmark::kMicrosecond);
