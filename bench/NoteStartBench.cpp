// The note-start work of the render path alone, default patch at 48 kHz: N notes struck in a
// block of one sample, on idle voices (freed by All Sound Off before, untimed) or on sounding
// ones (the held chord struck again: the event block and the block of 96 samples in which the
// steal fade ends and the new notes start, both timed).
#include "support/EngineInputs.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace
{
using namespace tarvelo;
using namespace tarvelo::dsp;

constexpr double kRate = 48000.0;
constexpr int kMaxBlock = 256;
constexpr int kFadeBlock = 96; // past the 1.5 ms steal fade

struct Rig : testing::EngineInputs
{
    Rig()
    {
        engine = std::make_unique<SoundEngine> (inputs());
        engine->prepare (kRate, kMaxBlock, builtInWavetableBank());
        buffer.setSize (2, kMaxBlock);
    }

    double run (juce::MidiBuffer midi, int samples)
    {
        const auto before = std::chrono::steady_clock::now();
        engine->process (buffer.getArrayOfWritePointers(), 2, samples, midi, {});
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - before;
        benchmark::DoNotOptimize (buffer.getReadPointer (0)[samples - 1]);
        return took.count();
    }

    static juce::MidiBuffer chord (int notes)
    {
        juce::MidiBuffer midi;
        for (int v = 0; v < notes; ++v)
            midi.addEvent (juce::MidiMessage::noteOn (1, 48 + 4 * v, 0.8f), 0);
        return midi;
    }

    std::unique_ptr<SoundEngine> engine;
    juce::AudioBuffer<float> buffer;
};

void BM_NoteStartIdle (benchmark::State& state)
{
    Rig rig;
    const auto strike = Rig::chord (static_cast<int> (state.range (0)));
    juce::MidiBuffer silence;
    silence.addEvent (juce::MidiMessage::allSoundOff (1), 0);
    for (auto _ : state)
    {
        rig.run (silence, kFadeBlock);
        state.SetIterationTime (rig.run (strike, 1));
    }
}

void BM_NoteStartSounding (benchmark::State& state)
{
    Rig rig;
    const auto strike = Rig::chord (static_cast<int> (state.range (0)));
    rig.run (strike, kMaxBlock);
    for (int b = 0; b < 40; ++b)
        rig.run ({}, kMaxBlock);
    for (auto _ : state)
    {
        const auto took = rig.run (strike, 1) + rig.run ({}, kFadeBlock);
        state.SetIterationTime (took);
        rig.run ({}, kMaxBlock);
    }
}
} // namespace

BENCHMARK (BM_NoteStartIdle)->Arg (1)->Arg (8)->UseManualTime()->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_NoteStartSounding)->Arg (1)->Arg (8)->UseManualTime()->Unit (benchmark::kMicrosecond);
