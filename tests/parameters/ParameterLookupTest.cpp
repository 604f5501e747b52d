/*
 * Checks that id-to-index lookup and index-to-id text undo each other across the table, and that
 * unknown ids give -1 and out-of-range indices an empty text.
 */
#include "parameters/ParameterLookup.h"

#include "parameters/ParameterTable.h"

#include <gtest/gtest.h>

namespace tarvelo::state
{
TEST (ParameterLookup, EveryIdFindsItsIndex)
{
    for (int i = 0; i < kNumParameters; ++i)
    {
        ASSERT_EQ (parameterIndexOf (kParameterIds[(size_t) i]), i);
        ASSERT_EQ (parameterIndexOf (parameterIdText (i)), i);
    }
}

TEST (ParameterLookup, UnknownIdsAndIndices)
{
    // Matching is exact, with no trimming or case folding: "arp.ratehz" fails here, while
    // "arp.rateHz" below is index 435.
    for (const auto* id : { "", "osc1", "OSC1.TYPE", "osc1.type ", "matrix25.dest", "arp.ratehz", "zzz" })
        EXPECT_EQ (parameterIndexOf (std::string_view (id)), -1) << id;
    EXPECT_EQ (parameterIndexOf (juce::String ("arp.rateHz")), 435);
    EXPECT_EQ (parameterIdText (-1), "");
    EXPECT_EQ (parameterIdText (kNumParameters), "");
    EXPECT_EQ (parameterIdText (239), "filter.env.curve.attack");
}
} // namespace tarvelo::state
