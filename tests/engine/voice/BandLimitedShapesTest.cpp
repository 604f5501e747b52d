/*
 * Holds the fast forms of the shape functions to plain reference forms: fractionalPart to x -
 * floor (x), and the selected step and pulse forms to their branching versions. Results are
 * compared as bit patterns, which tells -0.0 from 0.0 and lets a NaN equal an identical NaN.
 */
#include "engine/voice/BandLimitedShapes.h"

#include "support/BitsOf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace tarvelo::dsp::shapes
{
namespace
{
using test::bitsOf;

// The ASSERT returns from this helper only, so the calling loops go on to the next value after a
// mismatch.
void expectSameAsFloor (double x)
{
    ASSERT_EQ (bitsOf (fractionalPart (x)), bitsOf (x - std::floor (x))) << "x = " << x;
}
} // namespace

TEST (BandLimitedShapesTest, FractionalPartMatchesFloorBitForBit)
{
    const double edges[] = { -0.0, 0.0, -1.0, 1.0, -2.0, 2.5, -1.5, 0.5, -0.5,
                             std::nextafter (1.0, 0.0), std::nextafter (-1.0, 0.0), std::nextafter (-1.0, -2.0),
                             std::nextafter (0.0, -1.0), std::nextafter (0.0, 1.0), 1.0e300, -1.0e300,
                             std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity() };
    for (const auto x : edges)
        expectSameAsFloor (x);

    // The phases a pulse edge sees: t - width for t in [0, 1), width in (0, 1).
    for (int i = -2'000'000; i <= 2'000'000; ++i)
        expectSameAsFloor (i * 7.3e-7 + 1.0e-9 * (i % 7));

    // Only NaN-ness is checked here, not the bits.
    EXPECT_TRUE (std::isnan (fractionalPart (std::numeric_limits<double>::quiet_NaN())));
}

// The selected forms (one division for both edges) against the branching ones, at the edges of
// both branches and across whole periods.
TEST (BandLimitedShapesTest, SelectedFormsMatchTheBranchingOnesBitForBit)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const double dt : { 0.0, -0.01, 1.0e-6, 0.0091, 0.05, 0.2, 0.5, nan })
    {
        std::vector<double> phases { 0.0, dt, 1.0 - dt, 0.5, 0.15, 0.29, std::nextafter (1.0, 0.0), nan };
        // The neighbours on either side of each edge catch a comparison that is off by one
        // representable value.
        for (const double edge : { dt, 1.0 - dt, 0.5 - dt, 0.5 + dt })
            for (const double t : { std::nextafter (edge, 0.0), std::nextafter (edge, 1.0) })
                phases.push_back (t);
        for (int i = 0; i < 20'000; ++i)
            phases.push_back (i / 20'000.0 + 1.3e-9 * (i % 11));
        for (const double t : phases)
        {
            // Some edges fall outside the period: dt = -0.01 gives the phases -0.01 and 1.01,
            // which are skipped. NaN fails both range comparisons, so it needs its own test to
            // stay in.
            if (! (t >= 0.0 && t < 1.0) && ! std::isnan (t))
                continue;
            ASSERT_EQ (bitsOf (blepSelected (t, dt)), bitsOf (blep (t, dt))) << "t = " << t << ", dt = " << dt;
            for (const double width : { 0.5, 0.29, 0.15 })
            {
                // Both pulse forms get the same d, so a mismatch comes from the pulse code and not
                // from the blep at t.
                const auto d = blep (t, dt);
                ASSERT_EQ (bitsOf (pulseWaveSelected (t, dt, width, d)), bitsOf (pulseWave (t, dt, width, d)))
                    << "t = " << t << ", dt = " << dt << ", width = " << width;
            }
        }
    }
}
} // namespace tarvelo::dsp::shapes
