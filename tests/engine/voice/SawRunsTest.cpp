// Saw units rendered a chunk ahead in lanes against the same units rendered sample by sample with
// renderNext, bit for bit: unit counts that fill pairs of registers, one register, and leave lanes
// over, pitches from 30 Hz (an edge every 1,600 samples) to 9 kHz (one every 5), chunks of every
// length, in every width.
#include "engine/voice/SawRuns.h"

#include "engine/voice/LaneKernels.h"
#include "engine/voice/UnisonUnit.h"
#include "support/WidestLanes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace tarvelo::dsp
{
namespace
{
constexpr double kRate = 48000.0;

UnisonUnit sawUnit (std::size_t index)
{
    constexpr double kHz[] { 30.0, 9000.0, 220.0, 1234.5, 55.0, 4700.0, 440.0 };
    UnisonUnit unit;
    EXPECT_TRUE (unit.prepare (kRate, 512));
    unit.seed (0x5A5A + index, index);
    for (int k = 0; k < 3; ++k)
        unit.setOscillatorParameters (k, { static_cast<std::int32_t> (OscillatorShape::saw), 0, 0.3 * k, -9.0 + 7.0 * k,
                                           0.8 - 0.1 * k });
    unit.setBaseFrequency (kHz[index % std::size (kHz)] * (1.0 + 0.01 * static_cast<double> (index)));
    unit.startNote (0x91 + 5 * index);
    float out[3];
    for (std::size_t n = 0; n < 37 * index; ++n) // phases spread over the period
        EXPECT_TRUE (unit.renderNext (out));
    return unit;
}

struct Buffer
{
    SawRuns::Chunk chunk;
};

void expectRunsRenderWhatRenderNextRenders (std::size_t count)
{
    SCOPED_TRACE (count);
    std::vector<UnisonUnit> units, alone;
    for (std::size_t i = 0; i < count; ++i)
    {
        units.push_back (sawUnit (i));
        alone.push_back (units.back());
    }
    const auto buffer = std::make_unique<Buffer>();
    auto& chunk = buffer->chunk;
    chunk.writeZeros();
    chunk.clearRows (0, SawRuns::kRows);
    const auto runs = std::make_unique<SawRuns>();
    for (std::size_t u = 0; u < count; ++u)
    {
        ASSERT_TRUE (SawRuns::canRun (units[u]));
        runs->add (units[u], (5 * u + 2) % SawRuns::kRows);
    }
    // One call's chunks: the lanes carry their phases from each chunk to the next.
    for (const std::size_t samples : { SawRuns::kChunk, std::size_t { 1 }, std::size_t { 17 }, SawRuns::kChunk, std::size_t { 33 } })
    {
        std::fill (&chunk.samples[0][0], &chunk.samples[0][0] + sizeof (chunk.samples) / sizeof (float),
                   std::numeric_limits<float>::quiet_NaN());
        chunk.writeZeros();
        runs->render (chunk, samples);
        for (std::size_t u = 0; u < count; ++u)
            for (std::size_t t = 0; t < samples; ++t)
            {
                float out[3];
                ASSERT_TRUE (alone[u].renderNext (out));
                const auto row = chunk.rows ((5 * u + 2) % SawRuns::kRows);
                const float read[] { row.at (t, 0, 0), row.at (t, 0, 1), row.at (t, 0, 2) };
                ASSERT_EQ (std::memcmp (out, read, sizeof (out)), 0) << "unit " << u << " sample " << t;
            }
    }
}

class SawRunsTest : public ::testing::TestWithParam<lanes::Width>
{
};

TEST_P (SawRunsTest, RendersWhatRenderNextRendersSampleBySample)
{
    if (const char* missing = testing::missingCpuFeatures (GetParam()))
        GTEST_SKIP() << missing;
    testing::WidestAgain restore;
    lanes::widthLimit = GetParam();
    // 3 to 66 lanes: none, one or two registers and a rest, pairs of registers with and without one.
    for (const std::size_t count : { 1, 2, 3, 4, 5, 8, 22 })
        expectRunsRenderWhatRenderNextRenders (count);
}

INSTANTIATE_TEST_SUITE_P (Widths, SawRunsTest, ::testing::Values (lanes::Width::avx512, lanes::Width::avx2, lanes::Width::baseline),
                          [] (const auto& info) { return std::string (testing::widthName (info.param)); });
} // namespace
} // namespace tarvelo::dsp
