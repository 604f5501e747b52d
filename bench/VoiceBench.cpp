// Cost of the voices at 48 kHz in blocks of 512 samples: one and eight voices with the default
// patch and with the heavy patch (three saws of eight unison units, spread 50, filter 1 ladder
// with vintage, filter 2 Soviet low-pass, both 2 kHz, resonance 0.5). With the default routing
// every oscillator feeds filter 1; the "BothFilters" case routes oscillator 2 to filter 2.
// "per_sample" is seconds per output sample of all voices together, "cpu_per_audio_s" the CPU
// time per second of audio. The "reference" argument 1 renders with the reference kernels the fast ones must
// match, for a side-by-side comparison in one run.
#include "engine/voice/Voice.h"
#include "engine/voice/VoiceRenderScratch.h"
#include "support/HeavyVoicePatch.h"

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <vector>

namespace
{
using tarvelo::dsp::Voice;
using tarvelo::dsp::VoicePatch;

constexpr double kRate = 48000.0;
constexpr std::uint64_t kBlock = 512;

VoicePatch heavyPatch (bool bothFilters)
{
    VoicePatch p = tarvelo::dsp::testing::heavyVoicePatch (bothFilters);
    p.ampEnv.sustain = 1.0f;
    return p;
}

void renderVoices (benchmark::State& state, const VoicePatch& patch)
{
    const auto count = static_cast<std::size_t> (state.range (0));
    const bool reference = state.range (1) != 0;
    const auto wavetables = tarvelo::dsp::builtInWavetableBank();
    auto voices = std::make_unique<std::array<Voice, 8>>();
    auto scratch = std::make_unique<Voice::RenderScratch>();
    for (std::size_t v = 0; v < count; ++v)
    {
        auto& voice = (*voices)[v];
        voice.prepare (kRate, kBlock, v, 0x1234 + v, wavetables.get());
        voice.useReferenceKernels ({ reference, reference, reference });
        voice.setPatch (patch);
        voice.reset (0x1234 + v);
        voice.startNote (48 + 3 * static_cast<int> (v), 0.8f, static_cast<std::uint32_t> (v + 1));
    }
    std::vector<float> left (kBlock), right (kBlock);
    const Voice::BusPointers l { left.data(), nullptr, nullptr }, r { right.data(), nullptr, nullptr };
    for (auto _ : state)
    {
        Voice::renderVoices (voices->data(), count, l, r, kBlock, *scratch);
        benchmark::DoNotOptimize (left.data());
    }
    state.counters["per_sample"] = benchmark::Counter (static_cast<double> (kBlock),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["cpu_per_audio_s"] = benchmark::Counter (static_cast<double> (kBlock) / kRate,
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void voiceArguments (benchmark::internal::Benchmark* b)
{
    b->ArgNames ({ "voices", "reference" });
    for (const int reference : { 0, 1 })
        for (const int voices : { 1, 4, 8 })
            b->Args ({ voices, reference });
}

void VoiceDefault (benchmark::State& state)
{
    VoicePatch p;
    p.ampEnv.sustain = 1.0f;
    renderVoices (state, p);
}
BENCHMARK (VoiceDefault)->Apply (voiceArguments);

void VoiceHeavy (benchmark::State& state)
{
    renderVoices (state, heavyPatch (false));
}
BENCHMARK (VoiceHeavy)->Apply (voiceArguments);

void VoiceHeavyBothFilters (benchmark::State& state)
{
    renderVoices (state, heavyPatch (true));
}
BENCHMARK (VoiceHeavyBothFilters)->Apply (voiceArguments);
} // namespace
