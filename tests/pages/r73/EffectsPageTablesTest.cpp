/*
 * Pins the effects page's layout tables to counts, positions, parameter ids and main-page twins
 * that are written out again here, so an edit to a table shows up as a failing test. The first
 * tests read the tables with loops and helpers of their own. The table checks are then tested from
 * both sides: they have to return kNoRow on the real tables, and the expected row on the copies
 * with one change that faults() supplies. Positions are page coordinates: a pedal's module starts
 * at x = 128 + 260 * slot and y = 129 and measures 240 by 333, where the slot comes from the table
 * rack order and not from the effect number. The tests keep no state between them and can run in
 * any order.
 */
#include "pages/r73/EffectsPageFlux.h"
#include "pages/r73/EffectsPageSources.h"
#include "pages/r73/EffectsPageTableChecks.h"
#include "pages/r73/EffectsPageTables.h"
#include "pages/r73/MainPageTables.h"

#include "engine/effects/RackOrder.h"
#include "parameters/ParameterChoices.h"
#include "parameters/ParameterLookup.h"
#include "tests/pages/r73/TableTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <map>
#include <regex>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace tarvelo::ui::r73::geometry
{
namespace
{
// The bindings the effects skin's projections may declare for live selectors and lights, typed
// from the skin side's own list.
struct Binding
{
    const char* sourceRef;
    const char* parameterId;
};

// The order counts as well as the content: the table's selector and segmented-tab rows are
// collected in table order and compared with this list position by position. Lofi has no entry
// because it has no selector.
const std::vector<Binding> kSelectorBindings { { "TAB-021", "sat.type" },
                                               { "MENU-155", "mod.type" },
                                               { "TAB-022", "delay.sync" },
                                               { "MENU-156", "reverb.mode" } };

// Entry i is compared with row i of the lights table, so the pedals have to stay in the order sat,
// lofi, mod, delay, reverb.
const std::vector<Binding> kLightBindings { { "LED-011", "sat.active" },
                                            { "LED-012", "lofi.active" },
                                            { "LED-013", "mod.active" },
                                            { "LED-014", "delay.active" },
                                            { "LED-015", "reverb.active" } };

// One ref per title row, in table order. The comparing loop runs to the size of the titles table,
// so a sixth title needs a sixth ref here.
const std::vector<std::string> kBakedTitleRefs { "MENU-157", "MENU-158", "MENU-159", "MENU-160", "MENU-161" };

// Goes from index to id through the parameter list itself, so comparing the result with a table's
// id text tests the index stored in that row.
std::string idOf (std::uint16_t index) { return state::parameterIdText (index).toStdString(); }

// Row has to be named at the call, as in countIf<Node>, because a lambda is not a std::function
// and the compiler can't deduce Row from it. N is still deduced from the array.
template <typename Row, std::size_t N>
std::size_t countIf (const std::array<Row, N>& rows, std::function<bool (const Row&)> pick)
{
    std::size_t count = 0;
    for (const auto& row : rows)
        count += pick (row) ? 1 : 0;
    return count;
}

// substr stops at the end of the text, so a text shorter than the prefix compares unequal instead
// of reading past its end.
bool startsWith (std::string_view text, std::string_view prefix) { return text.substr (0, prefix.size()) == prefix; }

// A ref with a three-digit number, as "PAD-099".
std::string refOf (const char* prefix, int number)
{
    // Room for seven characters and the terminator. The %03d pads with zeros, so 50 gives "050"
    // and 147 stays "147"; the refs built here need no more than three digits.
    char digits[8];
    std::snprintf (digits, sizeof (digits), "%03d", number);
    return std::string (prefix) + "-" + digits;
}

// Returns a reference into the table itself, so it stays valid for the whole run. A pedal without
// a switch throws, which googletest reports as a failure of the calling test, so callers need no
// null check.
const EffectsControlSpec& switchOf (std::int32_t effect)
{
    for (const auto& row : kEffectsPageControls)
        if (row.kind == ControlKind::activeSwitch && row.effect == effect)
            return row;
    throw std::runtime_error ("no switch for effect " + std::to_string (effect));
}

TEST (EffectsPageTables, Counts)
{
    // The sizes tie in with other totals in these tests: 36 + 5 + 5 + 3 + 46 + 76 = 171, the
    // number of source identities. Adding a row to one table therefore changes that sum too.
    EXPECT_EQ (kEffectsPageControls.size(), 36u);
    EXPECT_EQ (kEffectsPageLights.size(), 5u);
    EXPECT_EQ (kEffectsPageTitles.size(), 5u);
    EXPECT_EQ (kEffectsPageTabs.size(), 3u);
    EXPECT_EQ (kEffectsPageNodes.size(), 46u);
    EXPECT_EQ (kEffectsPageStripRemap.size(), 76u);

    // The four kinds counted below add up to the whole table, 27 + 2 + 2 + 5 = 36, which leaves no
    // room for a row of another kind such as a value box.
    const auto ofKind = [] (ControlKind kind)
    { return countIf<EffectsControlSpec> (kEffectsPageControls, [kind] (const auto& row) { return row.kind == kind; }); };
    EXPECT_EQ (ofKind (ControlKind::rotary), 27u);
    EXPECT_EQ (ofKind (ControlKind::selector), 2u);
    EXPECT_EQ (ofKind (ControlKind::segmentedTab), 2u);
    EXPECT_EQ (ofKind (ControlKind::activeSwitch), 5u);

    // Comparing whole sets catches a flag that is missing as well as one set on a further
    // parameter.
    std::set<std::string> flux;
    for (const auto& row : kEffectsPageControls)
        if (row.flux)
            flux.insert (row.parameterId);
    EXPECT_EQ (flux, (std::set<std::string> { "mod.flux.time", "mod.flux.drive" }));

    // Per pedal: knobs 4, 5, 6, 6, 6 for sat, lofi, mod, delay, reverb; one switch each.
    const std::map<std::int32_t, std::size_t> knobsPerPedal { { kSaturation, 4 }, { kLofi, 5 }, { kModulation, 6 },
                                                              { kDelay, 6 }, { kReverb, 6 } };
    // The init capture effect = effect makes an ordinary variable of the structured binding, which
    // a lambda can't capture by name before C++20. The expected knobs sum to 4 + 5 + 6 + 6 + 6 =
    // 27, the rotary count above.
    for (const auto& [effect, knobs] : knobsPerPedal)
        EXPECT_EQ (countIf<EffectsControlSpec> (kEffectsPageControls, [effect = effect] (const auto& row)
                                                { return row.effect == effect && row.kind == ControlKind::rotary; }),
                   knobs)
            << "effect " << effect;
}

// The tables hold absolute page positions, so they are right for one rack order only. If the
// engine's default order changed without the tables being redrawn, the pedals would start in slots
// their rows were not drawn for.
TEST (EffectsPageTables, TheTablesAreDrawnAtTheDefaultRackOrder)
{
    const auto order = dsp::defaultRackOrder();
    for (std::size_t slot = 0; slot < kNumPedals; ++slot)
        EXPECT_EQ (kTableRackOrder[slot], (std::int32_t) order[slot]) << "slot " << slot;
    // The modules start at x = 128, 388, 648, 908 and 1168. With a width of 240 that leaves 20
    // pixels between neighbours, and the last one ends at 1408.
    for (std::int32_t slot = 0; slot < 5; ++slot)
        EXPECT_EQ (moduleBounds (slot), (Bounds { 128 + 260 * slot, 129, 240, 333 }));
    EXPECT_EQ (tableSlotOf (kSaturation), 0);
    EXPECT_EQ (tableSlotOf (kReverb), 4);
    // Effects are numbered 0 to 4, so 5 belongs to no pedal and gives -1 rather than a slot.
    EXPECT_EQ (tableSlotOf (5), -1);
    // Delay is drawn in slot 3, whose module starts at (908, 129), so x becomes 937 - 908 = 29 and
    // y becomes 212 - 129 = 83. The size is kept.
    EXPECT_EQ (inModule ({ 937, 212, 40, 40 }, kDelay), (Bounds { 29, 83, 40, 40 }));
    // A row of the page belongs to no module, so its bounds come back unchanged.
    EXPECT_EQ (inModule ({ 44, 4, 1448, 44 }, kOnPage), (Bounds { 44, 4, 1448, 44 }));
}

TEST (EffectsPageTables, EveryIndexNamesItsParameterId)
{
    for (const auto& row : kEffectsPageControls)
    {
        // Both directions are tested, index to id here and id to index below, since each goes
        // through its own lookup.
        EXPECT_EQ (idOf (row.parameterIndex), row.parameterId) << row.sourceRef;
        EXPECT_EQ (state::parameterIndexOf (std::string_view (row.parameterId)), row.parameterIndex) << row.sourceRef;
    }
    EXPECT_NO_THROW (checkEffectsPageIdentity (kEffectsPageControls));
}

TEST (EffectsPageTables, AnIndexOffByOneStopsTheIdentityCheck)
{
    // The first, a middle and the last of the 36 rows, so a check that stopped early or skipped an
    // end would be caught.
    for (const std::size_t row : { std::size_t { 0 }, std::size_t { 18 }, std::size_t { 35 } })
        for (const int delta : { -1, 1 })
        {
            // auto drops the table's const, which gives a copy that can be edited while the real
            // table stays as it is.
            auto copy = kEffectsPageControls;
            // The addition is done in int, so the result has to be cast back to the 16-bit index
            // type.
            copy[row].parameterIndex = (std::uint16_t) (copy[row].parameterIndex + delta);
            // A try block rather than EXPECT_THROW, because the message is compared too. The
            // page's own test expects the same text from its constructor.
            try
            {
                checkEffectsPageIdentity (copy);
                ADD_FAILURE() << "row " << row << " off by " << delta << " passed";
            }
            catch (const std::logic_error& e)
            {
                EXPECT_STREQ (e.what(), "R73 FX parameter identity mismatch");
            }
        }

    auto outOfRange = kEffectsPageControls;
    // An index that names no parameter has to end in the same logic_error as a wrong one.
    outOfRange[4].parameterIndex = kNoParameter;
    EXPECT_THROW (checkEffectsPageIdentity (outOfRange), std::logic_error);

    auto renamed = kEffectsPageControls;
    // Here the index is still right and only the text is off by a letter, so the check has to
    // compare the id text and not just see that the index exists.
    renamed[7].parameterId = "lofi.rates";
    EXPECT_THROW (checkEffectsPageIdentity (renamed), std::logic_error);
}

TEST (EffectsPageTables, SourceIdsAndRefsKeepTheirForms)
{
    // regex_match needs the whole string to fit, so a missing or extra hex digit fails. This
    // pattern and the next share no form: an effects page id put in the main-page column, or the
    // reverse, is reported.
    const std::regex pedalOrPageId ("r40-[0-9a-f]{24}|r49-ART-005-[0-9]{2,3}|r62-control-37");
    const std::regex mainId ("r34-[0-9a-f]{24}|r41-[0-9a-f]{24}|r44-[0-9a-f]{24}|r62-control-35");
    const std::regex ref ("(KN|TAB|MENU|SW|LED|BU|PN|SH|TXT|PAD)-[0-9]{3,4}");
    expectIdentityForms (kEffectsPageSourceIdentities, pedalOrPageId, ref);
    for (const auto& row : kEffectsPageStripRemap)
        EXPECT_TRUE (std::regex_match (row.mainPageSourceId, mainId)) << row.mainPageSourceId;
}

TEST (EffectsPageTables, NoTwoRowsShareAnId)
{
    // insert() returns false in second for an id already in the set, so the failure names the
    // repeated id at the row where it appears again.
    std::set<std::string> ids;
    for (const auto& identity : kEffectsPageSourceIdentities)
        EXPECT_TRUE (ids.insert (identity.sourceId).second) << identity.sourceId;
    // 171 is the sum of the six table sizes, so it also shows that no table was left out of the
    // joined identity list.
    EXPECT_EQ (ids.size(), 171u);
    EXPECT_EQ (firstDuplicateSourceId (kEffectsPageSourceIdentities), kNoRow);

    // The main-page ids get a set of their own: two strip rows must not stand for the same
    // main-page row, even when their own ids differ.
    std::set<std::string> mainIds;
    for (const auto& row : kEffectsPageStripRemap)
        EXPECT_TRUE (mainIds.insert (row.mainPageSourceId).second) << row.mainPageSourceId;
}

TEST (EffectsPageTables, EveryPedalHasOneBodyPanel)
{
    // The PN- prefix alone marks a body panel here. The page's frame panels carry that prefix too,
    // but their effect is kOnPage, so they match none of the five pedals.
    for (std::int32_t effect = 0; effect < 5; ++effect)
        EXPECT_EQ (countIf<EffectsNodeSpec> (kEffectsPageNodes, [effect] (const auto& row)
                                             { return row.effect == effect && startsWith (row.sourceRef, "PN-"); }),
                   1u)
            << "effect " << effect;
    EXPECT_EQ (firstPedalWithoutOneBodyPanel (kEffectsPageNodes), kNoRow);
}

// Every row of each pedal, checked here by a loop of its own rather than the table checks.
TEST (EffectsPageTables, PedalRowsLieInsideTheirModules)
{
    const auto inside = [] (const Bounds& row, std::int32_t effect)
    {
        // An effect without a slot gives -1 and a left edge of -132, so the slot is tested first
        // in the result. Edges may touch: a saturation row may end exactly at x = 368 or y = 462.
        const auto slot = tableSlotOf (effect);
        const auto left = 128 + 260 * slot;
        return slot >= 0 && row.x >= left && row.right() <= left + 240 && row.y >= 129 && row.bottom() <= 129 + 333;
    };
    for (const auto& row : kEffectsPageControls)
        EXPECT_TRUE (inside (row.bounds, row.effect)) << row.sourceRef;
    for (const auto& row : kEffectsPageLights)
        EXPECT_TRUE (inside (row.bounds, row.effect)) << row.sourceRef;
    for (const auto& row : kEffectsPageTitles)
        EXPECT_TRUE (inside (row.bounds, row.effect)) << row.sourceRef;
    // The 42 pedal nodes and the four page panels make up the 46 nodes. The count keeps the loop
    // from passing because rows had been marked kOnPage and skipped.
    std::size_t pedalNodes = 0;
    for (const auto& row : kEffectsPageNodes)
        if (row.effect != kOnPage)
        {
            ++pedalNodes;
            EXPECT_TRUE (inside (row.bounds, row.effect)) << row.sourceRef;
        }
    EXPECT_EQ (pedalNodes, 42u);
}

TEST (EffectsPageTables, RepeatedModuleLayouts)
{
    // x relative to the module; y on the page, where every module's top is 129.
    const auto at = [] (const Bounds& row, std::int32_t effect)
    { return Bounds { row.x - (128 + 260 * tableSlotOf (effect)), row.y, row.width, row.height }; };
    // The same offset has to hold in each pedal. The saturation light is therefore at x = 128 +
    // 165 = 293 and the reverb light at 1168 + 165 = 1333, both at y = 421.
    for (const auto& row : kEffectsPageLights)
        EXPECT_EQ (at (row.bounds, row.effect), (Bounds { 165, 421, 10, 10 })) << row.sourceRef;
    for (const auto& row : kEffectsPageTitles)
        EXPECT_EQ (at (row.bounds, row.effect), (Bounds { 19, 161, 202, 29 })) << row.sourceRef;

    // The counts below prove that both branches ran for the expected number of rows; without them
    // an empty table would pass.
    std::size_t switches = 0, selectors = 0;
    for (const auto& row : kEffectsPageControls)
        if (row.kind == ControlKind::activeSwitch)
        {
            ++switches;
            EXPECT_EQ (at (row.bounds, row.effect), (Bounds { 188, 410, 32, 32 })) << row.sourceRef;
        }
        else if (row.kind != ControlKind::rotary)
        {
            // What is neither switch nor knob is a menu or a segmented tab, two of each. They
            // share one box, centred in the module: 53 + 134 + 53 = 240.
            ++selectors;
            EXPECT_EQ (at (row.bounds, row.effect), (Bounds { 53, 368, 134, 24 })) << row.sourceRef;
        }
    EXPECT_EQ (switches, 5u);
    EXPECT_EQ (selectors, 4u);

    // Screws are collected per pedal in table order and compared as lists, so the left one has to
    // come before the right one in the table.
    std::map<std::int32_t, std::vector<Bounds>> screws;
    std::size_t bodies = 0;
    for (const auto& row : kEffectsPageNodes)
    {
        // Page rows have no slot, so an offset worked out for them would mean nothing.
        if (row.effect == kOnPage)
            continue;
        if (startsWith (row.sourceRef, "SH-"))
            screws[row.effect].push_back (at (row.bounds, row.effect));
        if (startsWith (row.sourceRef, "PN-"))
        {
            ++bodies;
            // The body starts 14 pixels below the module's top and reaches its bottom: 143 + 319 =
            // 462 = 129 + 333. The screws, at y = 129 and 12 high, end at 141, just above it.
            EXPECT_EQ (at (row.bounds, row.effect), (Bounds { 0, 143, 240, 319 })) << row.sourceRef;
        }
    }
    EXPECT_EQ (bodies, 5u);
    // ASSERT stops the test here, because the loop below visits only pedals that are in the map
    // and would pass over one without screws.
    ASSERT_EQ (screws.size(), 5u);
    for (const auto& [effect, bounds] : screws)
        EXPECT_EQ (bounds, (std::vector<Bounds> { { 48, 129, 19, 12 }, { 173, 129, 19, 12 } })) << "effect " << effect;
}

TEST (EffectsPageTables, EveryKnobHasOneCaptionBelowIt)
{
    for (const auto& knob : kEffectsPageControls)
    {
        if (knob.kind != ControlKind::rotary)
            continue;
        // Dividing by 2.0 keeps the half pixel of an odd width. A knob 40 wide and a caption 41
        // wide can't share an exact centre, which is why the comparison allows 0.5.
        const auto centre = knob.bounds.x + knob.bounds.width / 2.0;
        int captions = 0;
        for (const auto& node : kEffectsPageNodes)
        {
            // The gap runs from the knob's bottom edge to the caption's top. Only 3 or 4 counts,
            // so a text that overlaps the knob, giving a negative gap, or one further down is not
            // taken for its caption.
            const auto gap = node.bounds.y - knob.bounds.bottom();
            if (node.kind == PanelKind::text && std::abs (node.bounds.x + node.bounds.width / 2.0 - centre) <= 0.5
                && (gap == 3 || gap == 4))
                ++captions;
        }
        EXPECT_EQ (captions, 1) << knob.sourceRef;
    }
}

TEST (EffectsPageTables, SelectorsLightsAndTitlesMatchTheSkinBindings)
{
    std::vector<Binding> selectors;
    for (const auto& row : kEffectsPageControls)
        if (row.kind == ControlKind::selector || row.kind == ControlKind::segmentedTab)
            selectors.push_back ({ row.sourceRef, row.parameterId });
    // The sizes are asserted first because the loop indexes both lists with one counter.
    ASSERT_EQ (selectors.size(), kSelectorBindings.size());
    for (std::size_t i = 0; i < selectors.size(); ++i)
    {
        // EXPECT_STREQ compares the characters; EXPECT_EQ on two const char pointers would compare
        // addresses.
        EXPECT_STREQ (selectors[i].sourceRef, kSelectorBindings[i].sourceRef);
        EXPECT_STREQ (selectors[i].parameterId, kSelectorBindings[i].parameterId);
    }

    ASSERT_EQ (kEffectsPageLights.size(), kLightBindings.size());
    for (std::size_t i = 0; i < kLightBindings.size(); ++i)
    {
        EXPECT_STREQ (kEffectsPageLights[i].sourceRef, kLightBindings[i].sourceRef);
        // A light stores only an index, so it is turned into an id before the comparison.
        EXPECT_EQ (idOf (kEffectsPageLights[i].parameterIndex), kLightBindings[i].parameterId);
        // The light and its pedal's switch show one parameter.
        EXPECT_STREQ (switchOf (kEffectsPageLights[i].effect).parameterId, kLightBindings[i].parameterId);
    }

    for (std::size_t i = 0; i < kEffectsPageTitles.size(); ++i)
        EXPECT_EQ (kEffectsPageTitles[i].sourceRef, kBakedTitleRefs[i]);
}

TEST (EffectsPageTables, TabsAndPagePanelsRepeatTheMainPage)
{
    const std::vector<std::pair<const char*, const char*>> tabs { { "BU-312", "BU-304" },
                                                                  { "BU-313", "BU-305" },
                                                                  { "BU-314", "BU-306" } };
    // Each tab is compared with its main-page twin, so moving or relabelling a main-page tab alone
    // fails here. The refs are paired by hand because the two pages number them differently.
    for (const auto& [tab, mainTab] : tabs)
    {
        const auto& row = rowWithRef (kEffectsPageTabs, tab);
        const auto& twin = rowWithRef (kButtonNodes, mainTab);
        EXPECT_EQ (row.bounds, twin.bounds) << tab;
        EXPECT_STREQ (row.text, twin.text) << tab;
        EXPECT_STREQ (row.role, twin.role) << tab;
    }
    EXPECT_EQ (countIf<Node> (kEffectsPageTabs, [] (const Node& row) { return std::string_view (row.role) == "ART-005"; }),
               1u);

    const std::vector<std::pair<const char*, const char*>> panels { { "PN-100", "PN-025" },
                                                                    { "PN-101", "PN-026" },
                                                                    { "PN-102", "PN-027" },
                                                                    { "PN-108", "PN-099" } };
    // The two tables name the same properties differently: outline goes with strokeOrText and
    // outlineWidth with strokeWidth.
    for (const auto& [panel, mainPanel] : panels)
    {
        const auto& row = rowWithRef (kEffectsPageNodes, panel);
        const auto& twin = rowWithRef (kPanels, mainPanel);
        EXPECT_EQ (row.effect, kOnPage) << panel;
        EXPECT_EQ (row.bounds, twin.bounds) << panel;
        EXPECT_EQ (row.fill, twin.fill) << panel;
        EXPECT_EQ (row.outline, twin.strokeOrText) << panel;
        EXPECT_EQ (row.cornerRadius, twin.cornerRadius) << panel;
        EXPECT_EQ (row.outlineWidth, twin.strokeWidth) << panel;
    }
    // Exactly the four panels listed above belong to the page; a fifth would have no main-page
    // twin named here.
    EXPECT_EQ (countIf<EffectsNodeSpec> (kEffectsPageNodes, [] (const auto& row) { return row.effect == kOnPage; }), 4u);
}

TEST (EffectsPageTables, StripRowsRepeatTheMainPage)
{
    std::map<std::string, int> refsByKind;
    std::size_t named = 0;
    for (const auto& row : kEffectsPageStripRemap)
    {
        const std::string ref = row.sourceRef;
        // The text before the hyphen is the kind, so "PAD-099" counts under "PAD". The kinds add
        // up to 49 + 7 + 6 + 5 + 4 + 3 + 2 = 76, the full strip.
        ++refsByKind[ref.substr (0, ref.find ('-'))];
        // A null result is no failure at this point. It marks a painted row, which has no identity
        // on the main page, and 68 named rows plus eight painted ones make 76.
        if (const auto* identity = findSourceIdentity (row.mainPageSourceId))
        {
            ++named;
            EXPECT_EQ (identity->bounds, row.bounds) << ref;
        }
    }
    EXPECT_EQ (named, 68u);
    EXPECT_EQ (refsByKind, (std::map<std::string, int> { { "PAD", 49 }, { "TXT", 7 }, { "BU", 6 }, { "PN", 5 },
                                                         { "KN", 4 }, { "MENU", 3 }, { "SH", 2 } }));

    // The eight painted rows, by bounds.
    const std::vector<std::pair<const char*, const char*>> painted {
        { "PN-103", "PN-040" },  { "PN-105", "PN-042" },  { "PN-104", "PN-041" },  { "PN-106", "PN-043" },
        { "PN-107", "PN-097" },  { "TXT-479", "TXT-123" }, { "TXT-480", "TXT-124" }, { "TXT-481", "TXT-125" },
    };
    for (const auto& [ref, mainRef] : painted)
    {
        const auto& row = rowWithRef (kEffectsPageStripRemap, ref);
        // Without an identity to follow, a painted row can only be tied to the main page by its
        // position, so the twin panel is looked up by ref instead.
        EXPECT_EQ (findSourceIdentity (row.mainPageSourceId), nullptr) << ref;
        EXPECT_EQ (row.bounds, rowWithRef (kPanels, mainRef).bounds) << ref;
    }

    // Key k of the effects page is key k of the main page; the macro knobs and captions are the
    // main page's macros.
    for (int k = 0; k < 49; ++k)
    {
        // The keys pair up by number at a fixed distance of 49: PAD-099 with PAD-050 for k = 0, up
        // to PAD-147 with PAD-098 for k = 48.
        const auto& row = rowWithRef (kEffectsPageStripRemap, refOf ("PAD", 99 + k));
        const auto& key = rowWithRef (kKeys, refOf ("PAD", 50 + k));
        EXPECT_STREQ (row.mainPageSourceId, key.sourceId) << row.sourceRef;
    }
    for (int m = 0; m < 4; ++m)
    {
        // The digits are joined as text, giving KN-291 to KN-294 here and TXT-482 to TXT-485 for
        // the captions.
        const auto& knob = rowWithRef (kEffectsPageStripRemap, "KN-29" + std::to_string (1 + m));
        const auto* identity = findSourceIdentity (knob.mainPageSourceId);
        // The identity is used on the next line, so a null has to end the test rather than be
        // recorded and passed over.
        ASSERT_NE (identity, nullptr);
        EXPECT_EQ (identity->firstParameter, state::kFirstMacroValueIndex + m);
        const auto& caption = rowWithRef (kEffectsPageStripRemap, "TXT-48" + std::to_string (2 + m));
        EXPECT_STREQ (caption.mainPageSourceId, kMacroCaptionSourceIds[(std::size_t) m]);
    }
}

TEST (EffectsPageTables, FluxControlsFollowTheRoundedModType)
{
    const auto modType = state::choiceTexts (state::ChoiceList::modType);
    // Ties the constants behind fluxControlsEnabled to the real choice list: a choice added or
    // moved in the list fails here before the cases below are read.
    ASSERT_EQ (modType.size(), kModTypeChoices);
    EXPECT_EQ (modType[kFluxModType], "FLUX");

    // Values outside 0 to 1 are clamped, so -3 counts as the first choice and 7 as the last.
    // Values that are not finite take the first choice instead, which is why infinity enables the
    // controls although 7 does not. nextafter gives the smallest float above one half, the first
    // value that rounds away from FLUX.
    const struct
    {
        float value;
        bool enabled;
    } cases[] = { { 0.0f, true },
                  { 0.49f, true },
                  { 0.5f, true }, // an exact half rounds to the even choice, FLUX
                  { std::nextafter (0.5f, 1.0f), false },
                  { 1.0f, false },
                  { -3.0f, true },
                  { 7.0f, false },
                  { std::numeric_limits<float>::quiet_NaN(), true },
                  { std::numeric_limits<float>::infinity(), true } };
    for (const auto& c : cases)
        EXPECT_EQ (fluxControlsEnabled (c.value), c.enabled) << c.value;
}

using Controls = std::remove_const_t<decltype (kEffectsPageControls)>;
using Lights = std::remove_const_t<decltype (kEffectsPageLights)>;
using Titles = std::remove_const_t<decltype (kEffectsPageTitles)>;
using Tabs = std::remove_const_t<decltype (kEffectsPageTabs)>;
using Nodes = std::remove_const_t<decltype (kEffectsPageNodes)>;
using Remap = std::remove_const_t<decltype (kEffectsPageStripRemap)>;
using Identities = std::remove_const_t<decltype (kEffectsPageSourceIdentities)>;

// Gives the row as an int, the form in which the checks report a row, so the expected value of a
// fault can be looked up by ref and survives a reordering of the table.
template <typename Row, std::size_t N>
int indexOf (const std::array<Row, N>& rows, std::string_view ref)
{
    return detail::indexOfRef (rows, ref);
}

// Shorthand for the controls table, used both to pick the row to change and to state the row
// expected back.
int rowOf (std::string_view ref) { return indexOf (kEffectsPageControls, ref); }

// Fixes the two main-page tables so that the strip faults differ only in the row they change.
const auto remapCheck = [] (const Remap& rows) { return firstStripRowOffTheMainPage (rows, kSourceIdentities, kPanels); };

// Each fault pairs a description with a check to run on a changed copy and the result expected
// from it. Expected rows are looked up in the unchanged tables, so a row that the change renames
// is still found under its old ref.
const std::vector<Fault>& faults()
{
    // The expected value is a row number, except for the one-body-panel check, which reports the
    // effect: kLofi or kReverb. Two rows need a thought. Losing SH-2393 is reported at SH-2394,
    // since the remaining screw is now the pedal's first and doesn't sit in the left place. A
    // repeated id is reported at the later row, 150 and not 40. The light moved to x = 640 falls
    // in the gap between lofi's right edge at 628 and the next module at 648.
    static const std::vector<Fault> cases {
        { "a light moved right", changed<Lights> (kEffectsPageLights, [] (auto& t) { t[3].bounds.x += 1; },
                                                  [] (const Lights& l) { return firstLightOffItsPlace (l); }), 3 },
        { "a light moved out of its pedal", changed<Lights> (kEffectsPageLights, [] (auto& t) { t[1].bounds.x = 640; },
                                                             [] (const Lights& l) { return firstRowOutsideItsModule (l); }), 1 },
        { "a light on another parameter",
          changed<Lights> (kEffectsPageLights, [] (auto& t) { t[2].parameterIndex = 73; },
                           [] (const Lights& l) { return firstLightOffItsSwitch (l, kEffectsPageControls); }), 2 },
        { "a title lowered", changed<Titles> (kEffectsPageTitles, [] (auto& t) { t[4].bounds.y += 1; },
                                              [] (const Titles& l) { return firstTitleOffItsPlace (l); }), 4 },
        { "a title of another pedal", changed<Titles> (kEffectsPageTitles, [] (auto& t) { t[0].effect = kLofi; },
                                                       [] (const Titles& l) { return firstRowOutsideItsModule (l); }), 0 },
        { "a switch narrowed", changed<Controls> (kEffectsPageControls, [] (auto& t) { t[(std::size_t) rowOf ("SW-024")].bounds.width = 31; },
                                                  [] (const Controls& c) { return firstSwitchOffItsPlace (c); }), rowOf ("SW-024") },
        { "a selector moved", changed<Controls> (kEffectsPageControls, [] (auto& t) { t[(std::size_t) rowOf ("MENU-156")].bounds.x -= 2; },
                                                 [] (const Controls& c) { return firstSelectorOffItsPlace (c); }), rowOf ("MENU-156") },
        { "a knob past its pedal's edge", changed<Controls> (kEffectsPageControls, [] (auto& t) { t[(std::size_t) rowOf ("KN-290")].bounds.x = 1369; },
                                                             [] (const Controls& c) { return firstRowOutsideItsModule (c); }), rowOf ("KN-290") },
        { "a knob moved down", changed<Controls> (kEffectsPageControls, [] (auto& t) { t[(std::size_t) rowOf ("KN-270")].bounds.y += 2; },
                                                  [] (const Controls& c) { return firstUncaptionedPedalKnob (c, kEffectsPageNodes); }), rowOf ("KN-270") },
        { "a knob moved right", changed<Controls> (kEffectsPageControls, [] (auto& t) { t[(std::size_t) rowOf ("KN-281")].bounds.x += 1; },
                                                   [] (const Controls& c) { return firstUncaptionedPedalKnob (c, kEffectsPageNodes); }), rowOf ("KN-281") },
        { "a caption moved up", changed<Nodes> (kEffectsPageNodes, [] (auto& t) { rowWithRef (t, "TXT-458").bounds.y -= 1; },
                                                [] (const Nodes& n) { return firstUncaptionedPedalKnob (kEffectsPageControls, n); }), rowOf ("KN-283") },
        { "a flux flag on a switch", changed<Controls> (kEffectsPageControls, [] (auto& t) { t[(std::size_t) rowOf ("SW-024")].flux = true; },
                                                        [] (const Controls& c) { return firstMalformedEffectsControl (c); }), rowOf ("SW-024") },
        { "a control of the page", changed<Controls> (kEffectsPageControls, [] (auto& t) { t[2].effect = kOnPage; },
                                                      [] (const Controls& c) { return firstMalformedEffectsControl (c); }), 2 },
        { "a value box on the effects page",
          changed<Controls> (kEffectsPageControls, [] (auto& t) { t[5].kind = ControlKind::valueBox; },
                             [] (const Controls& c) { return firstMalformedEffectsControl (c); }), 5 },
        { "a second body panel", changed<Nodes> (kEffectsPageNodes, [] (auto& t) { rowWithRef (t, "SH-2391").sourceRef = "PN-200"; },
                                                 [] (const Nodes& n) { return firstPedalWithoutOneBodyPanel (n); }), kLofi },
        { "a body panel lost", changed<Nodes> (kEffectsPageNodes, [] (auto& t) { rowWithRef (t, "PN-082").effect = kOnPage; },
                                               [] (const Nodes& n) { return firstPedalWithoutOneBodyPanel (n); }), kReverb },
        { "a body panel shortened", changed<Nodes> (kEffectsPageNodes, [] (auto& t) { rowWithRef (t, "PN-080").bounds.height -= 1; },
                                                    [] (const Nodes& n) { return firstBodyPanelOffItsPlace (n); }), indexOf (kEffectsPageNodes, "PN-080") },
        { "a screw moved", changed<Nodes> (kEffectsPageNodes, [] (auto& t) { rowWithRef (t, "SH-2396").bounds.x += 1; },
                                           [] (const Nodes& n) { return firstMisplacedScrew (n); }), indexOf (kEffectsPageNodes, "SH-2396") },
        { "a screw lost", changed<Nodes> (kEffectsPageNodes, [] (auto& t) { rowWithRef (t, "SH-2393").sourceRef = "PN-200"; },
                                          [] (const Nodes& n) { return firstMisplacedScrew (n); }), indexOf (kEffectsPageNodes, "SH-2394") },
        { "a caption outside its pedal", changed<Nodes> (kEffectsPageNodes, [] (auto& t) { rowWithRef (t, "TXT-465").bounds.width = 90; },
                                                         [] (const Nodes& n) { return firstRowOutsideItsModule (n); }), indexOf (kEffectsPageNodes, "TXT-465") },
        { "a frame panel widened", changed<Nodes> (kEffectsPageNodes, [] (auto& t) { rowWithRef (t, "PN-102").bounds.width += 1; },
                                                   [] (const Nodes& n) { return firstPagePanelOffTheMainPage (n, kPanels); }), 2 },
        { "a tab moved", changed<Tabs> (kEffectsPageTabs, [] (auto& t) { t[1].bounds.x += 4; },
                                        [] (const Tabs& t) { return firstTabOffTheMainPage (t, kButtonNodes); }), 1 },
        { "a key narrowed", changed<Remap> (kEffectsPageStripRemap, [] (auto& t) { rowWithRef (t, "PAD-120").bounds.width -= 1; }, remapCheck),
          indexOf (kEffectsPageStripRemap, "PAD-120") },
        { "a painted panel moved", changed<Remap> (kEffectsPageStripRemap, [] (auto& t) { rowWithRef (t, "PN-106").bounds.y += 1; }, remapCheck),
          indexOf (kEffectsPageStripRemap, "PN-106") },
        { "a main-page id mistyped",
          changed<Remap> (kEffectsPageStripRemap, [] (auto& t) { rowWithRef (t, "BU-309").mainPageSourceId = "r34-3da365da2de7d42caa327740"; }, remapCheck),
          indexOf (kEffectsPageStripRemap, "BU-309") },
        { "a painted row named twice",
          changed<Remap> (kEffectsPageStripRemap, [] (auto& t) { rowWithRef (t, "TXT-481").sourceRef = "TXT-480"; }, remapCheck),
          indexOf (kEffectsPageStripRemap, "TXT-481") },
        { "an id repeated", changed<Identities> (kEffectsPageSourceIdentities, [] (auto& t) { t[150].sourceId = t[40].sourceId; },
                                                 [] (const Identities& i) { return firstDuplicateSourceId (i); }), 150 },
    };
    return cases;
}

// The counterpart of the fault test: a check that reported a row whatever it was given could pass
// there by chance, but not here.
TEST (EffectsPageTables, ChecksPassOnTheTables)
{
    EXPECT_EQ (firstMalformedEffectsControl (kEffectsPageControls), kNoRow);
    EXPECT_EQ (firstRowOutsideItsModule (kEffectsPageControls), kNoRow);
    EXPECT_EQ (firstRowOutsideItsModule (kEffectsPageLights), kNoRow);
    EXPECT_EQ (firstRowOutsideItsModule (kEffectsPageTitles), kNoRow);
    EXPECT_EQ (firstRowOutsideItsModule (kEffectsPageNodes), kNoRow);
    EXPECT_EQ (firstLightOffItsPlace (kEffectsPageLights), kNoRow);
    EXPECT_EQ (firstTitleOffItsPlace (kEffectsPageTitles), kNoRow);
    EXPECT_EQ (firstSwitchOffItsPlace (kEffectsPageControls), kNoRow);
    EXPECT_EQ (firstSelectorOffItsPlace (kEffectsPageControls), kNoRow);
    EXPECT_EQ (firstBodyPanelOffItsPlace (kEffectsPageNodes), kNoRow);
    EXPECT_EQ (firstMisplacedScrew (kEffectsPageNodes), kNoRow);
    EXPECT_EQ (firstLightOffItsSwitch (kEffectsPageLights, kEffectsPageControls), kNoRow);
    EXPECT_EQ (firstUncaptionedPedalKnob (kEffectsPageControls, kEffectsPageNodes), kNoRow);
    EXPECT_EQ (firstTabOffTheMainPage (kEffectsPageTabs, kButtonNodes), kNoRow);
    EXPECT_EQ (firstPagePanelOffTheMainPage (kEffectsPageNodes, kPanels), kNoRow);
    EXPECT_EQ (firstStripRowOffTheMainPage (kEffectsPageStripRemap, kSourceIdentities, kPanels), kNoRow);
    // This one returns a count and not a row. It has to agree with the 68 named rows found by the
    // strip test's own loop.
    EXPECT_EQ (stripRowsNamingIdentities (kEffectsPageStripRemap, kSourceIdentities), 68u);
}

TEST (EffectsPageTables, ChecksFindAChangedRow)
{
    // EXPECT lets the loop go on after a mismatch, so one run lists each fault that was missed,
    // with its description.
    for (const auto& fault : faults())
        EXPECT_EQ (fault.check(), fault.expected) << fault.change;
}
} // namespace
} // namespace tarvelo::ui::r73::geometry
