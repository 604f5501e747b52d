/*
 * Checks how raw parameter values become matrix rows and what follows from a change. Decoding
 * joins the split source and destination parameters of each row, sorts the rows into active and
 * voice lists, and raises a revision when the routing differs from the last decode. That same
 * change invalidates the cached values of every voice. The tests write to a stand-alone parameter
 * store, decode, and then read the matrix back.
 */
#include "engine/modulation/ModulationMatrix.h"

#include "parameters/ModulationRouteJoin.h"
#include "support/RealtimeGuard.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace tarvelo::dsp
{
namespace
{
// Raw parameter values as the processor's cache of atomic parameter pointers presents them.
struct Parameters
{
    // The pointers refer to this object's own array, so it has to stay at one address for as long
    // as the matrix decodes from it.
    Parameters()
    {
        for (std::size_t i = 0; i < values.size(); ++i)
            pointers[i] = &values[i];
    }

    void set (int index, float value) { values[static_cast<std::size_t> (index)].store (value); }
    void setSource (int row, float value) { set (state::matrixSourceParameters (row).base, value); }
    void setDestination (int row, float value) { set (state::matrixDestinationParameters (row).base, value); }
    // Depth and mode lie at offsets 2 and 3 from the row's source parameter, not in the
    // destination block.
    void setDepth (int row, float value) { set (state::matrixSourceParameters (row).base + 2, value); }
    void setMode (int row, float value) { set (state::matrixSourceParameters (row).base + 3, value); }

    std::array<std::atomic<float>, state::kNumParameters> values {};
    state::RawParameterValues pointers {};
};
} // namespace

class ModulationMatrixTest : public ::testing::Test
{
protected:
    // Returns the revision after decoding, so a test can check the effect of one parameter change
    // in a single expression.
    std::uint32_t decode()
    {
        matrix->decode (parameters->pointers);
        return matrix->routingRevision();
    }

    std::unique_ptr<Parameters> parameters = std::make_unique<Parameters>();
    std::unique_ptr<ModulationMatrix> matrix = std::make_unique<ModulationMatrix>();
};

TEST_F (ModulationMatrixTest, TheRevisionChangesOnlyWithSourceDestinationOrMode)
{
    EXPECT_EQ (decode(), 0u); // all rows NONE, as stored at construction
    EXPECT_EQ (matrix->activeCount(), 0);

    parameters->setSource (0, 1.0f);
    EXPECT_EQ (decode(), 1u);
    EXPECT_EQ (decode(), 1u); // the same rows again

    // The new depth is stored, but depth is not routing, so the revision stays at 1.
    parameters->setDepth (0, 40.0f);
    EXPECT_EQ (decode(), 1u);
    EXPECT_EQ (matrix->rows()[0].depth, 40.0f);

    parameters->setMode (0, 1.0f);
    parameters->setDestination (5, 3.0f); // an inactive row's destination is routing too
    EXPECT_EQ (decode(), 2u);              // one step per decode that saw a change
    parameters->setDestination (0, 16.0f);
    EXPECT_EQ (decode(), 3u);
    // Value-initialised pointers are null, and a null parameter reads as NONE. Rows 0 and 5 both
    // change back here, yet the revision rises by one step.
    state::RawParameterValues absent {};
    matrix->decode (absent); // every row back to NONE
    EXPECT_EQ (matrix->routingRevision(), 4u);
}

TEST_F (ModulationMatrixTest, RowsAreJoinedFromTheirSplitParameters)
{
    parameters->setSource (0, 5.0f);                                   // ENV1
    parameters->setDestination (0, 0.0f);                              // CUTOFF, voice level
    parameters->setDepth (0, 150.0f);
    parameters->setSource (3, 3.0f);
    // A set extended parameter wins over the base one: base 3 with extension 3 gives source 18,
    // not 3.
    parameters->set (state::matrixSourceParameters (3).extended046, 3.0f); // FILTER ENV 3
    parameters->set (state::matrixDestinationParameters (3).aftertouch, 1.0f);
    parameters->setDepth (3, std::numeric_limits<float>::quiet_NaN());
    parameters->set (state::matrixSourceParameters (9).extended046, 1.0f);  // ENV2
    parameters->set (state::matrixDestinationParameters (9).extended, 2.0f); // OSC2 WT POS
    // Mode is a float parameter, and 0.7 already counts as bipolar.
    parameters->setMode (9, 0.7f);
    decode();

    const auto& rows = matrix->rows();
    EXPECT_EQ (rows[0].source, 5);
    EXPECT_EQ (rows[0].depth, 100.0f);
    EXPECT_EQ (rows[3].source, 18);
    EXPECT_EQ (rows[3].destination, 109);
    EXPECT_EQ (rows[3].depth, 0.0f);
    EXPECT_EQ (rows[9].source, 16);
    EXPECT_EQ (rows[9].destination, 62);
    EXPECT_TRUE (rows[9].bipolar);

    // Rows are listed in ascending order whatever their depth, so row 3 is active with depth 0.
    // Its destination 109 is global, which leaves rows 0 and 9 as voice rows.
    ASSERT_EQ (matrix->activeCount(), 3);
    EXPECT_EQ (matrix->activeRows()[1], 3);
    ASSERT_EQ (matrix->voiceCount(), 2);
    EXPECT_EQ (matrix->voiceRows()[0], 0);
    EXPECT_EQ (matrix->voiceRows()[1], 9);
    EXPECT_TRUE (matrix->globalDestinationUsed());
    EXPECT_TRUE (matrix->env1IsModSource());
    EXPECT_TRUE (matrix->env2IsModSource());
    EXPECT_TRUE (matrix->filter3EnvIsModSource()); // whatever its depth

    // Clearing the source of row 0 removes the one use of ENV1 and leaves row 9 as the single
    // voice row.
    parameters->setSource (0, 0.0f);
    decode();
    EXPECT_FALSE (matrix->env1IsModSource());
    EXPECT_EQ (matrix->voiceCount(), 1);
}

TEST_F (ModulationMatrixTest, ARoutingChangeInvalidatesEveryVoiceCache)
{
    // Evaluating with no contributions makes each cache valid, so there is something to lose when
    // the routing changes.
    ModulationValues base;
    for (int v = 0; v < ModulationMatrix::kVoices; ++v)
        matrix->cache (v).evaluate (base, nullptr, 0, 0);
    // A change of depth alone must leave the caches valid.
    parameters->setDepth (2, 10.0f);
    decode();
    EXPECT_TRUE (matrix->cache (7).isValid());

    parameters->setSource (2, 6.0f);
    // Starts after the parameter write so that it measures the decode, which has to invalidate the
    // caches without allocating or locking.
    tarvelo::test::RealtimeGuard guard;
    decode();
    EXPECT_EQ (guard.counts().allocations, 0u);
    EXPECT_EQ (guard.counts().locks, 0u);
    for (int v = 0; v < ModulationMatrix::kVoices; ++v)
        EXPECT_FALSE (matrix->cache (v).isValid()) << v;
}
} // namespace tarvelo::dsp
