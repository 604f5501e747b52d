/*
 * Checks the fixed geometry of the matrix table and the key that sums up what a row shows. The
 * first tests turn x positions into columns and compare cells and halves with the layout's
 * numbers. The others check that route, depth, level, mode and look each change the key, while a
 * level change smaller than one step does not.
 */
#include "pages/matrix/MatrixChangeKey.h"
#include "pages/matrix/MatrixColumns.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace tarvelo::ui
{
namespace
{
TEST (MatrixColumns, EdgesAndGapsOfEveryColumn)
{
    struct Case
    {
        int x;
        int column;
    };
    // The right edge of a column is excluded: source starts at 40 and is 240 wide, so 279 is its
    // last pixel and 283 lies in the gap before amount at 288.
    const Case cases[] {
        { -1, kNoMatrixColumn },  { 0, kNumberColumn },        { 31, kNumberColumn },  { 35, kNoMatrixColumn },
        { 40, kSourceColumn },    { 279, kSourceColumn },      { 283, kNoMatrixColumn }, { 288, kAmountColumn },
        { 687, kAmountColumn },   { 691, kNoMatrixColumn },    { 696, kPolarityColumn }, { 791, kPolarityColumn },
        { 795, kNoMatrixColumn }, { 800, kDestinationColumn }, { 1343, kDestinationColumn },
        { 1347, kNoMatrixColumn }, { 1352, kClearColumn },     { 1439, kClearColumn },  { 1440, kNoMatrixColumn },
        { -2147483647 - 1, kNoMatrixColumn },
    };
    for (const auto& c : cases)
        EXPECT_EQ (matrixColumnAt (c.x), c.column) << c.x;
}

TEST (MatrixColumns, DepthBarAndSelectorHalvesComeFromTheTable)
{
    // Zero is the middle of the amount column, 288 + 400 / 2, and the bipolar half starts at 696 +
    // 96 / 2 = 744.
    EXPECT_EQ (depthBarZero(), 488.0f);
    EXPECT_EQ (depthBarSpan(), 198.0f);
    EXPECT_EQ (bipolarFromX(), 744);
    EXPECT_EQ (matrixCell (kSourceColumn, kStandardMatrixLayout), juce::Rectangle<float> (40.0f, 6.0f, 240.0f, 32.0f));
    EXPECT_EQ (matrixCell (kClearColumn, kProductionMatrixLayout), juce::Rectangle<float> (1352.0f, 8.0f, 88.0f, 40.0f));
}

TEST (MatrixChangeKey, CodesQuantiseToStepsOf1024)
{
    // The code is value * 1024 + 2048, rounded and held to 0 to 4095: 0.5006 gives 512.6, so 513 +
    // 2048 = 2561. Depth is divided by 100 first, so 25 gives 256 + 2048.
    EXPECT_EQ (matrixLevelCode (0.5f), 2560);
    EXPECT_EQ (matrixLevelCode (0.5004f), 2560);
    EXPECT_EQ (matrixLevelCode (0.5006f), 2561);
    EXPECT_EQ (matrixLevelCode (-5.0f), 0);
    EXPECT_EQ (matrixLevelCode (5.0f), 4095);
    EXPECT_EQ (matrixLevelCode (NAN), 0);
    EXPECT_EQ (matrixDepthCode (25.0f), 2304);
    EXPECT_EQ (matrixDepthCode (-100.0f), 1024);
}

TEST (MatrixChangeKey, EveryFieldAndFlagMovesTheKey)
{
    const preview::ModMatrixModel::Row base { 2, 10, 40.0f, false };
    const auto key = matrixChangeKey (base, 0.5f, {});
    struct Case
    {
        const char* name;
        preview::ModMatrixModel::Row row;
        float level;
        MatrixRowLook look;
    };
    // The last case would clash if the destination had room for only 64 values: 2 * 64 + 10 and 1
    // * 64 + 74 are both 138.
    const Case cases[] {
        { "source", { 3, 10, 40.0f, false }, 0.5f, {} },
        { "destination", { 2, 11, 40.0f, false }, 0.5f, {} },
        { "depth", { 2, 10, 40.1f, false }, 0.5f, {} },
        { "level", { 2, 10, 40.0f, false }, 0.5006f, {} },
        { "mode", { 2, 10, 40.0f, true }, 0.5f, {} },
        { "hover", base, 0.5f, { true, false, false } },
        { "drop hover", base, 0.5f, { false, true, false } },
        { "highlight", base, 0.5f, { false, false, true } },
        // Source one lower, destination 64 higher: the fields must not overlap.
        { "source down, destination up 64", { 1, 74, 40.0f, false }, 0.5f, {} },
    };
    for (const auto& c : cases)
        EXPECT_NE (matrixChangeKey (c.row, c.level, c.look), key) << c.name;
    EXPECT_EQ (matrixChangeKey (base, 0.5004f, {}), key);
}

TEST (MatrixChangeKey, NoTwoRoutesShareAKey)
{
    // Every source and destination with the same depth, level and mode.
    std::set<std::int64_t> keys;
    for (int source = 0; source <= 18; ++source)
        for (int destination = 0; destination < 110; ++destination)
            keys.insert (matrixChangeKey ({ source, destination, 25.0f, false }, 0.25f, {}));
    // The set drops equal keys, so any clash would leave fewer than 2090.
    EXPECT_EQ (keys.size(), 19u * 110u);
}
} // namespace
} // namespace tarvelo::ui
