// Units rendered ahead in lanes against the same units rendered sample by sample with renderNext:
// every sample and, after the chunks, every state the next samples depend on must be equal, over
// every shape, unheard and silent oscillators, a stale triangle, drift reaching new targets and
// light-CPU drift.
#include "engine/voice/AheadLanes.h"

#include "engine/voice/LaneKernels.h"
#include "engine/voice/UnisonUnit.h"
#include "support/WidestLanes.h"

#include <gtest/gtest.h>

#include <cmath>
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

using Shape = OscillatorShape;

struct UnitSetup
{
    std::array<Shape, 3> shapes;
    double hz = 220.0;
    double drift = 0.0;
    bool light = false;
    std::uint8_t heard = 7;
    double levelOf2 = 0.9;
    bool silent = false;
};

const std::vector<UnitSetup>& setups()
{
    static const std::vector<UnitSetup> table {
        { { Shape::triangle, Shape::saw, Shape::square } },
        { { Shape::wide, Shape::narrow, Shape::sine }, 330.0, 0.4 },
        { { Shape::whiteNoise, Shape::pinkNoise, Shape::triangle }, 97.0, 0.3, true },
        { { Shape::saw, Shape::triangle, Shape::sine }, 440.0, 0.0, false, 5 },
        { { Shape::square, Shape::wide, Shape::pinkNoise }, 1250.0, 0.6, false, 7, 0.0 },
        { { Shape::saw, Shape::square, Shape::triangle }, 180.0, 0.5, false, 7, 0.9, true },
        { { Shape::triangle, Shape::triangle, Shape::triangle }, 5000.0, 0.2, true },
        { { Shape::narrow, Shape::whiteNoise, Shape::saw }, 2900.0, 1.0 },
        { { Shape::sine, Shape::square, Shape::triangle }, 40.0 },
        { { Shape::pinkNoise, Shape::sine, Shape::wide }, 7000.0, 0.1, true },
    };
    return table;
}

UnisonUnit makeUnit (const UnitSetup& s, std::uint64_t index)
{
    UnisonUnit unit;
    EXPECT_TRUE (unit.prepare (kRate, 512));
    unit.seed (0xA5A5 + index, index);
    for (int k = 0; k < 3; ++k)
        unit.setOscillatorParameters (k, { static_cast<std::int32_t> (s.shapes[static_cast<std::size_t> (k)]), 0, 0.3 * k,
                                           -9.0 + 7.0 * k, k == 2 ? s.levelOf2 : 0.8 });
    unit.setBaseFrequency (s.hz);
    unit.setDriftAmount (s.drift);
    unit.setDriftRate (4.0); // a new target every 3 s
    unit.setLightCpuMode (s.light);
    unit.startNote (0x77 + 3 * index);
    // Every triangle unheard for a while, so the first chunk rebuilds it from the phase.
    unit.setHeardOscillators (0);
    float out[3];
    for (int n = 0; n < 300; ++n)
        EXPECT_TRUE (unit.renderNext (out));
    unit.setHeardOscillators (s.heard);
    unit.setSilent (s.silent);
    return unit;
}

bool sameBits (double a, double b)
{
    return std::memcmp (&a, &b, sizeof (a)) == 0;
}

void expectSameState (UnisonUnit& lanes, UnisonUnit& alone)
{
    for (int k = 0; k < 3; ++k)
    {
        EXPECT_TRUE (sameBits (lanes.getPhase (k), alone.getPhase (k))) << "phase " << k;
        EXPECT_TRUE (sameBits (lanes.getTriangle (k), alone.getTriangle (k))) << "triangle " << k;
        EXPECT_TRUE (sameBits (lanes.getDrift().getCents (k), alone.getDrift().getCents (k))) << "drift " << k;
    }
    EXPECT_TRUE (sameBits (lanes.getWhite(), alone.getWhite()));
    EXPECT_TRUE (sameBits (lanes.getPink(), alone.getPink()));
    EXPECT_EQ (lanes.isStereo(), alone.isStereo());
    // What else the next samples depend on (stale triangles, light-CPU ramps) shows in them.
    for (int n = 0; n < 200; ++n)
    {
        float a[3], b[3];
        ASSERT_TRUE (lanes.renderNext (a));
        ASSERT_TRUE (alone.renderNext (b));
        ASSERT_EQ (std::memcmp (a, b, sizeof (a)), 0) << "sample " << n << " after the chunks";
    }
}

