/*
 * Checks how a modulation route's destination or source, stored across several parameters, is
 * joined into one index. The first two tests feed plain numbers to the joining functions, the next
 * checks which parameters belong to which route, and the last two run the complete join over
 * atomic values as the realtime code would read them. A part that rounds to zero counts as unset
 * and leaves the choice to parts of lower rank, down to the base.
 */
#include "parameters/ModulationRouteJoin.h"

#include "parameters/ParameterLookup.h"
#include "support/RealtimeGuard.h"

#include <gtest/gtest.h>

#include <limits>

namespace tarvelo::state
{
namespace
{
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

std::string idOf (int index)
{
    return parameterIdText (index).toStdString();
}

// Routes are numbered with the LFOs first and the matrix rows after them, while names count from 1
// and matrix rows have two digits. Route kNumLfoRoutes is thus "matrix01", and nine routes later
// comes "matrix10".
std::string routeName (int route)
{
    if (route < kNumLfoRoutes)
        return "lfo" + std::to_string (route + 1);
    const auto row = route - kNumLfoRoutes + 1;
    return std::string ("matrix") + (row < 10 ? "0" : "") + std::to_string (row);
}
} // namespace

TEST (ModulationRouteJoin, DestinationFromParts)
{
    struct Case { std::optional<float> base; float extended, filter3, semitone, modulator; int destination; };
    // Each extra part counts on from its own offset: extended 2 gives 60 + 2 = 62, filter3 2 gives
    // 63 + 2 = 65, semitone 3 gives 67 + 3 = 70, modulator 38 gives 70 + 38 = 108. Modulator
    // outranks semitone, which outranks extended. Values are rounded, so modulator 1.49 gives 71
    // and 1.5 gives 72, and then limited: modulator 99 stays at 108, filter3 9 at 67. NaN or an
    // absent base counts as 0.
    for (const auto c : { Case { 5.0f, 2.0f, 0, 0, 0, 62 }, Case { 5.0f, 2.0f, 0, 3.0f, 0, 70 }, Case { 5.0f, 2.0f, 0, 3.0f, 1.0f, 71 },
                          Case { 60.4f, 0, 0, 0, 0, 60 }, Case { -3.0f, 0, 0, 0, 0, 0 }, Case { kNaN, 0, 0, 0, 0, 0 },
                          Case { std::nullopt, 0, 0, 0, 0, 0 }, Case { 7.0f, 0.4f, 0, 0, 0, 7 }, Case { 7.6f, 0, 0, 0, 0, 8 },
                          Case { 0, 0, 0, 0, 38.0f, 108 }, Case { 0, 0, 0, 0, 1.49f, 71 }, Case { 0, 0, 0, 0, 1.5f, 72 },
                          Case { 0, 0, 0, 0, 99.0f, 108 }, Case { 0, 0, 0, 0, kNaN, 0 }, Case { 0, 0, 2.0f, 0, 0, 65 },
                          Case { 0, 0, 9.0f, 0, 0, 67 }, Case { 0, 3.0f, 0, 0, 0, 63 }, Case { 0, 1.0f, 0, 0, 0, 61 },
                          Case { 3.0f, kNaN, kNaN, kNaN, kNaN, 3 } })
        EXPECT_EQ (combineSplitDestination (c.base, c.extended, c.filter3, c.semitone, c.modulator), c.destination)
            << c.base.value_or (-99.0f) << " " << c.extended << " " << c.filter3 << " " << c.semitone << " " << c.modulator;
}

TEST (ModulationRouteJoin, SourceFromParts)
{
    struct Case { std::optional<float> base; float filterB, extended046; int source; };
    // filterB set gives 15, and extended046 counts on from there: 0.7 rounds to 1 and gives 16,
    // while 5 is limited to 3 and gives 18. It outranks filterB, as 1 and 2 together give 17. The
    // base alone ends at 14, so 20 becomes 14.
    for (const auto c : { Case { 3.0f, 1.0f, 0, 15 }, Case { 3.0f, 1.0f, 2.0f, 17 }, Case { 3.0f, 0, 0.7f, 16 },
                          Case { 3.0f, 0, 0, 3 }, Case { 20.0f, 0, 0, 14 }, Case { std::nullopt, 0, 0, 0 },
                          Case { kNaN, kNaN, kNaN, 0 }, Case { 0, 0, 5.0f, 18 }, Case { 2.0f, 0.4f, 0.4f, 2 } })
        EXPECT_EQ (combineSplitSource (c.base, c.filterB, c.extended046), c.source) << c.base.value_or (-99.0f) << " " << c.filterB << " " << c.extended046;
}

TEST (ModulationRouteJoin, RoutePartsNameTheirRoutesParameters)
{
    for (int route = 0; route < kNumLfoRoutes + kNumMatrixRows; ++route)
    {
        // The matrix function counts its rows from 0, so the LFO routes are subtracted first.
        const auto parts = route < kNumLfoRoutes ? lfoDestinationParameters (route) : matrixDestinationParameters (route - kNumLfoRoutes);
        const auto name = routeName (route);
        EXPECT_EQ (idOf (parts.base), name + ".dest");
        EXPECT_EQ (idOf (parts.extended), name + ".dest.extended");
        EXPECT_EQ (idOf (parts.filter3), name + ".dest.filter3");
        EXPECT_EQ (idOf (parts.semitone), name + ".dest.semitone");
        EXPECT_EQ (idOf (parts.modulator), name + ".dest.modulator");
        EXPECT_EQ (idOf (parts.aftertouch), name + ".dest.aftertouch");
        if (route >= kNumLfoRoutes)
        {
            const auto source = matrixSourceParameters (route - kNumLfoRoutes);
            EXPECT_EQ (idOf (source.base), name + ".source");
            EXPECT_EQ (idOf (source.filterB), name + ".source.filterB");
            EXPECT_EQ (idOf (source.extended046), name + ".source.extended046");
        }
    }
    // Fixed numbers, so a shift in the parameter order shows up here. A negative route still
    // yields a usable parameter index.
    EXPECT_EQ (lfoDestinationParameters (7).base, 312);
    EXPECT_EQ (lfoDestinationParameters (-1).base, 81);
}

TEST (ModulationRouteJoin, JoinsReadRawValuesAndTheAftertouchSwitch)
{
    // Values start at 0, so a result depends on the parts stored below and nothing else. The
    // second array holds pointers into the first, which therefore has to live at least as long.
    std::array<std::atomic<float>, kNumParameters> storage {};
    RawParameterValues values {};
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = &storage[i];

    const auto lfo2 = lfoDestinationParameters (1);
    storage[(size_t) lfo2.base] = 5.0f;
    storage[(size_t) lfo2.extended] = 2.0f;
    EXPECT_EQ (combinedDestinationIndex (values, 1), 62);
    storage[(size_t) lfo2.aftertouch] = 1.0f;
    // The aftertouch switch outranks the extended part, which is still 2 and would give 62.
    EXPECT_EQ (combinedDestinationIndex (values, 1), 109);
    // Route 0 must be untouched by what was stored for route 1.
    EXPECT_EQ (combinedDestinationIndex (values, 0), 0);

    const auto row = matrixSourceParameters (23);
    storage[(size_t) row.base] = 3.0f;
    storage[(size_t) row.filterB] = 1.0f;
    // Row 23 counts from 0, so these are the parameters named matrix24; filterB 1 outranks base 3.
    EXPECT_EQ (combinedMatrixSource (values, 23), 15);
    storage[(size_t) matrixDestinationParameters (23).modulator] = 38.0f;
    EXPECT_EQ (combinedMatrixDestination (values, 23), 108);

    values[(size_t) lfo2.base] = nullptr; // an absent base reads as 0
    // Switch and extended part must go back to 0, or they would decide the result and the missing
    // base would not be read at all.
    storage[(size_t) lfo2.aftertouch] = 0.0f;
    storage[(size_t) lfo2.extended] = 0.0f;
    EXPECT_EQ (combinedDestinationIndex (values, 1), 0);
}

TEST (ModulationRouteJoin, JoiningEveryRouteNeitherAllocatesNorLocks)
{
    std::array<std::atomic<float>, kNumParameters> storage {};
    RawParameterValues values {};
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = &storage[i];
    // Set before the guard exists, as is the rest of the setup, so that only the joins and their
    // summing are measured.
    storage[(size_t) matrixDestinationParameters (4).semitone] = 2.0f;

    int sum = 0;
    {
        tarvelo::test::RealtimeGuard guard;
        for (int lfo = 0; lfo < kNumLfoRoutes; ++lfo)
            sum += combinedDestinationIndex (values, lfo);
        for (int row = 0; row < kNumMatrixRows; ++row)
            sum += combinedMatrixDestination (values, row) + combinedMatrixSource (values, row);
        EXPECT_EQ (guard.counts().allocations, 0u);
        EXPECT_EQ (guard.counts().locks, 0u);
    }
    // Row 4 contributes 67 + 2 = 69 and every other route and source 0, so the sum also shows that
    // the joins gave correct results under the guard.
    EXPECT_EQ (sum, 69);
}
} // namespace tarvelo::state
