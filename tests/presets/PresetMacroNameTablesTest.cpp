/*
 * Macro names are completed from tables keyed by document digests, first with small tables built
 * here and then with the built-in ones. A name is replaced only where it still has its default
 * text, and the function reports whether it changed anything.
 */
#include "presets/PresetMacroNameTables.h"

#include "content/integrity/Sha256Digests.h"
#include "support/PresetDocumentFixture.h"

#include <gtest/gtest.h>

namespace tarvelo::state
{
namespace
{
const juce::String kDocument = "<TARVELO_ANALOG_M1/>";

// Digests of a few texts, sorted in byte order as the table must be.
struct Fixture
{
    // The rows keep raw pointers into the digest strings, so the digests are sorted first and must
    // not change afterwards. Row i uses set i % 2, which gives digests 0 and 2 the first set and
    // digests 1 and 3 the second.
    Fixture()
    {
        for (const auto* text : { "a", "b", "c", "d" })
            digests.add (sha256HexOfText (text));
        digests.sort (false);
        for (int i = 0; i < digests.size(); ++i)
            rows.push_back ({ digests[i].toRawUTF8(), std::size_t (i % 2) });
        legacy.push_back ({ legacyKey.toRawUTF8(), { "L1", "L2", "L3", "L4" } });
        tables = { rows.data(), rows.size(), sets, 2, legacy.data(), legacy.size() };
    }

    juce::StringArray digests;
    juce::String legacyKey = sha256HexOfText (kDocument);
    std::vector<MacroNameDigestRow> rows;
    std::vector<LegacyMacroNameRow> legacy;
    MacroNameSet sets[2] { { "CUTOFF", "DELAY MIX", "REVERB MIX", "GLIDE" }, { "S1", "S2", "S3", "S4" } };
    // Points into the other members, so a copied Fixture would still refer to the original's rows
    // and sets.
    MacroNameTables tables {};
};
} // namespace

TEST (PresetMacroNameTables, CompletesOnlyTheNamesStillAtTheirDefaults)
{
    const Fixture f;
    const MacroNames custom2 { "MACRO 1", "MINE", "MACRO 3", "MACRO 4" };
    struct Case
    {
        juce::String key;
        MacroNames before;
        bool hasOwnNames;
        bool completed;
        MacroNames after;
    };
    // In the second case digest 3 selects set 3 % 2 = 1, and MINE survives between S1 and S3. In
    // the third the digest is known but no name is a default, so nothing counts as completed. The
    // last key matches no row, and the legacy row for kDocument is not used in its place.
    const Case cases[] {
        { f.digests[0], defaultMacroNames(), false, true, { "CUTOFF", "DELAY MIX", "REVERB MIX", "GLIDE" } },
        { f.digests[3], custom2, true, true, { "S1", "MINE", "S3", "S4" } },
        { f.digests[2], { "A", "B", "C", "D" }, true, false, { "A", "B", "C", "D" } },
        // Not in the digest table: the legacy rows only for documents without their own names.
        { {}, defaultMacroNames(), false, true, { "L1", "L2", "L3", "L4" } },
        { {}, custom2, true, false, custom2 },
        { sha256HexOfText ("e"), defaultMacroNames(), false, false, defaultMacroNames() },
    };
    for (const auto& c : cases)
    {
        auto names = c.before;
        EXPECT_EQ (completeMacroNames (names, kDocument, c.key, c.hasOwnNames, f.tables), c.completed) << c.key;
        EXPECT_EQ (names, c.after) << c.key;
    }
}

TEST (PresetMacroNameTables, TheFactoryTablesLeaveAGeneratedDocumentAsItIs)
{
    EXPECT_EQ (builtInMacroNameTables().numSets, 1u);
    EXPECT_STREQ (builtInMacroNameTables().sets[0][1], "DELAY MIX");
    PresetData data;
    ASSERT_EQ (test::presetReadError (test::presetWith ("macroNamesV1", {}), &data), "");
    EXPECT_EQ (data.macroNames, defaultMacroNames());
    EXPECT_FALSE (data.macroNamesFromTable);
}
} // namespace tarvelo::state
