/*
 * Measures oscillator rendering at two scales, plus the cost of building the wavetable bank. A
 * single unit is rendered through renderBlock for each shape, with and without drift. The two
 * voice benchmarks fill a VoiceRig with eight prepared units, attach a player to each oscillator,
 * start the notes and let the rig's run method drive renderUnits. Both scales report through
 * reportPerSample, so their times refer to one sample whatever the block size.
 */
#include "engine/voice/OneShotPlayer.h"
#include "engine/voice/UnisonUnit.h"
#include "engine/voice/WavetableBank.h"
#include "engine/voice/WavetablePlayer.h"
#include "engine/voice/oneshot/Sample.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <memory>
#include <vector>

namespace
{
using namespace tarvelo::dsp;

constexpr double kRate = 48000.0;
constexpr std::uint64_t kBlock = 256;
constexpr int kUnitsPerVoice = 8;

// Iteration-invariant rate multiplies the count by the iterations and divides by the elapsed time;
// inverting that gives seconds per sample. For example, 256 samples in 2.56 microseconds per
// iteration shows as 10 ns.
void reportPerSample (benchmark::State& state, std::int64_t samplesPerIteration)
{
    state.counters["per_sample"] = benchmark::Counter (static_cast<double> (samplesPerIteration),
                                                          benchmark::Counter::kIsIterationInvariantRate
                                                              | benchmark::Counter::kInvert);
}

// The index enters both the seed and the detune, so the units of a voice do not run in step: unit
// 0 gets 0 cents and unit 7 gets 35.
void prepareUnit (UnisonUnit& unit, std::uint64_t index, OscillatorShape shape, bool drift)
{
    unit.prepare (kRate, kBlock);
    unit.seed (0xABCDEF, index);
    for (int k = 0; k < 3; ++k)
        unit.setOscillatorParameters (k, { static_cast<std::int32_t> (shape), 0, 0.0, 3.0 * k, 0.7 });
    unit.setDriftAmount (drift ? 0.5 : 0.0);
    unit.setBaseFrequency (220.0);
    unit.setDetuneCents (0, 5.0 * static_cast<double> (index));
}

// One unison unit (three oscillators of one shape, drift on), rendered in blocks.
void BM_UnisonUnitShape (benchmark::State& state)
{
    UnisonUnit unit;
    prepareUnit (unit, 0, static_cast<OscillatorShape> (state.range (0)), state.range (1) != 0);
    unit.startNote (1);
    std::vector<float> a (kBlock), b (kBlock), c (kBlock);
    for (auto _ : state)
    {
        unit.renderBlock (a.data(), b.data(), c.data(), kBlock);
        benchmark::DoNotOptimize (a.data());
    }
    // The registered range ends at kNumOscillatorShapes - 1, which keeps this index inside the
    // name table.
    state.SetLabel (kOscillatorShapeNames[static_cast<std::size_t> (state.range (0))]);
    reportPerSample (state, kBlock);
}
// The product pairs every shape with drift 0 and 1, giving two runs per shape.
BENCHMARK (BM_UnisonUnitShape)->ArgsProduct ({ benchmark::CreateDenseRange (0, kNumOscillatorShapes - 1, 1), { 0, 1 } });

// A voice: eight units, each with three oscillators on one source, through renderUnits.
struct VoiceRig
{
    // The pointers and the attached players refer to members of this same object, so a rig must be
    // filled in place and not copied or moved afterwards.
    std::array<UnisonUnit, kUnitsPerVoice> units;
    std::array<UnisonUnit*, kUnitsPerVoice> pointers {};
    std::array<std::array<WavetablePlayer, 3>, kUnitsPerVoice> wavetables;
    std::array<std::array<OneShotPlayer, 3>, kUnitsPerVoice> oneShots;
    float out[kUnitsPerVoice][3] {};

    void run (benchmark::State& state)
    {
        for (auto _ : state)
        {
            // renderUnits takes no length: it is called once per sample and overwrites out, so 256
            // calls match the kBlock reported below.
            for (std::uint64_t i = 0; i < kBlock; ++i)
                renderUnits (pointers.data(), kUnitsPerVoice, out);
            benchmark::DoNotOptimize (out);
        }
        reportPerSample (state, kBlock);
    }
};

void BM_WavetableVoice (benchmark::State& state)
{
    // The players receive a raw pointer to the bank. Declared before the rig, this owner is
    // destroyed after it and keeps the tables alive throughout the run.
    const auto bank = builtInWavetableBank();
    VoiceRig rig;
    for (std::size_t u = 0; u < rig.units.size(); ++u)
    {
        prepareUnit (rig.units[u], u, OscillatorShape::saw, true);
        for (int k = 0; k < 3; ++k)
        {
            auto& player = rig.wavetables[u][static_cast<std::size_t> (k)];
            player.prepare (bank.get(), kRate);
            player.selectTable (5);
            player.setPosition (0.4f);
            rig.units[u].attachWavetablePlayer (k, &player, true);
        }
        rig.units[u].startNote (u + 1);
        rig.pointers[u] = &rig.units[u];
    }
    rig.run (state);
}
BENCHMARK (BM_WavetableVoice);

void BM_OneShotVoice (benchmark::State& state)
{
    auto audio = std::make_shared<oneshot::AudioData>();
    for (int i = 0; i < 96000; ++i)
    {
        audio->left.push_back (static_cast<float> (std::sin (i * 0.01)));
        audio->right.push_back (static_cast<float> (std::cos (i * 0.013)));
    }
    // The players hold this sample by address, so it too is declared ahead of the rig and outlives
    // it.
    const oneshot::Sample sample { audio, 44100.0, 57, { 0.0, 1.0, 0.1, 0.9, 0.2, false, 1 } };
    VoiceRig rig;
    for (std::size_t u = 0; u < rig.units.size(); ++u)
    {
        prepareUnit (rig.units[u], u, OscillatorShape::saw, true);
        for (int k = 0; k < 3; ++k)
        {
            auto& player = rig.oneShots[u][static_cast<std::size_t> (k)];
            player.prepare (kRate);
            player.setSample (&sample, false);
            rig.units[u].attachOneShotPlayer (k, &player, true);
        }
        rig.units[u].startNote (u + 1);
        rig.pointers[u] = &rig.units[u];
    }
    rig.run (state);
}
BENCHMARK (BM_OneShotVoice);

void BM_WavetableBankBuild (benchmark::State& state)
{
    // Builds a new bank in each pass instead of using builtInWavetableBank, which the voice
    // benchmark calls once outside its loop.
    for (auto _ : state)
        benchmark::DoNotOptimize (WavetableBank::build());
}
BENCHMARK (BM_WavetableBankBuild)->Unit (benchmark::kMillisecond);
} // namespace
