/*
 * Times turning raw parameter values into destination and source numbers for the LFO and matrix
 * routes. The values are pointers to atomics, filled once before the loop, so the joins pay for
 * the atomic reads too.
 */
#include "parameters/ModulationRouteJoin.h"

#include <benchmark/benchmark.h>

namespace
{
using namespace tarvelo::state;

// The per-block work of the parameter sync: joining the three LFO routes and the 24 matrix rows.
void joinEveryRoute (benchmark::State& state)
{
    std::array<std::atomic<float>, kNumParameters> storage {};
    RawParameterValues values {};
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = &storage[i];
    // Row 3 stores 6, 3 and 3, while row 4 stores 8, 0 and 0, so the joins meet both zero and
    // nonzero modulator values.
    for (int row = 0; row < kNumMatrixRows; ++row)
    {
        storage[(size_t) matrixDestinationParameters (row).base] = (float) (row * 2);
        storage[(size_t) matrixDestinationParameters (row).modulator] = (float) (row % 3 == 0 ? row : 0);
        storage[(size_t) matrixSourceParameters (row).extended046] = (float) (row % 4);
    }

    for (auto _ : state)
    {
        int sum = 0;
        for (int lfo = 0; lfo < kNumLfoRoutes; ++lfo)
            sum += combinedDestinationIndex (values, lfo);
        for (int row = 0; row < kNumMatrixRows; ++row)
            sum += combinedMatrixDestination (values, row) + combinedMatrixSource (values, row);
        benchmark::DoNotOptimize (sum);
    }
}
BENCHMARK (joinEveryRoute);
} // namespace