class AheadLanesTest : public ::testing::TestWithParam<lanes::Width>
{
protected:
    void TearDown() override { lanes::widthLimit = lanes::Width::avx512; }
};

// count units of the setups (those whose pitch rests alone, when asked) against the same units
// rendered sample by sample, rows spread over the chunk.
void expectLanesRenderWhatRenderNextRenders (std::size_t count, bool restingOnly)
{
    std::vector<UnitSetup> table;
    for (const auto& s : setups())
        if (! restingOnly || s.drift == 0.0)
            table.push_back (s);
    std::vector<UnisonUnit> lanes, alone;
    std::vector<std::size_t> rows;
    for (std::size_t i = 0; i < count; ++i)
    {
        lanes.push_back (makeUnit (table[i % table.size()], i));
        alone.push_back (lanes.back());
        rows.push_back ((7 * i + 3) % SawRuns::kRows);
    }
    struct Buffer
    {
        SawRuns::Chunk rows;
    };
    const auto buffer = std::make_unique<Buffer>();
    auto& chunk = buffer->rows;
    // Chunks of every length for 3.5 s, so every drift lane reaches a new target.
    const std::size_t lengths[] { SawRuns::kChunk, 1, 17, SawRuns::kChunk, 5, 33 };
    for (std::size_t c = 0, rendered = 0; rendered < static_cast<std::size_t> (3.5 * kRate); ++c)
    {
        const auto samples = lengths[c % std::size (lengths)];
        rendered += samples;
        SCOPED_TRACE (rendered);
        std::fill (&chunk.samples[0][0], &chunk.samples[0][0] + sizeof (chunk.samples) / sizeof (float),
                   std::numeric_limits<float>::quiet_NaN());
        chunk.writeZeros();
        chunk.clearRows (0, SawRuns::kRows);
        const auto ahead = std::make_unique<AheadLanes>();
        for (std::size_t u = 0; u < lanes.size(); ++u)
        {
            ASSERT_TRUE (lanes[u].canRenderAhead());
            ASSERT_TRUE (ahead->add (lanes[u], rows[u]));
        }
        ahead->render (chunk, samples);
        for (std::size_t u = 0; u < alone.size(); ++u)
            for (std::size_t t = 0; t < samples; ++t)
            {
                float out[3];
                ASSERT_TRUE (alone[u].renderNext (out));
                const auto row = chunk.rows (rows[u]);
                const float read[] { row.at (t, 0, 0), row.at (t, 0, 1), row.at (t, 0, 2) };
                ASSERT_EQ (std::memcmp (out, read, sizeof (out)), 0) << "unit " << u << " sample " << t;
            }
    }
    for (std::size_t u = 0; u < lanes.size(); ++u)
    {
        SCOPED_TRACE (u);
        expectSameState (lanes[u], alone[u]);
    }
}

TEST_P (AheadLanesTest, RendersWhatRenderNextRendersSampleBySample)
{
    if (const char* missing = testing::missingCpuFeatures (GetParam()))
        GTEST_SKIP() << missing;
    lanes::widthLimit = GetParam();
    // More units than one group of noise sources; then units whose pitch all rests, whose
    // increments are taken once for the chunk, enough for every shape with edges to fill registers.
    expectLanesRenderWhatRenderNextRenders (2 * setups().size(), false);
    expectLanesRenderWhatRenderNextRenders (21, true);
}

INSTANTIATE_TEST_SUITE_P (Widths, AheadLanesTest,
                          ::testing::Values (lanes::Width::avx512, lanes::Width::avx2, lanes::Width::baseline),
                          [] (const auto& info) { return std::string (testing::widthName (info.param)); });

TEST (AheadLanesCapacityTest, TakesNoUnitBeyondItsRowsOrCapacity)
{
    auto unit = makeUnit (setups()[0], 0);
    const auto ahead = std::make_unique<AheadLanes>();
    EXPECT_FALSE (ahead->add (unit, SawRuns::kRows));
    for (std::size_t u = 0; u < AheadLanes::kMaxUnits; ++u)
        EXPECT_TRUE (ahead->add (unit, 0));
    EXPECT_FALSE (ahead->add (unit, 0));
}
} // namespace
} // namespace tarvelo::dsp
