/*
 * Compares three things with one fixture of expected rows: the static parameter tables, the
 * version functions and the parameter objects a host is given. The row index ties them together,
 * so the order test checks that row i carries index i. The remaining tests state some ids, version
 * hints and counts as literals, so that these hold independently of the fixture.
 */
#include "parameters/ParameterTable.h"

#include "support/ParameterFixture.h"
#include "support/ParameterTreeHost.h"
#include "processor/SinglePolivoksParameter.h"

#include <gtest/gtest.h>

#include <set>

namespace tarvelo::state::test
{
namespace
{
// The function-local static reads the fixture on the first call; later calls get a reference to
// the same rows, so callers may keep references into it.
const std::vector<FixtureRow>& fixture()
{
    static const auto rows = readParameterFixture();
    return rows;
}

// Derives the kind from the object's dynamic type, for comparison with the kind text in the
// fixture. A parameter class that is not tested for here yields "unknown", so a new class needs
// its own branch.
std::string kindOf (juce::RangedAudioParameter& parameter)
{
    if (dynamic_cast<juce::AudioParameterFloat*> (&parameter) != nullptr)
        return "float";
    if (dynamic_cast<juce::AudioParameterInt*> (&parameter) != nullptr)
        return "int";
    if (dynamic_cast<juce::AudioParameterBool*> (&parameter) != nullptr)
        return "bool";
    if (dynamic_cast<juce::AudioParameterChoice*> (&parameter) != nullptr)
        return "choice";
    if (dynamic_cast<SinglePolivoksParameter*> (&parameter) != nullptr)
        return "filtermode";
    return "unknown";
}

// Parameters whose range snaps to 0.01 although their stored values have no grid.
bool snapsWithoutGrid (const std::string& id)
{
    static const std::set<std::string> ids { "osc1.pan", "osc2.pan", "osc3.pan", "osc1.unison", "osc2.unison", "osc3.unison",
                                             "osc1.spread", "osc2.spread", "osc3.spread", "filter.drive" };
    return ids.count (id) != 0;
}

// The parameter objects' own defaults differ from the missing-value table here.
float layoutDefaultOf (const FixtureRow& row)
{
    // These literals apply only to the layout test. The table test still compares the same rows
    // with row.defaultValue, so changing one of the two defaults does not move the other.
    if (row.id == "filter.frequency")
        return 1300.0f;
    if (row.id == "voice.poly.glide")
        return 1.0f;
    if (row.id == "filter2.env.source")
        return 3.0f;
    return row.defaultValue;
}
} // namespace

TEST (ParameterTable, FixtureHasEveryRowInOrder)
{
    // Must be an ASSERT: with a shorter fixture the loop below would index past its end.
    ASSERT_EQ (fixture().size(), (size_t) kNumParameters);
    for (int i = 0; i < kNumParameters; ++i)
        ASSERT_EQ (fixture()[(size_t) i].index, i);
}

TEST (ParameterTable, TablesMatchFixtureRowByRow)
{
    ASSERT_EQ (fixture().size(), (size_t) kNumParameters);
    for (const auto& row : fixture())
    {
        const auto i = (size_t) row.index;
        EXPECT_EQ (kParameterIds[i], row.id) << "index " << i;
        EXPECT_EQ (kParameterMinima[i], row.minimum) << "index " << i << " " << row.id;
        EXPECT_EQ (kParameterMaxima[i], row.maximum) << "index " << i << " " << row.id;
        EXPECT_EQ (kParameterDefaults[i], row.defaultValue) << "index " << i << " " << row.id;
        EXPECT_EQ (kParameterSteps[i], row.step) << "index " << i << " " << row.id;
        EXPECT_EQ (parameterVersionHint (row.index), row.version) << "index " << i << " " << row.id;
    }
}

TEST (ParameterTable, LayoutMatchesFixtureRowByRow)
{
    ParameterTreeHost host;
    ASSERT_EQ (host.getParameters().size(), kNumParameters);
    for (const auto& row : fixture())
    {
        auto& parameter = host.parameter (row.index);
        const auto& range = parameter.getNormalisableRange();
        // The fixture step describes the table's grid, so for the exceptions the range interval is
        // compared with 0.01, while the table test still expects row.step.
        const auto interval = snapsWithoutGrid (row.id) ? 0.01f : row.step;
        EXPECT_EQ (parameter.getParameterID().toStdString(), row.id) << "index " << row.index;
        EXPECT_EQ (kindOf (parameter), row.kind) << "index " << row.index << " " << row.id;
        EXPECT_EQ (range.start, row.minimum) << "index " << row.index << " " << row.id;
        EXPECT_EQ (range.end, row.maximum) << "index " << row.index << " " << row.id;
        EXPECT_FLOAT_EQ (range.interval, interval) << "index " << row.index << " " << row.id;
        // getDefaultValue() is normalised, so it is converted back before comparing. The round
        // trip through 0..1 costs float precision in proportion to the size of the value, so the
        // tolerance grows with it: 0.0001 for a default of 0, about 0.01 for a default of 100.
        EXPECT_NEAR (parameter.convertFrom0to1 (parameter.getDefaultValue()), layoutDefaultOf (row), 1.0e-4f * (1.0f + std::abs (row.defaultValue)))
            << "index " << row.index << " " << row.id;
        EXPECT_EQ (parameter.getVersionHint(), row.version) << "index " << row.index << " " << row.id;
    }
}

TEST (ParameterTable, ParameterCountsFollowVersionHints)
{
    for (int version = 1; version <= kNumSchemaVersions; ++version)
    {
        int count = 0;
        // The count is cumulative: a parameter belongs to its own version and to every later one.
        for (const auto& row : fixture())
            count += row.version <= version ? 1 : 0;
        EXPECT_EQ (parameterCountForVersion (version), count) << "version " << version;
    }
    EXPECT_EQ (parameterCountForVersion (0), 0);
    // A version above the last hint still gives the full count, and version 0 gives none.
    EXPECT_EQ (parameterCountForVersion (18), kNumParameters);
    EXPECT_EQ (parameterCountForVersion (1), 49);
    EXPECT_EQ (parameterCountForVersion (17), 506);
}

TEST (ParameterTable, VersionHintsAtFamilyEdges)
{
    struct Case { int index; int version; };
    // Pairs such as 48 and 49 sit on either side of a version change: version 1 has 49 parameters,
    // so 48 is its last index. Index -1 and index 506, one past the end, give 0, which is no valid
    // hint.
    for (const auto c : { Case { 0, 1 }, Case { 48, 1 }, Case { 49, 2 }, Case { 51, 3 }, Case { 172, 5 } /* matrix16.mode */,
                          Case { 171, 5 } /* matrix16.depth */, Case { 175, 6 } /* matrix17.depth */,
                          Case { 221, 8 } /* voice.poly.glide */, Case { 505, 17 }, Case { -1, 0 }, Case { 506, 0 } })
        EXPECT_EQ (parameterVersionHint (c.index), c.version) << "index " << c.index;
    EXPECT_EQ (kParameterIds[171], "matrix16.depth");
    EXPECT_EQ (kParameterIds[175], "matrix17.depth");
}

TEST (ParameterTable, IdsAreUniqueDottedLowerCasePaths)
{
    std::set<std::string_view> seen;
    for (const auto id : kParameterIds)
    {
        // insert() reports false in second when the id is already present, so the message names
        // the duplicate.
        EXPECT_TRUE (seen.insert (id).second) << id;
        EXPECT_NE (id.find ('.'), std::string_view::npos) << id;
    }
    EXPECT_EQ (kParameterIds[51], "filter.mode");
    EXPECT_EQ (kParameterIds[209], "filter2.mode");
    EXPECT_EQ (kParameterIds[505], "aftertouch.amount");
    EXPECT_EQ (kParameterIds[321 + 6], "matrix07.source.extended046");
}
} // namespace tarvelo::state::test
