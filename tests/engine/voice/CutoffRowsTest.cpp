/*
 * Checks envelopeCutoffRows against a plain per-sample loop. steppedRows and computedRows start
 * from the same map, run and carried state, and their output rows and final state are compared as
 * bits. The last value taken and its cutoff pass from sample to sample, so a run's result depends
 * on what was left before it.
 */
#include "engine/voice/CutoffRows.h"

#include "support/BitsOf.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace tarvelo::dsp
{
namespace
{
using voicemath::EnvelopeCutoff;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

using test::bitsOf;

struct Rows
{
    std::vector<double> cutoffs;
    std::vector<float> values;
    double cutoff;
    float last;
};

// The step-by-step definition.
Rows steppedRows (const EnvelopeCutoff& map, const std::vector<float>& value, double cutoff, float last)
{
    Rows rows { {}, {}, cutoff, last };
    for (const float v : value)
    {
        // Float comparison sets the edge cases: -0.0f equals 0.0f, so the zero already held keeps
        // its sign, while a NaN differs even from itself, so the map is evaluated again for it.
        if (v != rows.last)
        {
            rows.last = v;
            rows.cutoff = map.at (v);
        }
        rows.cutoffs.push_back (rows.cutoff);
        rows.values.push_back (rows.last);
    }
    return rows;
}

Rows computedRows (const EnvelopeCutoff& map, const std::vector<float>& value, double cutoff, float last)
{
    // The -7 fill is a value no test row contains, so an element the call fails to write shows up
    // as a mismatch.
    Rows rows { std::vector<double> (value.size(), -7.0), std::vector<float> (value.size(), -7.0f), cutoff, last };
    envelopeCutoffRows (map, value.data(), value.size(), rows.cutoff, rows.last, rows.cutoffs.data(), rows.values.data());
    return rows;
}

std::vector<float> ramp (std::size_t n, float from, float step)
{
    std::vector<float> row;
    for (std::size_t s = 0; s < n; ++s)
        row.push_back (from + step * static_cast<float> (s));
    return row;
}
} // namespace

// Every row, cutoff and taken value as the step-by-step loop leaves them, bit for bit, under a
// constant map (no envelope amount) and a moving one: runs that move, hold, hold and then move,
// start at the last value or at the sentinel of a patch change, take zeros of either sign after
// either zero, and take NaNs.
TEST (CutoffRows, TakeWhatTheStepByStepLoopTakes)
{
    struct Row
    {
        const char* name;
        std::vector<float> values;
        float last;
    };
    const auto held = std::vector<float> (64, 0.25f);
    auto holdThenMove = held;
    // Only sample 40 differs, so the run moves there and moves back to 0.25 at sample 41.
    holdThenMove[40] = 0.3f;
    const std::vector<Row> rows {
        { "one sample", { 0.5f }, 0.5f },
        { "rising, after the sentinel", ramp (64, 0.01f, 0.01f), -1.0f },
        { "rising from the last value", ramp (17, 0.2f, 0.001f), 0.2f },
        { "held at the last value", held, 0.25f },
        { "held, then a move", holdThenMove, 0.25f },
        { "a new value held", held, 0.5f },
        { "zeros of the other sign", { -0.0f, 0.0f, -0.0f, 0.1f }, 0.0f },
        { "a zero after the sentinel", { 0.0f, 0.0f }, -1.0f },
        { "NaNs", { kNaN, kNaN, 0.5f, 0.5f, kNaN }, kNaN },
    };
    const EnvelopeCutoff maps[] { { 800.0, 0.0, 48000.0 }, { 800.0, 60.0, 48000.0 } };
    for (const auto& map : maps)
        for (const auto& row : rows)
            for (const double cutoff : { 800.0, 1234.5 })
            {
                SCOPED_TRACE (testing::Message() << row.name << (map.isConstant() ? ", constant map" : ", moving map")
                                                 << ", cutoff before " << cutoff);
                const auto expected = steppedRows (map, row.values, cutoff, row.last);
                const auto got = computedRows (map, row.values, cutoff, row.last);
                for (std::size_t s = 0; s < row.values.size(); ++s)
                {
                    // Bits rather than values, since NaN never equals itself and 0.0 equals -0.0.
                    ASSERT_EQ (bitsOf (got.cutoffs[s]), bitsOf (expected.cutoffs[s])) << s;
                    ASSERT_EQ (bitsOf (got.values[s]), bitsOf (expected.values[s])) << s;
                }
                EXPECT_EQ (bitsOf (got.cutoff), bitsOf (expected.cutoff));
                EXPECT_EQ (bitsOf (got.last), bitsOf (expected.last));
            }
}

TEST (CutoffRows, AnEmptyRunLeavesTheStateAlone)
{
    double cutoff = 1234.5;
    float last = 0.75f;
    // With a count of zero the null rows must not be read or written.
    envelopeCutoffRows ({ 800.0, 0.0, 48000.0 }, nullptr, 0, cutoff, last, nullptr, nullptr);
    EXPECT_EQ (cutoff, 1234.5);
    EXPECT_EQ (last, 0.75f);
}
} // namespace tarvelo::dsp
