// CPU per second of audio of the render path (the body of processBlock) at 48 kHz in blocks of
// 256 with 1..8 held voices, for the default patch and for a heavy patch: three saws of eight
// detuned unison units (spread 50), filter 1 ladder with vintage, filter 2 Soviet, both at
// 2 kHz and 50 % resonance, all five effects on. The counter cpu% is process time per second
// of audio in percent of one core.
#include "support/EngineInputs.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <memory>

namespace
{
using namespace tarvelo;
using namespace tarvelo::dsp;

constexpr double kRate = 48000.0;
constexpr int kBlock = 256;

struct Rig : testing::EngineInputs
{
    explicit Rig (bool heavy)
    {
        if (heavy)
            setHeavyPatch();
        engine = std::make_unique<SoundEngine> (inputs());
        engine->prepare (kRate, kBlock, builtInWavetableBank());
        buffer.setSize (2, kBlock);
    }

    void hold (int voices)
    {
        juce::MidiBuffer midi;
        for (int v = 0; v < voices; ++v)
        {
            const auto note = static_cast<std::uint8_t> (48 + 4 * v);
            const std::uint8_t on[3] { 0x90, note, 100 };
            midi.addEvent (on, 3, 0);
        }
        run (midi);
        for (int b = 0; b < 40; ++b) // past the attack
        {
            juce::MidiBuffer none;
            run (none);
        }
    }

    void run (juce::MidiBuffer& midi) { engine->process (buffer.getArrayOfWritePointers(), 2, kBlock, midi, {}); }

    std::unique_ptr<SoundEngine> engine;
    juce::AudioBuffer<float> buffer;
};

void reportCpu (benchmark::State& state)
{
    const double audioSeconds = static_cast<double> (state.iterations()) * kBlock / kRate;
    state.counters["cpu%"] = benchmark::Counter (audioSeconds / 100.0, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void renderHeld (benchmark::State& state, bool heavy)
{
    Rig rig (heavy);
    rig.hold (static_cast<int> (state.range (0)));
    juce::MidiBuffer none;
    for (auto _ : state)
    {
        rig.run (none);
        benchmark::DoNotOptimize (rig.buffer.getReadPointer (0)[kBlock - 1]);
    }
    reportCpu (state);
}

// The held chord struck again every second of audio (each voice retriggered) at the block's sample
// given by the second argument, each block timed: the counter worst/mean is the slowest block
// against the average one, strike/mean the average block that holds the strike against it.
void renderRestruck (benchmark::State& state, bool heavy)
{
    constexpr int kBlocksPerStrike = static_cast<int> (kRate) / kBlock;
    Rig rig (heavy);
    const auto voices = static_cast<int> (state.range (0));
    rig.hold (voices);
    juce::MidiBuffer strike;
    for (int v = 0; v < voices; ++v)
        strike.addEvent (juce::MidiMessage::noteOn (1, 48 + 4 * v, 0.8f), static_cast<int> (state.range (1)));
    juce::MidiBuffer none;
    double worst = 0.0, total = 0.0, struck = 0.0;
    std::int64_t blocks = 0, strikes = 0;
    for (auto _ : state)
    {
        const bool striking = blocks % kBlocksPerStrike == 0;
        auto& midi = striking ? strike : none;
        juce::MidiBuffer events (midi);
        const auto before = std::chrono::steady_clock::now();
        rig.run (events);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - before;
        worst = std::max (worst, took.count());
        total += took.count();
        if (striking)
        {
            struck += took.count();
            ++strikes;
        }
        ++blocks;
        benchmark::DoNotOptimize (rig.buffer.getReadPointer (0)[kBlock - 1]);
    }
    reportCpu (state);
    const double mean = std::max (1e-12, total / static_cast<double> (std::max<std::int64_t> (1, blocks)));
    state.counters["worst/mean"] = worst / mean;
    state.counters["strike/mean"] = struck / static_cast<double> (std::max<std::int64_t> (1, strikes)) / mean;
}

void BM_ProcessBlockDefaultPatch (benchmark::State& state) { renderHeld (state, false); }
void BM_ProcessBlockHeavyPatch (benchmark::State& state) { renderHeld (state, true); }
void BM_ProcessBlockDefaultRestruck (benchmark::State& state) { renderRestruck (state, false); }
void BM_ProcessBlockHeavyRestruck (benchmark::State& state) { renderRestruck (state, true); }
} // namespace

BENCHMARK (BM_ProcessBlockDefaultPatch)->DenseRange (1, 8, 1)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_ProcessBlockHeavyPatch)->DenseRange (1, 8, 1)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_ProcessBlockDefaultRestruck)->ArgsProduct ({ { 1, 4, 8 }, { 0, 128 } })->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_ProcessBlockHeavyRestruck)->ArgsProduct ({ { 1, 4, 8 }, { 0, 128 } })->Unit (benchmark::kMicrosecond);
