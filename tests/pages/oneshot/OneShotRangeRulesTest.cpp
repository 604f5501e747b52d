/*
 * Moves single markers of a playback range through moveOneShotMarker and checks what happens to
 * all four positions, with markerValue covered by a short test of its own. Settings go in by value
 * from a small builder and come back as a new object, so nothing is shared between cases. A table
 * pins the exact result of chosen moves, and a long chain feeds each result into the next move to
 * catch rounding that a single move would hide. Both ask isValid after a move, which is the rule
 * the range code has to keep.
 */
#include "pages/oneshot/OneShotRangeRules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>

namespace tarvelo::ui
{
namespace
{
using Settings = dsp::oneshot::PlaybackSettings;

// loopFade and reverse get fixed values here, because the table test reads them back after a move
// to show that only positions changed.
Settings settingsOf (double start, double end, double loopStart, double loopEnd, std::int32_t loopMode)
{
    Settings s;
    s.start = start;
    s.end = end;
    s.loopStart = loopStart;
    s.loopEnd = loopEnd;
    s.loopMode = loopMode;
    s.loopFade = 0.25;
    s.reverse = true;
    return s;
}

struct Positions
{
    double start, end, loopStart, loopEnd;
};

std::string text (const Settings& s)
{
    std::ostringstream out;
    // Seventeen significant digits tell any two different doubles apart, so a failure message
    // shows even a difference in the last bit.
    out.precision (17);
    out << "{" << s.start << ", " << s.end << ", " << s.loopStart << ", " << s.loopEnd << "}";
    return out.str();
}
} // namespace

TEST (OneShotRangeRules, MovesAMarkerAndKeepsTheRangeAndLoopInOrder)
{
    // The smallest gap a move may leave between two markers, unless the gap was already smaller.
    const auto m = 0.00001;
    // Each row moves one marker of a valid start state and lists all four positions afterwards.
    // With START moved to 0.5 and the loop at 0.2 to 0.3, LOOP IN is pushed to 0.5 and LOOP OUT to
    // 0.5 + m. Where the loop is only 0.000003 long, that length replaces m as the limit: START
    // sent to 0.9 with END at 0.9 stops at 0.9 - 0.000003 and the loop fills what is left.
    const struct
    {
        const char* name;
        Positions before;
        std::int32_t loopMode;
        OneShotMarker marker;
        double value;
        Positions after;
    } cases[] {
        { "START dragged past END stops the gap before it", { 0, 0.5, 0, 0.5 }, 0, OneShotMarker::start, 0.9,
          { 0.5 - m, 0.5, 0.5 - m, 0.5 } },
        { "END dragged below START stops the gap after it", { 0.4, 1, 0.4, 1 }, 0, OneShotMarker::end, 0.1,
          { 0.4, 0.4 + m, 0.4, 0.4 + m } },
        { "START above LOOP IN pushes LOOP IN", { 0, 1, 0.2, 0.6 }, 1, OneShotMarker::start, 0.3,
          { 0.3, 1, 0.3, 0.6 } },
        { "START above LOOP OUT pushes both loop points", { 0, 1, 0.2, 0.3 }, 1, OneShotMarker::start, 0.5,
          { 0.5, 1, 0.5, 0.5 + m } },
        { "END below LOOP OUT pulls it in", { 0, 1, 0.2, 0.9 }, 2, OneShotMarker::end, 0.5, { 0, 0.5, 0.2, 0.5 } },
        { "END below LOOP IN pulls both loop points", { 0, 1, 0.6, 0.9 }, 1, OneShotMarker::end, 0.3,
          { 0, 0.3, 0.3 - m, 0.3 } },
        { "LOOP IN past LOOP OUT stops the gap before it", { 0, 1, 0.2, 0.4 }, 1, OneShotMarker::loopIn, 0.9,
          { 0, 1, 0.4 - m, 0.4 } },
        { "LOOP IN below START stops at START", { 0.3, 1, 0.5, 0.8 }, 1, OneShotMarker::loopIn, 0.1,
          { 0.3, 1, 0.3, 0.8 } },
        { "LOOP OUT below LOOP IN stops the gap after it", { 0, 1, 0.2, 0.4 }, 1, OneShotMarker::loopOut, 0.1,
          { 0, 1, 0.2, 0.2 + m } },
        { "LOOP OUT past END stops at END", { 0, 0.8, 0.2, 0.4 }, 1, OneShotMarker::loopOut, 0.95,
          { 0, 0.8, 0.2, 0.8 } },
        { "a gap already below the minimum is kept, not widened", { 0.5, 0.500002, 0.5, 0.500002 }, 0,
          OneShotMarker::end, 0.0, { 0.5, 0.500002, 0.5, 0.500002 } },
        { "a small gap also bounds START", { 0.5, 0.500002, 0.5, 0.500002 }, 0, OneShotMarker::start, 1.0,
          { 0.5, 0.500002, 0.5, 0.500002 } },
        { "a small loop gap bounds the range too", { 0.1, 0.9, 0.5, 0.500003 }, 1, OneShotMarker::start, 0.9,
          { 0.9 - 0.000003, 0.9, 0.9 - 0.000003, 0.9 } },
        { "END above 1 clamps first", { 0.2, 0.7, 0.3, 0.6 }, 1, OneShotMarker::end, 1.5, { 0.2, 1, 0.3, 0.6 } },
        { "START below 0 clamps first", { 0.2, 0.7, 0.3, 0.6 }, 1, OneShotMarker::start, -0.3, { 0, 0.7, 0.3, 0.6 } },
        { "LOOP OUT far above 1 clamps to END", { 0.2, 0.7, 0.3, 0.6 }, 1, OneShotMarker::loopOut, 7.0,
          { 0.2, 0.7, 0.3, 0.7 } },
        { "LOOP IN below 0 clamps to START", { 0.2, 0.7, 0.3, 0.6 }, 1, OneShotMarker::loopIn, -1.0,
          { 0.2, 0.7, 0.2, 0.6 } },
        { "loop points move the same with the loop off", { 0, 1, 0.2, 0.4 }, 0, OneShotMarker::loopIn, 0.3,
          { 0, 1, 0.3, 0.4 } },
        { "not a number leaves the marker", { 0.2, 0.7, 0.3, 0.6 }, 1, OneShotMarker::end,
          std::numeric_limits<double>::quiet_NaN(), { 0.2, 0.7, 0.3, 0.6 } },
    };
    for (const auto& c : cases)
    {
        const auto before = settingsOf (c.before.start, c.before.end, c.before.loopStart, c.before.loopEnd, c.loopMode);
        // A row that began invalid would say nothing about the move, so the test stops there.
        ASSERT_TRUE (before.isValid()) << c.name;
        const auto after = moveOneShotMarker (before, c.marker, c.value);
        // 1e-12 absorbs rounding yet is far below the smallest gap in the table, 0.000002, so a
        // lost gap still fails.
        EXPECT_NEAR (after.start, c.after.start, 1e-12) << c.name;
        EXPECT_NEAR (after.end, c.after.end, 1e-12) << c.name;
        EXPECT_NEAR (after.loopStart, c.after.loopStart, 1e-12) << c.name;
        EXPECT_NEAR (after.loopEnd, c.after.loopEnd, 1e-12) << c.name;
        EXPECT_EQ (after.loopFade, 0.25) << c.name;
        EXPECT_TRUE (after.reverse) << c.name;
        EXPECT_EQ (after.loopMode, c.loopMode) << c.name;
        // The comparisons above allow a tolerance and would accept markers crossed by one bit;
        // isValid has no such slack from the test.
        EXPECT_TRUE (after.isValid()) << c.name << ": " << text (after);
    }
}

// Values where a sum of a position and the gap rounds past its bound: every move of a long chain
// keeps the settings valid.
TEST (OneShotRangeRules, EveryMoveOfAChainLeavesValidSettings)
{
    // 0.1 + 0.2 is one bit above 0.3, and 1.0 - 1e-16 becomes the largest double below 1. Pairs
    // such as 0.5 and 0.50001 lie one minimum gap apart, so adding or subtracting the gap lands
    // right on a neighbour. The values outside 0 to 1 and the infinities exercise the clamping.
    const double values[] { 0.0, 1.0, 0.3, 0.30001, 0.7, 0.1 + 0.2, 1.0 - 1e-16, 0.99999, 1e-300, 0.5, 0.49999,
                            0.50001, 0.6, 0.29999999999999999, 2.0, -1.0, std::numeric_limits<double>::infinity(),
                            -std::numeric_limits<double>::infinity(), 0.9, 0.90001 };
    const OneShotMarker markers[] { OneShotMarker::start, OneShotMarker::end, OneShotMarker::loopIn,
                                    OneShotMarker::loopOut };
    // One settings object is carried through 3 x 20 x 4 = 240 moves. The second and third rounds
    // repeat the same moves from other positions than the first.
    auto s = settingsOf (0, 1, 0, 1, 1);
    int moves = 0;
    for (int round = 0; round < 3; ++round)
        for (const auto v : values)
            for (const auto marker : markers)
            {
                s = moveOneShotMarker (s, marker, v);
                // Stopping at the first invalid result matters, as later moves would start from
                // settings that already break the rule.
                ASSERT_TRUE (s.isValid()) << "move " << moves << " of marker " << int (marker) << " to " << v << ": " << text (s);
                ++moves;
            }
}

TEST (OneShotRangeRules, MarkerValueReadsTheSettingOfEachMarker)
{
    // Four different values, so a marker mapped to the wrong field cannot pass. They are only read
    // back, hence the exact comparison.
    const auto s = settingsOf (0.1, 0.9, 0.2, 0.8, 1);
    EXPECT_EQ (markerValue (s, OneShotMarker::start), 0.1);
    EXPECT_EQ (markerValue (s, OneShotMarker::end), 0.9);
    EXPECT_EQ (markerValue (s, OneShotMarker::loopIn), 0.2);
    EXPECT_EQ (markerValue (s, OneShotMarker::loopOut), 0.8);
}
} // namespace tarvelo::ui
