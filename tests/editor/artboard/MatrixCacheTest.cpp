/*
 * Checks the cache that tells, per parameter, how many matrix rows target it, which row represents
 * it and what its live value is. The fixture maps three parameters to destinations in a counting
 * model, and the tests write rows, call refresh with a selected source and read the cached arrays.
 * A refresh rebuilds the row data only when the routing has changed or the cache is marked dirty,
 * but it reads the live values of targeted parameters each time.
 */
#include "editor/artboard/MatrixCache.h"

#include "support/CountingModMatrixModel.h"

#include <gtest/gtest.h>

#include <vector>

namespace tarvelo::ui
{
namespace
{
constexpr int kCutoff = 10;    // a parameter with destination 5
constexpr int kResonance = 11; // destination 7
constexpr int kDrive = 12;     // destination 9, never targeted

// A matrix model that counts the live-value reads per parameter.
class ReadCountingMatrix : public test::CountingModMatrixModel
{
public:
    float getModulatedValue (int parameterIndex) override
    {
        ++reads[(size_t) parameterIndex];
        return CountingModMatrixModel::getModulatedValue (parameterIndex);
    }

    // Counts add up over all refreshes of a test and are not reset in between.
    std::array<int, state::kNumParameters> reads {};
};

class MatrixCacheTest : public ::testing::Test
{
protected:
    // The root has no children, so these tests run without a single real rotary.
    MatrixCacheTest()
    {
        matrix.destinations[kCutoff] = 5;
        matrix.destinations[kResonance] = 7;
        matrix.destinations[kDrive] = 9;
        matrix.modulatedValues[kCutoff] = 0.25f;
        knobs.collectRotaries (root, &matrix);
    }

    // Writes the row only. It neither raises the routing revision nor marks the cache dirty, so
    // refresh has to notice the change from the row itself.
    void setRow (int row, int source, int destination, float depth = 50.0f)
    {
        matrix.view.rows[(size_t) row] = { source, destination, depth, false };
    }

    ReadCountingMatrix matrix;
    juce::Component root;
    RotaryIndex knobs;
    // Declared after knobs because its initialiser uses them.
    MatrixCache cache { knobs };
};
} // namespace

TEST_F (MatrixCacheTest, TwoRowsOnOneParameterCountTwoAndPreferTheSelectedSource)
{
    // Rows 2 and 4 share destination 5. With source 1 selected, row 4 wins although row 2 comes
    // first; row 6 is the only one for resonance.
    setRow (2, 3, 5);
    setRow (4, 1, 5);
    setRow (6, 2, 7);
    cache.refresh (matrix, 1);
    EXPECT_EQ (cache.rowCounts()[kCutoff], 2);
    EXPECT_EQ (cache.representativeRows()[kCutoff], 4); // the selected source's row
    EXPECT_EQ (cache.rowCounts()[kResonance], 1);
    EXPECT_EQ (cache.representativeRows()[kResonance], 6);
    EXPECT_EQ (cache.representativeRows()[kDrive], -1);
    EXPECT_FLOAT_EQ (cache.liveValues()[kCutoff], 0.25f);

    // The rows have not changed, so the mark makes sure that the next refresh picks the
    // representatives anew for source 4.
    cache.markDirty();
    cache.refresh (matrix, 4); // no row of source 4: the first row
    EXPECT_EQ (cache.representativeRows()[kCutoff], 2);
}

TEST_F (MatrixCacheTest, RowsWithoutASourceTargetNothing)
{
    // Source 0 means no source, so the row must not count even though destination 5 belongs to the
    // cutoff.
    setRow (0, 0, 5);
    cache.refresh (matrix, 1);
    EXPECT_EQ (cache.rowCounts()[kCutoff], 0);
    EXPECT_EQ (cache.representativeRows()[kCutoff], -1);
}

TEST_F (MatrixCacheTest, LiveValuesAreReadOnlyForTargetedParameters)
{
    setRow (3, 2, 5);
    cache.refresh (matrix, 1);
    cache.refresh (matrix, 1);
    // Two refreshes give two reads for the cutoff: the second one rebuilds nothing but still
    // fetches the live value.
    for (int parameter = 0; parameter < state::kNumParameters; ++parameter)
        EXPECT_EQ (matrix.reads[(size_t) parameter], parameter == kCutoff ? 2 : 0) << parameter;
}

TEST_F (MatrixCacheTest, OnlySourceDestinationAndRevisionChangesRebuild)
{
    setRow (3, 2, 5);
    cache.refresh (matrix, 1);
    ASSERT_EQ (cache.rebuildCount(), 1u); // the first refresh: dirty

    struct Case
    {
        const char* change;
        std::function<void()> apply;
        std::uint64_t rebuilds;
    };
    // The cases run in order on one matrix and one cache, so changes pile up: after the
    // destination case row 3 holds source 4 and destination 7. Each case is measured against the
    // count just before it.
    const std::vector<Case> cases {
        { "nothing", [] {}, 0 },
        { "depth", [this] { matrix.view.rows[3].depth = -20.0f; }, 0 },
        { "mode", [this] { matrix.view.rows[3].mode = true; }, 0 },
        { "source values", [this] { matrix.view.sourceValues[2] = 0.7f; }, 0 },
        { "source", [this] { matrix.view.rows[3].source = 4; }, 1 },
        { "destination", [this] { matrix.view.rows[3].destination = 7; }, 1 },
        { "a new row", [this] { setRow (9, 1, 5); }, 1 },
        { "revision", [this] { ++matrix.view.routingRevision; }, 1 },
        { "dirty mark", [this] { cache.markDirty(); }, 1 },
    };
    for (const auto& c : cases)
    {
        const auto before = cache.rebuildCount();
        c.apply();
        cache.refresh (matrix, 1);
        // The second refresh must add nothing, which shows that the first one took the change in
        // and cleared the dirty state.
        cache.refresh (matrix, 1);
        EXPECT_EQ (cache.rebuildCount() - before, c.rebuilds) << c.change;
    }
}

TEST_F (MatrixCacheTest, TheSignatureMixesSourceAndDestinationOfEveryRowInOrder)
{
    preview::ModMatrixModel::RowsView rows {};
    const auto empty = MatrixCache::signatureOf (rows);
    auto expected = 0x14650fb0739d0383ull;
    // Each row is mixed in by XOR and then multiplication, first for the source and then for the
    // destination; an empty row contributes 1 for both. The product wraps at 64 bits, which is
    // well defined for unsigned values.
    for (int i = 0; i < preview::ModMatrixModel::kNumRows; ++i)
        expected = ((expected ^ 1u) * 0x100000001b3ull ^ 1u) * 0x100000001b3ull;
    EXPECT_EQ (empty, expected);

    // The same two numbers in swapped fields: a plain sum or XOR of source and destination would
    // not tell these rows apart.
    rows.rows[0] = { 1, 2, 0.0f, false };
    auto swapped = rows;
    swapped.rows[0] = { 2, 1, 0.0f, false };
    EXPECT_NE (MatrixCache::signatureOf (rows), MatrixCache::signatureOf (swapped));
}
} // namespace tarvelo::ui
