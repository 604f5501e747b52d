/*
 * Checks how preset metadata and a browser state turn into an ordered list of row indices. Each
 * table case passes its entries through metadataOf, its stored marks through favoriteIdentitiesOf
 * and its view through a PresetBrowserState into buildPresetRows. The result is compared with
 * positions in the case's own preset list, so reordering a case's presets changes its expected
 * numbers. The later tests cover what the table can't express: an unknown mode, a source category,
 * the signature table and the names offered as filters.
 */
#include "pages/presets/PresetBrowserRows.h"
#include "pages/presets/SignaturePresets.h"

#include <gtest/gtest.h>

#include <vector>

namespace tarvelo::ui
{
namespace
{
// Cases fill this by position, so a new field belongs at the end. The defaults let a case stop at
// the last field it cares about.
struct Meta
{
    const char* name;
    const char* category = "PAD";
    const char* bank = "";
    const char* author = "";
    const char* identity = "";
    bool hidden = false;
    const char* comment = "";
    bool factory = false;
};

std::vector<state::PresetMetadata> metadataOf (const std::vector<Meta>& entries)
{
    std::vector<state::PresetMetadata> presets;
    for (const auto& m : entries)
    {
        state::PresetMetadata p;
        p.name = m.name;
        p.category = m.category;
        p.bank = m.bank;
        p.author = m.author;
        // Without an identity of its own an entry gets "user:" plus its name, which is the key the
        // favourite lists of the cases use. Entries with equal names need explicit identities, or
        // they would share one.
        p.identity = juce::String (m.identity).isNotEmpty() ? juce::String (m.identity) : "user:" + juce::String (m.name);
        p.hidden = m.hidden;
        p.comment = m.comment;
        p.factory = m.factory;
        // The size is read before the push, so the first entry gets 0 and positions match list
        // order.
        p.position = int (presets.size());
        presets.push_back (p);
    }
    return presets;
}

// The defaults describe a view sorted ascending by column 0 with no search, bank or type filter
// and hidden presets left out.
PresetBrowserState stateOf (BrowseMode mode, int column = 0, bool ascending = true, const char* search = "",
                            const char* collection = "", const char* type = "", bool showHidden = false)
{
    PresetBrowserState s;
    s.mode = int (mode);
    s.sortColumn = column;
    s.sortAscending = ascending;
    s.searchText = search;
    s.collection = collection;
    s.typeName = type;
    s.showHidden = showHidden;
    return s;
}

struct RowsCase
{
    const char* what;
    std::vector<Meta> presets;
    std::vector<std::pair<const char*, const char*>> favorites; // identity -> stored value
    PresetBrowserState state;
    // Indices into presets in display order. In a folder view each index is the preset that stands
    // for its folder.
    std::vector<int> expected;
};

// Name and type are searched as one text, "Soft Pad WARM": "pad warm" occurs in it across the
// joint, "warm pad" doesn't.
const Meta kSoftPad { "Soft Pad", "WARM" };

// For equal keys the name follows the sort direction, and only when the names match too, ignoring
// case, does list order decide in both directions. FAVORITE descending shows this: the unmarked
// Cord (3) and Axe (2) come first from Z to A, then the marked Dawn (0) and Bell (1). In the bank
// folders "factory" stays because the exclusion is exact, "Night" joins the earlier "night" and an
// empty bank makes no folder, which leaves 4 and 2.
const std::vector<RowsCase> kRowsCases {
    { "types differing only in case are one folder, named as the first in list order",
      { { "A", "pad" }, { "B", "PAD" }, { "C", "Bass" } }, {}, stateOf (BrowseMode::types), { 2, 0 } },
    { "a header clicked twice: descending, equal authors Z to A",
      { { "Alpha", "PAD", "", "Bo" }, { "Zulu", "PAD", "", "Bo" }, { "Mid", "PAD", "", "Al" } }, {},
      stateOf (BrowseMode::allPresets, 1, false), { 1, 0, 2 } },
    { "the same header ascending: equal authors A to Z",
      { { "Zulu", "PAD", "", "Bo" }, { "Alpha", "PAD", "", "Bo" }, { "Mid", "PAD", "", "Al" } }, {},
      stateOf (BrowseMode::allPresets, 1, true), { 2, 1, 0 } },
    { "equal key and name keep the list order ascending",
      { { "Same", "PAD", "B1", "x", "id:1" }, { "same", "PAD", "B2", "x", "id:2" }, { "Same", "PAD", "B3", "x", "id:3" } },
      {}, stateOf (BrowseMode::allPresets, 1, true), { 0, 1, 2 } },
    { "equal key and name keep the list order descending",
      { { "Same", "PAD", "B1", "x", "id:1" }, { "same", "PAD", "B2", "x", "id:2" }, { "Same", "PAD", "B3", "x", "id:3" } },
      {}, stateOf (BrowseMode::allPresets, 1, false), { 0, 1, 2 } },
    { "FAVORITE ascending: favourites first, equal values A to Z",
      { { "Dawn" }, { "Bell" }, { "Axe" }, { "Cord" } }, { { "user:Dawn", "1" }, { "user:Bell", "1" }, { "user:Axe", "0" } },
      stateOf (BrowseMode::allPresets, 4, true), { 1, 0, 2, 3 } },
    { "FAVORITE descending: favourites last, equal values Z to A",
      { { "Dawn" }, { "Bell" }, { "Axe" }, { "Cord" } }, { { "user:Dawn", "1" }, { "user:Bell", "true" } },
      stateOf (BrowseMode::allPresets, 4, false), { 3, 2, 0, 1 } },
    { "the search spans the joint between name and type", { kSoftPad, { "Warm Pad", "X" } }, {},
      stateOf (BrowseMode::allPresets, 0, true, " pad warm "), { 0 } },
    { "two words in the other order do not match", { kSoftPad }, {}, stateOf (BrowseMode::allPresets, 0, true, "warm pad"), {} },
    { "the search reaches bank, author and comment",
      { { "One", "PAD", "Deep" }, { "Two", "PAD", "", "Deep Author" }, { "Three", "PAD", "", "", "", false, "a deep one" }, { "Four" } },
      {}, stateOf (BrowseMode::allPresets, 0, true, "DEEP"), { 0, 2, 1 } },
    { "single-bank mode narrowed by type and search",
      { { "Keep", "PAD", "Night" }, { "Other type", "BASS", "Night" }, { "Unsearched", "PAD", "Night" }, { "Keep too", "PAD", "Day" } },
      {}, stateOf (BrowseMode::singleBank, 0, true, "keep", "Night", "PAD"), { 0 } },
    { "the types folder view searches type names, not presets",
      { { "Warm Thing", "BASS" }, { "Cold", "WARMTH" } }, {}, stateOf (BrowseMode::types, 0, true, "warm"), { 1 } },
    { "the bank folder view leaves out Factory and User Presets (exact) and dedupes ignoring case",
      { { "a", "PAD", "Factory" }, { "b", "PAD", "User Presets" }, { "c", "PAD", "night" }, { "d", "PAD", "Night" },
        { "e", "PAD", "factory" }, { "f", "PAD", "" } },
      {}, stateOf (BrowseMode::singleBank), { 4, 2 } },
    { "hidden presets are left out", { { "Shown" }, { "Hidden", "PAD", "", "", "", true } }, {},
      stateOf (BrowseMode::allPresets), { 0 } },
    { "hidden presets appear with showHidden", { { "Shown" }, { "Hidden", "PAD", "", "", "", true } }, {},
      stateOf (BrowseMode::allPresets, 0, true, "", "", "", true), { 1, 0 } },
    { "a hidden preset's type is no folder without showHidden", { { "Shown", "BASS" }, { "Hidden", "PAD", "", "", "", true } },
      {}, stateOf (BrowseMode::types), { 0 } },
    { "favorites mode: only values that read true", { { "A" }, { "B" }, { "C" } }, { { "user:A", "1" }, { "user:B", "0" } },
      stateOf (BrowseMode::favorites), { 0 } },
    { "user mode leaves out factory presets",
      { { "F", "PAD", "", "", "", false, "", true }, { "U" } }, {}, stateOf (BrowseMode::userPresets), { 1 } },
    { "a type falls back to the source category", { { "Empty type", "" } }, {}, stateOf (BrowseMode::types), {} },
    { "a vanished bank gives an empty list", { { "A", "PAD", "Night" } }, {},
      stateOf (BrowseMode::singleBank, 0, true, "", "Gone"), {} },
    { "a vanished type gives an empty list", { { "A", "PAD" } }, {}, stateOf (BrowseMode::allPresets, 0, true, "", "", "GONE"), {} },
    { "a sort column out of range sorts by name", { { "b" }, { "A" } }, {}, stateOf (BrowseMode::allPresets, 9), { 1, 0 } },
};

TEST (PresetBrowserRows, EachStateListsItsRowsInOrder)
{
    for (const auto& c : kRowsCases)
    {
        // Made anew for each case, so no mark carries over to the next.
        juce::PropertySet favorites;
        for (const auto& [identity, value] : c.favorites)
            favorites.setValue (identity, value);
        EXPECT_EQ (buildPresetRows (metadataOf (c.presets), favoriteIdentitiesOf (favorites), c.state), c.expected) << c.what;
    }
}

TEST (PresetBrowserRows, AnUnknownModeListsEveryPreset)
{
    auto state = stateOf (BrowseMode::allPresets);
    // Set after the call because stateOf takes only a BrowseMode, while the state stores a plain
    // int that can hold a number outside the enumeration.
    state.mode = 3;
    EXPECT_FALSE (isBrowseMode (3));
    EXPECT_EQ (buildPresetRows (metadataOf ({ { "b" }, { "a" } }), {}, state), (std::vector<int> { 1, 0 }));
}

TEST (PresetBrowserRows, TheSourceCategoryStandsInForAnEmptyCategory)
{
    auto presets = metadataOf ({ { "Init", "" } });
    // Meta has no source category, so it is set here. With both left empty the table expects no
    // type folder; with this one filled, the preset gets a folder and answers to the type filter.
    presets[0].sourceCategory = "INIT";
    EXPECT_EQ (presetTypeOf (presets[0]), "INIT");
    EXPECT_EQ (buildPresetRows (presets, {}, stateOf (BrowseMode::types)), (std::vector<int> { 0 }));
    EXPECT_EQ (buildPresetRows (presets, {}, stateOf (BrowseMode::allPresets, 0, true, "", "", "INIT")), (std::vector<int> { 0 }));
}

TEST (PresetBrowserRows, SignatureModeListsOnlyFactoryRowsOfTheTable)
{
    const auto& row = kSignaturePresets[0];
    // The first entry meets both conditions. The second has the same texts but isn't a factory
    // preset, and the third is a factory preset whose name isn't in the table.
    auto presets = metadataOf ({ { row.name, "PAD", row.bank, row.author, "factory:a", false, "", true },
                                 { row.name, "PAD", row.bank, row.author, "user:b" },
                                 { "Not In Table", "PAD", row.bank, row.author, "factory:c", false, "", true } });
    EXPECT_EQ (buildPresetRows (presets, {}, stateOf (BrowseMode::signaturePresets)), (std::vector<int> { 0 }));
}

TEST (PresetBrowserRows, FilterNamesAreDistinctSortedAndLeadWithTheBuiltInBanks)
{
    const auto presets = metadataOf ({ { "1", "pad", "zed" }, { "2", "PAD", "Factory" }, { "3", "Bass", "quorvane factory" },
                                       { "4", "", "USER PRESETS" }, { "5", "ARP", "experimental" }, { "6", "KEYS", "Alpha" },
                                       { "7", "HIDDEN", "Hidden Bank", "", "", true }, { "8", "pad", "Zed" } });
    // Unlike the folder view, the type filter keeps "pad" and "PAD" apart. Only the exact repeat
    // of "pad" and the empty category drop out.
    EXPECT_EQ (collectTypeNames (presets, false), juce::StringArray ({ "ARP", "Bass", "KEYS", "pad", "PAD" }));
    EXPECT_EQ (collectTypeNames (presets, true), juce::StringArray ({ "ARP", "Bass", "HIDDEN", "KEYS", "pad", "PAD" }));
    // Banks are compared ignoring case: "experimental" merges into the built-in name, "Zed" into
    // the earlier "zed", and the factory and user banks are left out in either spelling. The rest
    // follow the three built-in names alphabetically.
    EXPECT_EQ (collectBankNames (presets, false),
               juce::StringArray ({ "Classic Analog", "Experimental", "Contemporary", "Alpha", "zed" }));
    EXPECT_TRUE (collectBankNames (presets, true).contains ("Hidden Bank"));
}
} // namespace
} // namespace tarvelo::ui
