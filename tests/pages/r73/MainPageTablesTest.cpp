/*
 * Pins the main page's layout tables to literal expectations and tests the functions that check
 * those tables. The first tests compare counts, parameter ids, source ids, refs, key notes and
 * bounds with values written out here, so a change to a table has to be made in both places. The
 * second half works in two directions: the check functions must report kNoRow on the real tables,
 * and the row given in faults() once a single value has been changed. Rows are addressed by fixed
 * index throughout, so inserting or reordering a table row means updating the indices here as
 * well.
 */
#include "pages/r73/MainPageSources.h"
#include "pages/r73/MainPageTableChecks.h"
#include "pages/r73/MainPageTables.h"

#include "parameters/ParameterLookup.h"
#include "tests/pages/r73/TableTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace tarvelo::ui::r73::geometry
{
namespace
{
// Each control row's parameters by id, LFO destination last: the page addresses them by index.
struct RowParameters
{
    // Compared as text with the table row at the same index, so the order of kRowParameters has to
    // follow kControls exactly.
    const char* sourceRef;
    // Unused entries are written as "" and must not be left out: an omitted entry would be a null
    // pointer, and the parameter test builds a std::string_view from each of these.
    std::array<const char*, kMaxAlternatives> ids;
};

// The size follows kControls, plus one. An extra row here fails to compile, while a missing one
// leaves a null sourceRef at the end, which the parameter test rejects. The three oscillators take
// rows 0-5, 6-11 and 12-17 in the same order, and their filter buttons and value boxes take 48-53,
// 54-59 and 60-65, so the same control of the next oscillator is six rows further on.
const std::array<RowParameters, kControls.size() + 1> kRowParameters { {
    { "MENU-012", { { "osc1.type", "osc1.wavetable.table", "", "", "", "" } } },
    { "TAB-007", { { "osc1.mode", "", "", "", "", "" } } },
    { "KN-063", { { "osc1.unison", "", "", "", "", "" } } },
    { "KN-064", { { "osc1.spread", "", "", "", "", "" } } },
    { "KN-065", { { "osc1.pan", "", "", "", "", "" } } },
    { "KN-066", { { "osc1.level", "", "", "", "", "" } } },
    { "MENU-013", { { "osc2.type", "osc2.wavetable.table", "", "", "", "" } } },
    { "TAB-008", { { "osc2.mode", "", "", "", "", "" } } },
    { "KN-067", { { "osc2.unison", "", "", "", "", "" } } },
    { "KN-068", { { "osc2.spread", "", "", "", "", "" } } },
    { "KN-069", { { "osc2.pan", "", "", "", "", "" } } },
    { "KN-070", { { "osc2.level", "", "", "", "", "" } } },
    { "MENU-014", { { "osc3.type", "osc3.wavetable.table", "", "", "", "" } } },
    { "TAB-009", { { "osc3.mode", "", "", "", "", "" } } },
    { "KN-071", { { "osc3.unison", "", "", "", "", "" } } },
    { "KN-072", { { "osc3.spread", "", "", "", "", "" } } },
    { "KN-073", { { "osc3.pan", "", "", "", "", "" } } },
    { "KN-074", { { "osc3.level", "", "", "", "", "" } } },
    { "TAB-010", { { "voice.mode", "", "", "", "", "" } } },
    { "KN-075", { { "voice.glide", "osc1.glide", "osc2.glide", "osc3.glide", "", "" } } },
    { "KN-076", { { "engine.drift", "", "", "", "", "" } } },
    { "KN-077", { { "engine.drift.rate", "", "", "", "", "" } } },
    { "KN-087", { { "amp.attack", "filter.env.attack", "filter2.env.attack", "aux.env.attack", "filter3.env.attack", "aux2.env.attack" } } },
    { "KN-088", { { "amp.decay", "filter.env.decay", "filter2.env.decay", "aux.env.decay", "filter3.env.decay", "aux2.env.decay" } } },
    { "KN-089", { { "amp.sustain", "filter.env.sustain", "filter2.env.sustain", "aux.env.sustain", "filter3.env.sustain", "aux2.env.sustain" } } },
    { "KN-090", { { "amp.release", "filter.env.release", "filter2.env.release", "aux.env.release", "filter3.env.release", "aux2.env.release" } } },
    { "KN-091", { { "lfo1.rate", "lfo2.rate", "lfo3.rate", "", "", "" } } },
    { "KN-092", { { "lfo1.depth", "lfo2.depth", "lfo3.depth", "", "", "" } } },
    { "MENU-016", { { "lfo1.sync", "lfo2.sync", "lfo3.sync", "", "", "" } } },
    { "MENU-017", { { "lfo1.division", "lfo2.division", "lfo3.division", "", "", "" } } },
    { "KN-093", { { "master.output", "", "", "", "", "" } } },
    { "KN-094", { { "macro1.value", "", "", "", "", "" } } },
    { "KN-095", { { "macro2.value", "", "", "", "", "" } } },
    { "KN-096", { { "macro3.value", "", "", "", "", "" } } },
    { "KN-097", { { "macro4.value", "", "", "", "", "" } } },
    { "MENU-126", { { "filter.mode", "", "", "", "", "" } } },
    { "KN-193", { { "filter.frequency", "", "", "", "", "" } } },
    { "KN-194", { { "filter.resonance", "", "", "", "", "" } } },
    { "KN-195", { { "filter.drive", "", "", "", "", "" } } },
    { "MENU-127", { { "filter2.mode", "", "", "", "", "" } } },
    { "KN-196", { { "filter2.frequency", "", "", "", "", "" } } },
    { "KN-197", { { "filter2.resonance", "", "", "", "", "" } } },
    { "KN-198", { { "filter2.drive", "", "", "", "", "" } } },
    { "MENU-128", { { "filter3.mode", "", "", "", "", "" } } },
    { "KN-199", { { "filter3.frequency", "", "", "", "", "" } } },
    { "KN-200", { { "filter3.resonance", "", "", "", "", "" } } },
    { "KN-201", { { "filter3.drive", "", "", "", "", "" } } },
    { "KN-202", { { "master.age", "", "", "", "", "" } } },
    { "BU-158", { { "osc1.filter", "", "", "", "", "" } } },
    { "VAL-033", { { "osc1.octave", "", "", "", "", "" } } },
    { "VAL-034", { { "osc1.semitone", "", "", "", "", "" } } },
    { "VAL-035", { { "osc1.fine", "", "", "", "", "" } } },
    { "VAL-036", { { "osc1.voices", "", "", "", "", "" } } },
    { "VAL-037", { { "osc1.wavetable.position", "", "", "", "", "" } } },
    { "BU-159", { { "osc2.filter", "", "", "", "", "" } } },
    { "VAL-038", { { "osc2.octave", "", "", "", "", "" } } },
    { "VAL-039", { { "osc2.semitone", "", "", "", "", "" } } },
    { "VAL-040", { { "osc2.fine", "", "", "", "", "" } } },
    { "VAL-041", { { "osc2.voices", "", "", "", "", "" } } },
    { "VAL-042", { { "osc2.wavetable.position", "", "", "", "", "" } } },
    { "BU-160", { { "osc3.filter", "", "", "", "", "" } } },
    { "VAL-043", { { "osc3.octave", "", "", "", "", "" } } },
    { "VAL-044", { { "osc3.semitone", "", "", "", "", "" } } },
    { "VAL-045", { { "osc3.fine", "", "", "", "", "" } } },
    { "VAL-046", { { "osc3.voices", "", "", "", "", "" } } },
    { "VAL-047", { { "osc3.wavetable.position", "", "", "", "", "" } } },
    { "KN-206", { { "filter.env.amount", "", "", "", "", "" } } },
    { "MENU-132", { { "filter.env.source", "", "", "", "", "" } } },
    { "KN-207", { { "filter2.env.amount", "", "", "", "", "" } } },
    { "MENU-133", { { "filter2.env.source", "", "", "", "", "" } } },
    { "KN-208", { { "filter3.env.amount", "", "", "", "", "" } } },
    { "MENU-134", { { "filter3.env.source", "", "", "", "", "" } } },
    { "MENU-215", { { "voice.glide.mode", "", "", "", "", "" } } },
    { "R74-LFO-DESTINATION", { { "lfo1.dest", "lfo2.dest", "lfo3.dest", "", "", "" } } },
} };

// Linear search that compares the text of the ref, not the pointer, and gives the first match. A
// caller that uses the result as an index has to pass a ref that is in kControls, because kNoRow
// is not a row.
int rowOfRef (std::string_view ref)
{
    for (std::size_t i = 0; i < kControls.size(); ++i)
        if (ref == kControls[i].sourceRef)
            return (int) i;
    return kNoRow;
}

// Needed because kKeys is not sorted by note as a whole: the white keys come first and the black
// ones follow. Index and note are therefore unrelated at a glance, and tests that mean a certain
// note go through this lookup.
int keyOfNote (std::uint32_t note)
{
    for (std::size_t i = 0; i < kKeys.size(); ++i)
        if (kKeys[i].note == note)
            return (int) i;
    return kNoRow;
}

// The sizes are pinned because other tests index into these tables with plain numbers. A row added
// or removed shows up here first, with a clearer message than a wrong row further down.
TEST (MainPageTables, CountsAndAlternatives)
{
    EXPECT_EQ (kControls.size(), 73u);
    EXPECT_EQ (kKeys.size(), 49u);
    EXPECT_EQ (kPanels.size(), 79u);
    EXPECT_EQ (kButtonNodes.size(), 9u);
    EXPECT_EQ (kSpecialNodes.size(), 31u);
    EXPECT_EQ (kSourceIdentities.size(), 167u);

    // Takes the ref rather than an index, so these expectations survive a reordering of rows. The
    // refs used below all have to exist in kControls.
    const auto alternatives = [] (std::string_view ref) { return kControls[(std::size_t) rowOfRef (ref)].parameterCount; };
    EXPECT_EQ (alternatives ("KN-075"), 4);
    // Six alternatives for the envelope knobs: the amp envelope, three filter envelopes and two
    // aux envelopes, one for each envelope view the page can show.
    for (const auto* ref : { "KN-087", "KN-088", "KN-089", "KN-090" })
        EXPECT_EQ (alternatives (ref), 6) << ref;
    // Three alternatives, one for each LFO bank. The LFO destination is checked separately below
    // because it is held outside kControls.
    for (const auto* ref : { "KN-091", "KN-092", "MENU-016", "MENU-017" })
        EXPECT_EQ (alternatives (ref), 3) << ref;
    EXPECT_EQ (kLfoDestination.parameterCount, 3);

    int rotaries = 0;
    for (const auto& row : kControls)
        rotaries += row.kind == ControlKind::rotary ? 1 : 0;
    // Matches the KN rows listed above: 12 for the oscillators, 3 for glide and drift, 4 for the
    // envelope, 2 for the LFOs, 5 for output and macros, 10 for the filters and master age, and 3
    // for the filter envelope amounts.
    EXPECT_EQ (rotaries, 39);
}

TEST (MainPageTables, EveryParameterIsTheOneItsIdNames)
{
    // Runs one step past the end of kControls on purpose: the last pass, with i equal to 73, takes
    // kLfoDestination and the last row of kRowParameters.
    for (std::size_t i = 0; i <= kControls.size(); ++i)
    {
        const auto& row = i < kControls.size() ? kControls[i] : kLfoDestination;
        const auto& expected = kRowParameters[i];
        // An ASSERT, since one inserted or missing row would shift the rest and make each later
        // comparison fail as well. The message counts from 1, so "row 20" is index 19.
        ASSERT_STREQ (row.sourceRef, expected.sourceRef) << "row " << i + 1;
        for (std::size_t p = 0; p < kMaxAlternatives; ++p)
        {
            const std::string_view id = expected.ids[p];
            if (id.empty())
            {
                // An unused entry must hold kNoParameter, so a leftover index behind the valid
                // ones is caught even if the row's parameterCount would hide it.
                EXPECT_EQ (row.parameters[p], kNoParameter) << row.sourceRef << " entry " << p;
                continue;
            }
            const auto index = state::parameterIndexOf (id);
            // Checks the expected id itself. Without this, a misspelt id here could pass unnoticed
            // if the table entry had failed to resolve in the same way.
            EXPECT_NE (index, -1) << id;
            EXPECT_EQ (row.parameters[p], index) << row.sourceRef << " " << id;
        }
    }
}

TEST (MainPageTables, SourceIdsAndRefsKeepTheirForms)
{
    // The pieces join into one pattern: either a revision prefix with exactly 24 lower-case hex
    // digits, or one of the named ids spelled out. The range (1[3-9]|2[0-4]) accepts 13 to 24. A
    // new named id has to be added here as a further alternative.
    const std::regex hashedOrNamed ("r(34|38|39|41|44)-[0-9a-f]{24}"
                                    "|r48-ART-003-tab-[0-2]|r49-ART-003-36|r50-ART-003-(1[3-9]|2[0-4])|r60-6-glide-mode"
                                    "|r61-1-edit-lfo|r62-control-35|r74-lfo-destination");
    // Requires three digits, so "KN-063" passes and "KN-63" does not. The LFO destination is the
    // one ref without a numbered form.
    const std::regex ref ("(KN|MENU|TAB|VAL|BU|DSP|MTR|SH|PAD|PN|TXT)-[0-9]{3}|R74-LFO-DESTINATION");
    expectIdentityForms (kSourceIdentities, hashedOrNamed, ref);
    // Panels are tested for the ref alone, because a panel row may have an empty source id.
    // regex_match needs the whole text to fit, so trailing characters fail too.
    for (const auto& panel : kPanels)
        EXPECT_TRUE (std::regex_match (panel.sourceRef, ref)) << panel.sourceRef;
}

// Ties three tables together by position: macro m has its caption in panel row 52 + m, its knob in
// control row 31 + m and its caption id in kMacroCaptionSourceIds[m]. For m = 2 that is TXT-128,
// row 33 and "macro3.value".
TEST (MainPageTables, MacroIdentities)
{
    for (std::size_t m = 0; m < 4; ++m)
    {
        const auto& caption = kPanels[(std::size_t) (52 + m)];
        EXPECT_EQ (caption.sourceRef, "TXT-12" + std::to_string (6 + m));
        EXPECT_STREQ (caption.sourceId, kMacroCaptionSourceIds[m]);
    }
    // The loop above only compares two tables with each other, and they could change together.
    // Literal ids for the first and last caption fix the actual values and the direction of the
    // order.
    EXPECT_STREQ (kMacroCaptionSourceIds[0], "r34-a4d5f53431f7c8736b1a1aad");
    EXPECT_STREQ (kMacroCaptionSourceIds[3], "r34-33483a852c3813733e35e6ef");

    // The knob ids the macro artwork manifest names its frames by.
    const std::array<const char*, 4> manifestKnobs { "r34-77211c33999c38278c4d33ad", "r34-527b442406e07bff96e4074b",
                                                     "r34-c112e069d490bd116015d902", "r34-530bd88457c338bd7b4ba962" };
    for (std::size_t m = 0; m < 4; ++m)
    {
        const auto& knob = kControls[31 + m];
        EXPECT_STREQ (knob.sourceId, manifestKnobs[m]);
        EXPECT_EQ (state::parameterIdText (knob.parameters[0]).toStdString(), "macro" + std::to_string (m + 1) + ".value");
        // The caption's place is computed from the knob, so moving a macro knob in the table
        // requires moving its panel row too.
        EXPECT_EQ (macroCaptionBounds (knob.bounds), kPanels[52 + m].bounds) << "macro " << m + 1;
    }
}

TEST (MainPageTables, KeysCoverTheKeyboard)
{
    // A set drops repeated notes and sorts the rest. 49 distinct notes with 36 as the lowest and
    // 84 as the highest leave no gap, since 84 - 36 + 1 = 49.
    std::set<std::uint32_t> notes;
    for (const auto& key : kKeys)
        notes.insert (key.note);
    EXPECT_EQ (notes.size(), 49u);
    EXPECT_EQ (*notes.begin(), 36u);
    EXPECT_EQ (*notes.rbegin(), 84u);
    // Fixes the boundary between the two groups: rows 0 to 28 are the 29 white keys and rows 29 to
    // 48 the 20 black ones.
    EXPECT_FALSE (kKeys[28].black);
    EXPECT_TRUE (kKeys[29].black);
    EXPECT_EQ (kKeys[(std::size_t) keyOfNote (84)].bounds.right(), 1432);
    EXPECT_EQ (kKeys[(std::size_t) keyOfNote (61)].bounds, (Bounds { 843, 621, 25, 120 }));
}

// Looks up one row of each sort: a control, the LFO destination, a button without a parameter and
// a macro caption. Then come ids that must not be found.
TEST (MainPageTables, LookupsByIdAndRef)
{
    const auto* glideMode = findSourceIdentity ("r60-6-glide-mode");
    ASSERT_NE (glideMode, nullptr);
    EXPECT_STREQ (glideMode->sourceRef, "MENU-215");
    EXPECT_EQ (glideMode->firstParameter, state::parameterIndexOf (std::string_view ("voice.glide.mode")));

    const auto* lfoDestination = findSourceIdentity ("r74-lfo-destination");
    ASSERT_NE (lfoDestination, nullptr);
    // For a position with several alternatives, the identity carries the first one, here LFO 1,
    // whichever bank the page is showing.
    EXPECT_EQ (lfoDestination->firstParameter, state::parameterIndexOf (std::string_view ("lfo1.dest")));
    EXPECT_EQ (lfoDestination->bounds, (Bounds { 1244, 396, 128, 24 }));

    const auto* dice = findSourceIdentity ("r41-b8e9ae13851f10b2d2d46c24");
    ASSERT_NE (dice, nullptr);
    EXPECT_STREQ (dice->sourceRef, "BU-300");
    // An identity that is not bound to a parameter reports -1, so callers have to test for it
    // before using the value as a parameter index.
    EXPECT_EQ (dice->firstParameter, -1);

    const auto* caption = findSourceIdentity (kMacroCaptionSourceIds[2]);
    ASSERT_NE (caption, nullptr);
    EXPECT_STREQ (caption->sourceRef, "TXT-128");

    EXPECT_EQ (findSourceIdentity ("r34-c64b6d7d51182529276faaf"), nullptr); // a prefix is no match
    EXPECT_EQ (findSourceIdentity ("r73-one-note-header"), nullptr);         // not a table row
    EXPECT_EQ (findSourceIdentity (""), nullptr);
}

TEST (MainPageTables, ValueBoxLabelsByRef)
{
    const char* const prefixes[] = { "OCT", "SEMI", "FINE", "VOICES", "POSITION" };
    // The refs run through the three oscillators in blocks of five, so the remainder picks the
    // label: VAL-038 gives 5 % 5 = 0, "OCT", and VAL-047 gives 14 % 5 = 4, "POSITION".
    for (int ref = 33; ref <= 47; ++ref)
        EXPECT_EQ (valueBoxLabelOfRef ("VAL-0" + std::to_string (ref)), prefixes[(ref - 33) % 5]) << ref;
    // Other refs get an empty label, and so does VAL-002, which has the right prefix but lies
    // outside 33 to 47.
    for (const auto* other : { "R74-LFO-DESTINATION", "KN-063", "BU-158", "VAL-002", "TXT-126", "" })
        EXPECT_EQ (valueBoxLabelOfRef (other), "") << other;
}

using Controls = std::remove_const_t<decltype (kControls)>;
using Keys = std::remove_const_t<decltype (kKeys)>;
using Panels = std::remove_const_t<decltype (kPanels)>;
using Buttons = std::remove_const_t<decltype (kButtonNodes)>;
using Specials = std::remove_const_t<decltype (kSpecialNodes)>;
using Identities = std::remove_const_t<decltype (kSourceIdentities)>;

// These adapters give each check a single table argument and take any other table unchanged, so a
// reported row can only come from the table that was altered. The aliases above drop const because
// the edits in faults() have to write to the rows. The result here is the knob's control row, even
// when it is the caption that moved.
const auto captions = [] (const Controls& rows) { return firstUncaptionedKnob (rows, kPanels); };
// Oscillator 1 is the pattern the other two are compared with. A fault in its column is therefore
// reported at oscillator 2: moving row 2 gives 8, the same knob six rows later.
const auto columns = [] (const Controls& rows) { return firstUnrepeatedOscillatorColumn (rows); };
// Moving the sustain knob, row 24, also changes its distance to row 25, but the expected answer is
// the first uneven knob, 24.
const auto envelope = [] (const Controls& rows) { return firstUnevenEnvelopeKnob (rows); };
// Covers agreement between parameterCount and the entries: row 19 has four ids, so a count of 3 is
// malformed, and row 3 has one, so a value in entry 1 is malformed too. A value box also needs its
// label.
const auto controlRows = [] (const Controls& rows) { return firstMalformedControl (rows); };
// Returns the macro number from 0, not a table row: moving control row 33 gives 33 - 31 = 2.
const auto macroKnobs = [] (const Controls& rows) { return firstMisplacedMacroCaption (rows, kPanels, kMacroCaptionSourceIds); };
// Works on notes and colours together. Black row 39 holds note 61 and row 40 holds 63, so writing
// 63 into row 39 still leaves it above row 38, and the clash appears at row 40.
const auto keyOrder = [] (const Keys& keys) { return firstKeyOutOfOrder (keys); };
// Covers the top edge as well as the height: row 10 keeps its height when it moves to y = 620 and
// is still reported.
const auto keyHeights = [] (const Keys& keys) { return firstKeyOfWrongHeight (keys); };
// A gap is reported at the key to its right, so narrowing row 1 gives 2. The top key, row 28, has
// no right-hand neighbour and is reported itself when its width changes.
const auto whiteKeys = [] (const Keys& keys) { return firstGapBetweenWhiteKeys (keys); };
const auto blackKeys = [] (const Keys& keys) { return firstBlackKeyOffItsEdge (keys); };

// Each entry names a change, applies it to one table and gives the value the check must return.
// The edit touches one field, or swaps two ids, so the rest of the table stays valid and the
// expected row is unambiguous. Where two rows conflict, the expected value depends on the check: a
// repeated source id is reported at the later row, 100 and not 3, while swapped macro captions are
// reported at the first of the pair, 0.
const std::vector<Fault>& faults()
{
    // Built once, on the first call, and then shared. The indices in the edits are rows of today's
    // tables, so they have to be revised with the tables, except where rowWithRef finds the panel
    // or node by its ref.
    static const std::vector<Fault> cases {
        { "a knob moved down", changed<Controls> (kControls, [] (auto& t) { t[21].bounds.y += 6; }, captions), 21 },
        { "a first-column knob moved down",
          changed<Controls> (kControls, [] (auto& t) { t[2].bounds.y += 1; }, columns), 8 },
        { "a knob widened", changed<Controls> (kControls, [] (auto& t) { t[20].bounds.width += 2; }, captions), 20 },
        { "a caption moved", changed<Panels> (kPanels, [] (auto& t) { rowWithRef (t, "TXT-103").bounds.x += 1; },
                                             [] (const Panels& p) { return firstUncaptionedKnob (kControls, p); }), 20 },
        { "a caption too far below",
          changed<Panels> (kPanels, [] (auto& t) { rowWithRef (t, "TXT-119").bounds.y += 5; },
                           [] (const Panels& p) { return firstUncaptionedKnob (kControls, p); }), 27 },
        { "a panel row with text", changed<Panels> (kPanels, [] (auto& t) { t[0].text = "X"; },
                                                    [] (const Panels& p) { return firstMalformedPanel (p); }), 0 },
        { "a caption in another colour",
          changed<Panels> (kPanels, [] (auto& t) { t[5].strokeOrText = 0xff171c21; },
                           [] (const Panels& p) { return firstMalformedPanel (p); }), 5 },
        { "a caption without its id", changed<Panels> (kPanels, [] (auto& t) { t[53].sourceId = ""; },
                                                       [] (const Panels& p) { return firstMalformedPanel (p); }), 53 },
        { "an oscillator 2 knob moved", changed<Controls> (kControls, [] (auto& t) { t[8].bounds.x += 1; }, columns), 8 },
        { "an oscillator 3 value box resized",
          changed<Controls> (kControls, [] (auto& t) { t[62].bounds.height -= 1; }, columns), 62 },
        { "the sustain knob moved", changed<Controls> (kControls, [] (auto& t) { t[24].bounds.x -= 1; }, envelope), 24 },
        { "glide with three alternatives",
          changed<Controls> (kControls, [] (auto& t) { t[19].parameterCount = 3; }, controlRows), 19 },
        { "an unused entry filled", changed<Controls> (kControls, [] (auto& t) { t[3].parameters[1] = 4; }, controlRows), 3 },
        { "a value box without caption", changed<Controls> (kControls, [] (auto& t) { t[51].label = ""; }, controlRows), 51 },
        { "a macro knob moved", changed<Controls> (kControls, [] (auto& t) { t[33].bounds.y += 1; }, macroKnobs), 2 },
        { "macro captions swapped",
          changed<Panels> (kPanels, [] (auto& t) { std::swap (t[52].sourceId, t[53].sourceId); },
                           [] (const Panels& p) { return firstMisplacedMacroCaption (kControls, p, kMacroCaptionSourceIds); }), 0 },
        { "a white key narrowed", changed<Keys> (kKeys, [] (auto& t) { t[1].bounds.width -= 1; }, whiteKeys), 2 },
        { "the top key widened", changed<Keys> (kKeys, [] (auto& t) { t[28].bounds.width += 1; }, whiteKeys), 28 },
        { "a black key narrowed", changed<Keys> (kKeys, [] (auto& t) { t[29].bounds.width = 10; }, blackKeys), 29 },
        { "a black key moved right", changed<Keys> (kKeys, [] (auto& t) { t[48].bounds.x += 24; }, blackKeys), 48 },
        { "a black key as tall as a white one",
          changed<Keys> (kKeys, [] (auto& t) { t[30].bounds.height = 200; }, keyHeights), 30 },
        { "a key moved up", changed<Keys> (kKeys, [] (auto& t) { t[10].bounds.y = 620; }, keyHeights), 10 },
        { "a white key marked black", changed<Keys> (kKeys, [] (auto& t) { t[5].black = true; }, keyOrder), 5 },
        { "a note twice", changed<Keys> (kKeys, [] (auto& t) { t[39].note = 63; }, keyOrder), 40 },
        { "a glide menu button moved",
          changed<Buttons> (kButtonNodes, [] (auto& t) { t[1].bounds.y += 1; },
                            [] (const Buttons& b) { return firstMisplacedOscillatorNode (b, kSpecialNodes, kControls); }), 1 },
        { "a preview widened",
          changed<Specials> (kSpecialNodes, [] (auto& t) { rowWithRef (t, "DSP-039").bounds.width += 1; },
                             [] (const Specials& s) { return firstMisplacedOscillatorNode (kButtonNodes, s, kControls); }), 2 },
        { "a source id repeated",
          changed<Identities> (kSourceIdentities, [] (auto& t) { t[100].sourceId = t[3].sourceId; },
                               [] (const Identities& i) { return firstDuplicateSourceId (i); }), 100 },
    };
    return cases;
}

TEST (MainPageTables, ChecksPassOnTheTables)
{
    EXPECT_EQ (firstMalformedControl (kControls), kNoRow);
    // The LFO destination is wrapped in a table of one row so that it meets the same rules as the
    // other controls.
    EXPECT_EQ (firstMalformedControl (std::array<ControlSpec, 1> { kLfoDestination }), kNoRow);
    EXPECT_EQ (firstDuplicateSourceId (kSourceIdentities), kNoRow);
    EXPECT_EQ (firstMalformedPanel (kPanels), kNoRow);
    EXPECT_EQ (firstUncaptionedKnob (kControls, kPanels), kNoRow);
    EXPECT_EQ (firstUnrepeatedOscillatorColumn (kControls), kNoRow);
    EXPECT_EQ (firstUnevenEnvelopeKnob (kControls), kNoRow);
    EXPECT_EQ (firstMisplacedOscillatorNode (kButtonNodes, kSpecialNodes, kControls), kNoRow);
    EXPECT_EQ (firstKeyOutOfOrder (kKeys), kNoRow);
    EXPECT_EQ (firstKeyOfWrongHeight (kKeys), kNoRow);
    EXPECT_EQ (firstGapBetweenWhiteKeys (kKeys), kNoRow);
    EXPECT_EQ (firstBlackKeyOffItsEdge (kKeys), kNoRow);
    EXPECT_EQ (firstMisplacedMacroCaption (kControls, kPanels, kMacroCaptionSourceIds), kNoRow);
}

// The counterpart of the test above: a check that returned kNoRow for any input would pass there
// and fail here. Add an entry to faults() along with each new rule.
TEST (MainPageTables, ChecksFindAChangedRow)
{
    for (const auto& fault : faults())
        EXPECT_EQ (fault.check(), fault.expected) << fault.change;
}
} // namespace
} // namespace tarvelo::ui::r73::geometry
