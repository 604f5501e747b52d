/*
 * Measures two parts of the modulation path on their own: advancing the LFOs by a block and
 * reading them at control points, and working out one voice's patch from matrix rows, sources and
 * LFO routes. Settings, routes and rows are stored before the loops, so storing them is not timed.
 * Both report seconds per iteration through an inverted rate counter.
 */
#include "engine/modulation/ModulationEvaluation.h"
#include "engine/modulation/ModulationMatrix.h"
#include "engine/modulation/VoiceModulation.h"
#include "engine/modulation/VoicePatchModulation.h"
#include "engine/modulation/LfoEngine.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
using namespace tarvelo::dsp;

constexpr double kSampleRate = 48000.0;
constexpr std::uint64_t kBlock = 256;

// One block of the three LFOs, then every voice's reads at its control points.
// Argument: 0 built-in shapes, 1 editable shapes feeding voices only, 2 editable shapes that
// also feed global destinations (summed per sample for the block output).
void lfoBlock (benchmark::State& state)
{
    auto engine = std::make_unique<LfoEngine>();
    engine->prepare (kSampleRate);
    const int shape = state.range (0) == 0 ? 0 : 6;
    std::array<LfoSettings, 3> settings {};
    // Argument 0 gives the LFOs shapes 0, 1 and 2; arguments 1 and 2 give all three shape 6. The
    // first field runs 0.7, 1.7, 2.7, so no two share the same settings.
    for (std::size_t k = 0; k < 3; ++k)
        settings[k] = { 0.7f + static_cast<float> (k), 50.0f, shape == 6 ? 6 : static_cast<int> (k), 0, false, 3, 0, 0.0f };
    engine->setSettings (settings);
    // 7 sets bits 0 to 2, one per LFO; the second mask is nonzero for argument 2 alone.
    engine->setRouteMasks (7, state.range (0) == 2 ? 7 : 0);
    for (auto _ : state)
    {
        benchmark::DoNotOptimize (engine->processBlock (kBlock));
        float sum = 0.0f;
        // The engine picks the stride, so the number of reads follows its control points; a stride
        // of 0 would never end.
        for (std::uint64_t s = 0; s < kBlock; s += engine->samplesToNextControlPoint (s))
            sum += engine->valueAt (0, s) + engine->valueAt (1, s) + engine->valueAt (2, s);
        benchmark::DoNotOptimize (sum);
    }
    state.counters["perBlock"] = benchmark::Counter (static_cast<double> (state.iterations()),
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK (lfoBlock)->Arg (0)->Arg (1)->Arg (2);

// One voice's patch with 24 active per-voice rows and three LFO routes, evaluated directly.
void voiceMatrixEvaluation (benchmark::State& state)
{
    auto matrix = std::make_unique<ModulationMatrix>();
    std::array<MatrixRow, 24> rows {};
    const int destinations[] = { 0, 1, 2, 3, 4, 5, 6, 10, 13, 43, 46, 49, 53, 57, 58, 59, 61, 64, 65, 66, 68, 77, 80, 102 };
    // Sources wrap after 18: row 17 takes source 18 and row 18 takes source 1 again.
    for (int r = 0; r < 24; ++r)
        rows[static_cast<std::size_t> (r)] = { 1 + r % 18, destinations[r], 10.0f + static_cast<float> (r), r % 2 == 0 };
    matrix->store (rows);

    VoicePatch current;
    ModulationValues base;
    buildModulationBase (base, current);
    VoiceModulationFlags flags;
    flags.perVoiceModulationActive = flags.envelopeTimeModulated = flags.octaveModulated = true;
    ModulationSources sources;
    VoiceModulationContext context { current, base, *matrix, flags };
    VoicePatchRequest request;
    // Held by pointer, so a value written in the loop reaches the next evaluation without
    // rebuilding the request.
    request.sources = &sources;
    request.lfoRoutes = { { { 0.3f, 0.5f, 0, 0 }, { -0.2f, 0.4f, 3, 1 }, { 0.9f, 0.2f, 44, 0 } } };
    VoicePatch out;
    float wobble = 0.0f;
    for (auto _ : state)
    {
        // Climbs by 0.01 and drops to 0 once past 1, so two evaluations in a row get different
        // inputs.
        wobble = wobble > 1.0f ? 0.0f : wobble + 0.01f;
        sources[ModulationSources::kLfo1] = wobble;
        benchmark::DoNotOptimize (updateVoicePatch (out, context, request));
        benchmark::ClobberMemory();
    }
    state.counters["perEvaluation"] = benchmark::Counter (static_cast<double> (state.iterations()),
                                                          benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK (voiceMatrixEvaluation);
} // namespace
