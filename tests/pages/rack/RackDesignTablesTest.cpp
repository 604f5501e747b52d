/*
 * Compares the rack's layout tables with a second, separately typed copy, with the parameter ids
 * and with one another, then builds the five strips and counts what they contain. Table tests work
 * in page coordinates and need no components; BuiltStrips supplies real strips where the question
 * is whether each row ends up in a card. A row changed in the tables therefore has to agree with
 * the fixture, with its parameter's id and with the card around it.
 */
#include "pages/rack/RackDesignTables.h"

#include "RackRowRig.h"
#include "editor/controls/ParameterRotary.h"
#include "engine/effects/RackOrder.h"
#include "pages/r73/EffectsPageTableChecks.h"
#include "parameters/ParameterLookup.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace tarvelo::ui
{
namespace
{
using r73::geometry::detail::contains;
using test::ControlRig;

// The rack strip rows as the skin's routes list them, typed apart from the tables.
struct StripFixture
{
    const char* name;
    int effect;
    RackRectangle card;
    RackRectangle handle;
};

// Page coordinates, from left to right. Neighbouring cards are 308 apart: 294 of width and a gap
// of 14. The effect number is separate from the position, so SAT stands first with effect 2.
const StripFixture kSkinRouteStrips[] = {
    { "SAT", 2, { 64, 500, 294, 312 }, { 85, 509, 12, 24 } },
    { "LOFI", 3, { 372, 500, 294, 312 }, { 392, 509, 12, 24 } },
    { "MOD", 4, { 680, 500, 294, 312 }, { 701, 509, 12, 24 } },
    { "DELAY", 0, { 988, 500, 294, 312 }, { 1009, 509, 12, 24 } },
    { "REVERB", 1, { 1296, 500, 294, 312 }, { 1317, 509, 12, 24 } },
};

// The wanted answer is 1: 0 means the area sticks out of its card, 2 that it lies in two cards at
// once.
int cardsHolding (const RackRectangle& area)
{
    int count = 0;
    for (const auto& strip : kRackStrips)
        count += contains (strip.card, area) ? 1 : 0;
    return count;
}

// Joins the two tables into a copy, knobs first, so that one loop can check all 38 rows.
std::vector<RackControlSpec> allControlRows()
{
    std::vector<RackControlSpec> rows (kRackKnobs.begin(), kRackKnobs.end());
    rows.insert (rows.end(), kRackSelectorsTabsAndSwitches.begin(), kRackSelectorsTabsAndSwitches.end());
    return rows;
}

// The five strips built on a counting model, as the row builds them.
struct BuiltStrips
{
    BuiltStrips()
    {
        for (const auto& spec : kRackStrips)
            strips.push_back (std::make_unique<EffectStrip> (rig.environment, spec, nullptr));
    }

    // Declared before the strips, so it is built first and destroyed last; the strips are built on
    // its environment.
    ControlRig rig;
    std::vector<std::unique_ptr<EffectStrip>> strips;
};
} // namespace

TEST (RackDesignTables, TheStripTableIsTheSkinRoutesListAndTheSlotsArePitch308)
{
    // Stops here on a length mismatch, because the loop indexes both tables with the same i.
    ASSERT_EQ (std::size (kSkinRouteStrips), kRackStrips.size());
    dsp::RackOrder effects {};
    for (std::size_t i = 0; i < kRackStrips.size(); ++i)
    {
        const auto& expected = kSkinRouteStrips[i];
        const auto& row = kRackStrips[i];
        EXPECT_STREQ (row.name, expected.name);
        EXPECT_EQ (row.effectIndex, expected.effect) << row.name;
        EXPECT_EQ (row.card, expected.card) << row.name;
        EXPECT_EQ (row.grip, expected.handle) << row.name;
        // Collects the effect numbers in table order, 2, 3, 4, 0, 1, to be checked as a rack order
        // below.
        effects[i] = (std::uint8_t) row.effectIndex;
    }
    EXPECT_TRUE (dsp::isValidRackOrder (effects));
    EXPECT_EQ (effects, dsp::defaultRackOrder()); // the table lists the cards in the default order
    const std::array<std::int32_t, 5> slots { 0, 308, 616, 924, 1232 };
    EXPECT_EQ (kRackSlotX, slots);
    // Slots are offsets from the first card, not page positions: MOD's 680 minus SAT's 64 is 616,
    // slot 2.
    for (std::size_t i = 0; i < kRackStrips.size(); ++i)
        EXPECT_EQ (kRackStrips[i].card.x - kRackStrips[0].card.x, kRackSlotX[i]);
}

TEST (RackDesignTables, EveryControlRowNamesItsParameterAndLiesInExactlyOneCard)
{
    const auto rows = allControlRows();
    ASSERT_EQ (rows.size(), 38u);
    std::set<int> parameters;
    for (const auto& row : rows)
    {
        EXPECT_EQ (state::parameterIdText (row.control), juce::String (row.parameterId)) << row.control;
        EXPECT_EQ (cardsHolding (row.bounds), 1) << row.parameterId;
        // insert() reports false for a number already in the set, so a parameter used by two rows
        // fails here.
        EXPECT_TRUE (parameters.insert (row.control).second) << row.parameterId;
    }
    EXPECT_EQ (state::parameterIdText (kModTypeControl), "mod.type");
    for (int control = kFirstFluxControl; control <= kLastFluxControl; ++control)
        EXPECT_TRUE (state::parameterIdText (control).startsWith ("mod.flux.")) << control;

    // The check sees a slip: a knob moved over its card's edge belongs to no card.
    auto moved = kRackKnobs[0].bounds;
    // Puts half of the knob beyond the card's right edge, so touching a card is not enough to
    // count as lying in it.
    moved.x = kRackStrips[0].card.right() - moved.width / 2;
    EXPECT_EQ (cardsHolding (moved), 0);
}

TEST (RackDesignTables, BuiltStripsHoldEveryControlAndCaptionExactlyOnce)
{
    BuiltStrips built;
    std::map<std::string, int> controls, captions;
    std::set<std::string> flagged;
    int knobs = 0;
    for (const auto& strip : built.strips)
    {
        for (const auto& control : strip->getControls())
        {
            ++controls[control->getComponentID().toStdString()];
            knobs += dynamic_cast<ParameterRotary*> (control.get()) != nullptr ? 1 : 0;
        }
        for (const auto& caption : strip->getCaptions())
        {
            ++captions[caption.spec.elementId];
            if (caption.underFluxKnob)
                flagged.insert (caption.spec.text + std::string (" ") + caption.spec.elementId);
        }
    }
    EXPECT_EQ (knobs, 27);
    // The size must be checked before the loop below, because operator[] inserts a zero for an
    // unknown id and would enlarge the map. A missing control then reads 0 and a doubled one 2,
    // and both fail against 1.
    ASSERT_EQ (controls.size(), 38u);
    for (const auto& row : allControlRows())
        EXPECT_EQ (controls[row.parameterId], 1) << row.parameterId;
    ASSERT_EQ (captions.size(), 37u);
    for (const auto& row : kRackCaptions)
        EXPECT_EQ (captions[row.elementId], 1) << row.elementId;
    // Text and id are joined so that the set shows which captions carry the flag; the flux
    // selectors have none among them.
    EXPECT_EQ (flagged, (std::set<std::string> { "TIME TXT-346", "DRIVE TXT-347" }));
}

TEST (RackDesignTables, EveryKnobHasOneCaptionCentredTenUnitsBelowIt)
{
    for (const auto& knob : kRackKnobs)
    {
        int found = 0;
        for (const auto& caption : kRackCaptions)
        {
            // Captions of another width are not knob captions in this check and are skipped.
            if (caption.bounds.width != 76)
                continue;
            // Compares doubled centres to stay in whole numbers. A knob at x 86, 32 wide, gives
            // 204, as does a caption at x 64, 76 wide; with the knob's top at 128 the caption must
            // start at 128 + 32 + 10 = 170.
            const bool centred = 2 * knob.bounds.x + knob.bounds.width == 2 * caption.bounds.x + caption.bounds.width;
            if (! centred || caption.bounds.y != knob.bounds.bottom() + 10)
                continue;
            ++found;
            EXPECT_STREQ (caption.text, knob.label) << knob.parameterId;
        }
        EXPECT_EQ (found, 1) << knob.parameterId;
    }
}
} // namespace tarvelo::ui
