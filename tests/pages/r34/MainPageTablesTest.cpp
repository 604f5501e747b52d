/*
 * Checks the constant layout tables of the r34 main page without building any component. The first
 * tests read the tables directly: row counts, id forms, the parameters behind each control,
 * agreement with the r73 tables, and the geometry of the keyboard. The last test turns to the
 * check functions themselves, feeding each a table with one deliberate change and comparing the
 * row it reports. Several expectations use literal row numbers, so inserting or reordering rows
 * means updating them.
 */
#include "pages/r34/MainPageTableChecks.h"
#include "pages/r73/TableTestSupport.h"
#include "parameters/ParameterTable.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

namespace tarvelo::ui::r35::geometry
{
namespace
{
using r73::geometry::changed;
using r73::geometry::rowWithRef;

// The part of a parameter id after its family ("amp.attack" -> "attack", "lfo2.rate" -> "rate").
std::string lastPart (std::string_view id) { return std::string (id.substr (id.rfind ('.') + 1)); }

// Does no bounds check of its own, so a caller has to know that the index is below kNumParameters.
std::string idOf (std::uint16_t control) { return std::string (state::kParameterIds[control]); }

// An id unknown to the r73 tables gives a null identity, which counts as not shared.
bool isShared (const char* sourceId) { return r73::geometry::findSourceIdentity (sourceId) != nullptr; }
} // namespace

TEST (R34MainPageTables, CountsAndIdentityForms)
{
    EXPECT_EQ (kControlNodes.size(), 47u);
    EXPECT_EQ (kNavigationNodes.size(), 9u);
    EXPECT_EQ (kKeyNodes.size(), 49u);
    EXPECT_EQ (kSpecialNodes.size(), 25u);
    EXPECT_EQ (kDecorations.size(), 73u);
    EXPECT_EQ (imageNodes().size(), 2u);
    const std::regex sourceId ("r34-[0-9a-f]{24}");
    const std::regex sourceRef ("[A-Z]+-[0-9]{3}");
    std::set<std::string> ids;
    // The ids set is captured by reference and kept across all six calls, so an id repeated in two
    // different tables fails just like one repeated within a table.
    auto expectForms = [&] (const auto& rows)
    {
        for (const auto& row : rows)
        {
            EXPECT_TRUE (std::regex_match (row.sourceId, sourceId)) << row.sourceId;
            EXPECT_TRUE (std::regex_match (row.sourceRef, sourceRef)) << row.sourceRef;
            EXPECT_TRUE (ids.insert (row.sourceId).second) << row.sourceId;
        }
    };
    expectForms (kControlNodes);
    expectForms (kNavigationNodes);
    expectForms (kKeyNodes);
    expectForms (kSpecialNodes);
    expectForms (kDecorations);
    expectForms (imageNodes());
    // The total is 205. A duplicate id is not inserted, so it would leave the set smaller than the
    // sum of the row counts.
    EXPECT_EQ (ids.size(), 47u + 9u + 49u + 25u + 73u + 2u);
}

TEST (R34MainPageTables, EveryControlIndexNamesAParameterOfItsFamily)
{
    int rotaries = 0;
    for (const auto& node : kControlNodes)
    {
        SCOPED_TRACE (node.sourceRef);
        // These are ASSERTs because the count decides which slots are read as parameter indices
        // below.
        ASSERT_GE (node.count, 1);
        ASSERT_LE (node.count, 6);
        // A node with count 1 must have a real parameter index in slot 0 and 506 in every slot
        // after it.
        for (std::size_t i = 0; i < kMaxVariants; ++i)
            if ((std::int32_t) i >= node.count)
                EXPECT_EQ (node.controls[i], 506);
            else
                ASSERT_LT (node.controls[i], state::kNumParameters);
        rotaries += node.kind == ControlKind::rotary ? 1 : 0;
        const auto first = idOf (node.controls[0]);
        switch (node.rule)
        {
            case VariantRule::fixed: EXPECT_EQ (node.count, 1); break;
            case VariantRule::oscillatorMode:
            {
                // The rule argument counts from zero: 1 gives "osc2", so variant 0 must be
                // "osc2.type" and variant 1 "osc2.wavetable.table".
                const auto osc = "osc" + std::to_string (node.ruleArgument + 1);
                EXPECT_EQ (first, osc + ".type");
                EXPECT_EQ (idOf (node.controls[1]), osc + ".wavetable.table");
                break;
            }
            case VariantRule::envelopeView:
            {
                // The order here is the order of the envelope views: view 0 is "amp.", view 3 is
                // "aux.env.". All six variants share the last part of the first one, so a node
                // starting with "amp.attack" must have "aux.env.attack" in slot 3.
                const std::array<const char*, 6> families { "amp.", "filter.env.", "filter2.env.", "aux.env.",
                                                            "filter3.env.", "aux2.env." };
                for (std::size_t v = 0; v < families.size(); ++v)
                    EXPECT_EQ (idOf (node.controls[v]), families[v] + lastPart (first));
                break;
            }
            case VariantRule::lfoBank:
                // Variant v belongs to bank v + 1, so a node whose first id is "lfo1.rate" must
                // continue with "lfo2.rate" and "lfo3.rate".
                for (int v = 0; v < 3; ++v)
                    EXPECT_EQ (idOf (node.controls[(std::size_t) v]), "lfo" + std::to_string (v + 1) + "." + lastPart (first));
                break;
        }
    }
    EXPECT_EQ (rotaries, 35);
}

// Four tables take part, 47 + 9 + 49 + 25 = 130 rows. With 123 shared, 7 are left, and these are
// listed by ref. Decorations and images are not compared.
TEST (R34MainPageTables, SharesAllButSevenIdsWithTheR73Tables)
{
    int shared = 0;
    std::set<std::string> others;
    auto count = [&] (const auto& rows)
    {
        for (const auto& row : rows)
        {
            if (isShared (row.sourceId))
            {
                ++shared;
                // A shared id must also carry the same ref in both tables. The string_view makes
                // this a comparison of text, not of pointers.
                EXPECT_EQ (std::string_view (r73::geometry::findSourceIdentity (row.sourceId)->sourceRef), row.sourceRef);
            }
            else
                others.insert (row.sourceRef);
        }
    };
    count (kControlNodes);
    count (kNavigationNodes);
    count (kKeyNodes);
    count (kSpecialNodes);
    EXPECT_EQ (shared, 123);
    EXPECT_EQ (others, (std::set<std::string> { "BU-025", "BU-026", "BU-027", "BU-028", "BU-038", "BU-039", "MENU-019" }));
    // The r73 row knows one parameter per control, which has to be the first variant here.
    for (const auto& node : kControlNodes)
        EXPECT_EQ (r73::geometry::findSourceIdentity (node.sourceId)->firstParameter, node.controls[0]) << node.sourceRef;
    for (const auto& key : kKeyNodes)
    {
        // Keys are paired by note, so the two tables need not list them in the same order.
        const auto* r73Key = std::find_if (r73::geometry::kKeys.begin(), r73::geometry::kKeys.end(),
                                           [&] (const auto& k) { return (std::int32_t) k.note == key.note; });
        ASSERT_NE (r73Key, r73::geometry::kKeys.end());
        EXPECT_EQ (std::string_view (r73Key->sourceId), key.sourceId) << key.note;
    }
}

TEST (R34MainPageTables, KeysAbutAndStraddle)
{
    // Sorts a copy by note, since the walk below relies on neighbouring notes following each
    // other.
    std::vector<KeyNode> sorted (kKeyNodes.begin(), kKeyNodes.end());
    std::sort (sorted.begin(), sorted.end(), [] (const auto& a, const auto& b) { return a.note < b.note; });
    std::int32_t edge = 210;
    const KeyNode* lastWhite = nullptr;
    for (const auto& key : sorted)
    {
        // The pointer difference is the key's position in the sorted copy, so a missing or
        // repeated note breaks the run. This needs the loop to go by reference.
        EXPECT_EQ (key.note, sorted.front().note + (&key - sorted.data()));
        // A black key must come right after a white one and lie across that key's right edge. The
        // continue leaves edge and lastWhite alone, so the next white key still has to start where
        // the previous white key ended.
        if (key.black)
        {
            ASSERT_NE (lastWhite, nullptr);
            EXPECT_EQ (lastWhite->note, key.note - 1);
            EXPECT_LT (key.x, edge);
            EXPECT_GT (key.x + key.w, edge);
            continue;
        }
        EXPECT_EQ (key.x, edge) << key.note;
        edge = key.x + key.w;
        lastWhite = &key;
    }
    // The white keys together cover 210 to 1420, which is 1210 units without gap or overlap.
    EXPECT_EQ (edge, 1420);
    EXPECT_EQ (sorted.front().note, 36);
    EXPECT_EQ (sorted.back().note, 84);
}

// Each check reports the row a changed copy breaks.
TEST (R34MainPageTables, ChecksReportTheFaultyRow)
{
    using Controls = std::array<ControlNode, 47>;
    using Keys = std::array<KeyNode, 49>;
    using Decorations = std::array<Decoration, 73>;
    using Specials = std::array<Node, 25>;
    // The changed table is checked later, when the loop at the end calls fault.check(). The array
    // sizes in the aliases above must match the real tables.
    const auto controls = [] (std::function<void (Controls&)> change)
    { return changed<Controls> (kControlNodes, change, [] (const Controls& t) { return firstMalformedControl (t); }); };
    // Takes the check as an argument because three different checks run on the key table; the
    // other helpers have theirs built in.
    const auto keys = [] (std::function<void (Keys&)> change, std::function<int (const Keys&)> check)
    { return changed<Keys> (kKeyNodes, change, check); };
    const auto captions = [] (std::function<void (Decorations&)> change)
    {
        return changed<Decorations> (kDecorations, change, [] (const Decorations& t)
                                     { return firstUncaptionedKnob (kControlNodes, kSpecialNodes, t); });
    };
    // Only the special rows are changed. The result counts through all four tables in argument
    // order, so special row 0 is 47 + 9 + 49 = 105.
    const auto crossCheck = [] (std::function<void (Specials&)> change)
    {
        return changed<Specials> (kSpecialNodes, change, [] (const Specials& t)
                                  { return firstDisagreementWithR73 (kControlNodes, kNavigationNodes, kKeyNodes, t); });
    };
    const auto malformedKey = [] (const Keys& t) { return firstMalformedKey (t); };
    const auto whiteGap = [] (const Keys& t) { return firstGapBetweenWhiteKeys (t); };
    const auto blackEdge = [] (const Keys& t) { return firstBlackKeyOffItsEdge (t); };
    // Each entry holds a description, the check to run and the exact result expected. The last one
    // exchanges the refs of two special rows and expects the lower of them, 106, because a check
    // stops at the first row it finds wrong.
    const std::vector<r73::geometry::Fault> faults {
        { "a seventh index on KN-087", controls ([] (Controls& t) { t[22].count = 5; }), 22 },
        { "an unused index that is not 506", controls ([] (Controls& t) { t[2].controls[1] = 7; }), 2 },
        { "oscillator 3 on a fixed node", controls ([] (Controls& t) { t[3].ruleArgument = 2; }), 3 },
        { "a white key moved", keys ([] (Keys& t) { t[3].x += 1; }, whiteGap), 3 },
        { "a black key off its edge", keys ([] (Keys& t) { t[29].x = 253; }, blackEdge), 29 },
        { "a white key marked black", keys ([] (Keys& t) { t[1].black = 1; }, malformedKey), 1 },
        { "a key of the wrong height", keys ([] (Keys& t) { t[40].h = 200; }, malformedKey), 40 },
        { "a caption 10 units below", captions ([] (Decorations& t) { rowWithRef (t, "TXT-090").y = 278; }), 2 },
        { "a caption one unit off centre", captions ([] (Decorations& t) { rowWithRef (t, "TXT-340").x += 1; }), -2 },
        { "a mistyped id", crossCheck ([] (Specials& t) { t[0].sourceId = "r34-0932a439579449d5f386d414"; }), 47 + 9 + 49 },
        { "a shared id under another ref", crossCheck ([] (Specials& t) { t[1].sourceRef = "BU-035"; t[2].sourceRef = "BU-034"; }),
          47 + 9 + 49 + 1 },
    };
    for (const auto& fault : faults)
        EXPECT_EQ (fault.check(), fault.expected) << fault.change;
}
} // namespace tarvelo::ui::r35::geometry
