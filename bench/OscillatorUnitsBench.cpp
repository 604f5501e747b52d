// Cost of the oscillator units of steady voices at 48 kHz, 512 samples an iteration:
// "SilentPhaseRuns" advances silent units (noise and phases) as phase runs of the given group size
// (7: one voice's silent units of the default patch, 56: those of eight voices together);
// "AheadLanes" renders units of the default shapes (saw, square, triangle) ahead in chunks.
// "per_unit_sample" is seconds per unit and sample.
#include "engine/voice/AheadLanes.h"
#include "engine/voice/UnisonUnit.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{
using tarvelo::dsp::AheadLanes;
using tarvelo::dsp::OscillatorShape;
using tarvelo::dsp::SawRuns;
using tarvelo::dsp::UnisonUnit;

constexpr double kRate = 48000.0;
constexpr std::uint64_t kBlock = 512;

std::vector<UnisonUnit> defaultUnits (std::size_t count, bool silent)
{
    constexpr OscillatorShape shapes[] { OscillatorShape::saw, OscillatorShape::square, OscillatorShape::triangle };
    std::vector<UnisonUnit> units (count);
    for (std::size_t u = 0; u < count; ++u)
    {
        auto& unit = units[u];
        unit.prepare (kRate, kBlock);
        unit.seed (0x1234 + u / 8, u % 8);
        for (int k = 0; k < 3; ++k)
            unit.setOscillatorParameters (k, { static_cast<std::int32_t> (shapes[k]), 0, 0.0, 7.0 * (k - 1), 0.7 });
        unit.setBaseFrequency (110.0 * (1.0 + 0.09 * static_cast<double> (u)));
        unit.startNote (0x99 + u);
        unit.setSilent (silent);
    }
    return units;
}

void counters (benchmark::State& state, std::size_t units)
{
    state.counters["per_unit_sample"] = benchmark::Counter (static_cast<double> (kBlock * units),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void silentPhaseRuns (benchmark::State& state)
{
    const auto group = static_cast<std::size_t> (state.range (0));
    const auto groups = static_cast<std::size_t> (state.range (1));
    auto units = defaultUnits (group * groups, true);
    std::vector<UnisonUnit*> pointers;
    for (auto& unit : units)
        pointers.push_back (&unit);
    for (auto _ : state)
    {
        for (std::size_t g = 0; g < groups; ++g)
        {
            for (std::size_t u = 0; u < group; ++u)
                pointers[g * group + u]->beginPhaseRun();
            UnisonUnit::finishPhaseRuns (pointers.data() + g * group, group, kBlock, kBlock);
        }
        benchmark::DoNotOptimize (units.data());
    }
    counters (state, units.size());
}

void aheadLanes (benchmark::State& state)
{
    const auto count = static_cast<std::size_t> (state.range (0));
    auto units = defaultUnits (count, false);
    auto lanes = std::make_unique<AheadLanes>();
    struct Rows
    {
        SawRuns::Chunk chunk;
    };
    auto rows = std::make_unique<Rows>();
    for (auto _ : state)
    {
        for (std::uint64_t t = 0; t < kBlock; t += AheadLanes::kChunk)
        {
            for (std::size_t u = 0; u < count; ++u)
                if (units[u].canRenderAhead())
                    lanes->add (units[u], 8 * u % SawRuns::kRows);
            lanes->render (rows->chunk, AheadLanes::kChunk);
        }
        benchmark::DoNotOptimize (rows.get());
    }
    counters (state, count);
}
} // namespace

BENCHMARK (silentPhaseRuns)->Name ("SilentPhaseRuns")->ArgNames ({ "group", "groups" })->Args ({ 7, 8 })->Args ({ 56, 1 });
BENCHMARK (aheadLanes)->Name ("AheadLanes")->ArgNames ({ "units" })->Arg (8)->Arg (24);
