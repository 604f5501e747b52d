/*
 * Checks the constant harmony, arpeggio and phrase tables against literal example rows, lists of
 * expected shapes and range rules, then compares the table sources with fresh script output.
 * Harmony rows pass through shared helpers that test how their chords fill the phrase, whether the
 * voicing code accepts them and whether two rows coincide. Figure and pattern rows are checked
 * step by step inside their own tests. The tests share no mutable state, so they can run in any
 * order. Most checks are non-fatal and print the row index, while ASSERT guards values that are
 * used afterwards as counts or indexes.
 */
#include "phrases/FourBarFigureTables.h"
#include "phrases/FourBarHarmonyTables.h"
#include "phrases/GeneratorTexts.h"
#include "phrases/MinorScale.h"
#include "phrases/V7Harmony.h"
#include "phrases/V7Voicing.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

// The built-in tables of the four-bar generators against the rules the generators and the
// validator rely on, row by row, and the generated ones against their generator.
namespace tarvelo::onenote
{
namespace
{
// Four bars of 3840 ticks each; the chords of a harmony row must add up to exactly this.
constexpr std::int32_t kPhraseTicks = 15360;

std::set<std::int32_t> classesOf (std::int32_t mask)
{
    std::set<std::int32_t> classes;
    for (std::int32_t pc = 0; pc < 12; ++pc)
        if ((mask >> pc & 1) != 0)
            classes.insert (pc);
    return classes;
}

// Works on both harmony templates and progressions, since it needs only count and slots. The
// variable end carries the tick where the next chord has to begin. Template 0 runs 0 + 11520 =
// 11520, then 11520 + 3840 = 15360, and passes.
template <typename Row>
void expectTiling (const Row& row, int index)
{
    std::int32_t end = 0;
    for (int i = 0; i < row.count; ++i)
    {
        const auto& slot = row.slots[static_cast<std::size_t> (i)];
        // Equality rejects a gap and an overlap alike, and forces the first chord to start at tick
        // 0.
        EXPECT_EQ (slot.start, end) << index << " slot " << i;
        EXPECT_GE (slot.length, 1) << index;
        end = slot.start + slot.length;
    }
    EXPECT_EQ (end, kPhraseTicks) << index;
    // Slots past count must hold the default value, because expectPairwiseDistinct compares whole
    // slot arrays and leftover data would make two equal rows look different.
    for (auto i = static_cast<std::size_t> (row.count); i < row.slots.size(); ++i)
        EXPECT_EQ (row.slots[i], HarmonyContext {}) << index;
}

// Voices a timeline of one row's chords, as the generators do.
void expectVoiced (const HarmonyContext* slots, int count, const std::string& what)
{
    // A new scene for each call keeps one row's chords from reaching the next. The copy below has
    // no bounds check of its own, so callers assert the row's count before they get here.
    auto scene = std::make_unique<Scene>();
    scene->contextCount = count;
    std::copy (slots, slots + count, scene->contexts.begin());
    // The random state is fixed, so a row that fails to voice does so on every run.
    std::uint64_t state = 1;
    try
    {
        voiceV7Chords (*scene, state);
    }
    catch (const std::exception& e)
    {
        // Turning the exception into a non-fatal failure lets the remaining rows and colours be
        // tried, with the text in what telling them apart.
        ADD_FAILURE() << what << ": " << e.what();
    }
}

// Binary mode keeps line endings as they are, which a byte comparison needs. A file that cannot be
// opened yields an empty string instead of an error, so the caller has to test for that.
std::string readFile (const std::filesystem::path& path)
{
    std::ifstream file (path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Only the chords count here: two progressions with different identifiers but the same timeline
// are still reported as duplicates. Starting b at a + 1 visits each pair once and never compares a
// row with itself.
template <typename Table>
void expectPairwiseDistinct (const Table& rows, const char* name)
{
    for (std::size_t a = 0; a < rows.size(); ++a)
        for (std::size_t b = a + 1; b < rows.size(); ++b)
            EXPECT_FALSE (rows[a].count == rows[b].count && rows[a].slots == rows[b].slots) << name << " " << a << " " << b;
}
} // namespace

TEST (OneNoteFourBarTables, TheRowsGivenAsExamplesAreKept)
{
    // The values in each HarmonyContext are start, length, degree, pitch classes and root, in that
    // order. A root of -1 means the chord is placed by its degree alone.
    const auto& t0 = kHarmonyTemplates[0];
    EXPECT_EQ (t0.count, 2);
    EXPECT_EQ (t0.slots[0], (HarmonyContext { 0, 11520, 0, pitchClassSet (0, 2, 3, 7), -1 }));
    EXPECT_EQ (t0.slots[1], (HarmonyContext { 11520, 3840, 0, pitchClassSet (0, 2), -1 }));
    const auto& t6 = kHarmonyTemplates[6];
    EXPECT_EQ (t6.count, 2);
    EXPECT_EQ (t6.slots[0], (HarmonyContext { 0, 7680, 0, pitchClassSet (0, 3, 7), -1 }));
    EXPECT_EQ (t6.slots[1], (HarmonyContext { 7680, 7680, 6, pitchClassSet (2, 5, 10), -1 }));

    const auto& p0 = kProgressions[0];
    EXPECT_EQ (p0.identifier, 6);
    ASSERT_EQ (p0.count, 5);
    // Three chords of 3840 ticks and two of 1920 fill the phrase: 11520 + 3840 = 15360. All have
    // root 0, so only the pitch classes above it change.
    const HarmonyContext progression[] { { 0, 3840, 0, pitchClassSet (0, 3, 7), 0 }, { 3840, 3840, 0, pitchClassSet (0, 2, 7), 0 },
                                         { 7680, 3840, 0, pitchClassSet (0, 5, 7), 0 }, { 11520, 1920, 0, pitchClassSet (0, 5, 8), 0 },
                                         { 13440, 1920, 0, pitchClassSet (0, 3, 7), 0 } };
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ (p0.slots[static_cast<std::size_t> (i)], progression[i]) << i;

    // Each step holds start, length, degree and velocity. Eight steps of 160 ticks follow one
    // another without a gap and end at 1280, the figure length expected for figure 0 in the shape
    // test below.
    const ArpStep figure[] { { 0, 160, 2, 80 },   { 160, 160, 1, 80 }, { 320, 160, 0, 80 }, { 480, 160, 4, 80 },
                             { 640, 160, 2, 80 }, { 800, 160, 1, 80 }, { 960, 160, 9, 80 }, { 1120, 160, 8, 80 } };
    for (int i = 0; i < 8; ++i)
    {
        const auto& step = kArpFigures[0].steps[static_cast<std::size_t> (i)];
        EXPECT_EQ (std::tie (step.start, step.length, step.degree, step.velocity),
                   std::tie (figure[i].start, figure[i].length, figure[i].degree, figure[i].velocity)) << i;
    }

    // Six steps 320 ticks apart, repeated from the middle of the phrase at 7680. Of the pitches
    // only the first differs between the halves, 3 against 8. The length of 334 is 14 ticks longer
    // than the spacing, so neighbouring notes overlap slightly.
    const std::int32_t phraseStarts[] { 0, 320, 640, 960, 1280, 1600, 7680, 8000, 8320, 8640, 8960, 9280 };
    const std::int32_t phrasePitches[] { 3, 2, 0, 7, 2, 3, 8, 2, 0, 7, 2, 3 };
    for (int i = 0; i < 12; ++i)
    {
        const auto& step = kPhrasePatterns[2].steps[static_cast<std::size_t> (i)];
        EXPECT_EQ (std::tie (step.start, step.length, step.pitch, step.velocity),
                   std::make_tuple (phraseStarts[i], 334, phrasePitches[i], 50)) << i;
    }
}

TEST (OneNoteFourBarTables, HarmonyTemplatesKeepTheVersionNineRules)
{
    // Gathers the degrees met in all rows, so the end of the test can prove that each permitted
    // degree is really used.
    std::set<std::int32_t> degrees;
    for (int t = 0; t < kHarmonyTemplateCount; ++t)
    {
        const auto& row = kHarmonyTemplates[static_cast<std::size_t> (t)];
        // Fatal on purpose: count bounds the slot loops below and the copy into the scene, so a
        // wrong value must stop the test first.
        ASSERT_GE (row.count, 1);
        ASSERT_LE (row.count, kHarmonyTemplateSlots);
        expectTiling (row, t);
        for (int i = 0; i < row.count; ++i)
        {
            const auto& slot = row.slots[static_cast<std::size_t> (i)];
            degrees.insert (slot.degree);
            EXPECT_TRUE (slot.degree == 0 || slot.degree == 4 || slot.degree == 6) << t;
            EXPECT_EQ (slot.root, -1) << t;
            const auto count = pitchClassCount (slot.pitchClasses);
            EXPECT_TRUE (count >= 2 && count <= 4) << t << " slot " << i;
            // Masking with the complement leaves just the classes outside natural minor, so any
            // remaining bit is a foreign note.
            EXPECT_EQ (slot.pitchClasses & ~kNaturalMinorSet, 0) << t << " slot " << i;
            // The shift binds tighter than the &, so this tests a single bit. For template 6,
            // degree 6 is class 10 in the scale, and its set 2, 5, 10 contains it.
            EXPECT_NE (slot.pitchClasses & 1 << kNaturalMinorScale[static_cast<std::size_t> (slot.degree)], 0) << t;

            // Every colour keeps 2 to 5 natural minor classes and the degree's own class, so
            // the degree-form bass is a chord tone.
            for (std::int32_t colour = 0; colour <= 4; ++colour)
            {
                const auto coloured = colourChord (slot.pitchClasses, slot.degree, colour);
                // The upper limit is one higher than for the plain chord, which leaves room for a
                // colour to add a class to a chord of four.
                EXPECT_TRUE (pitchClassCount (coloured) >= 2 && pitchClassCount (coloured) <= 5) << t << " " << colour;
                EXPECT_EQ (coloured & ~kNaturalMinorSet, 0) << t << " " << colour;
                EXPECT_NE (coloured & 1 << kNaturalMinorScale[static_cast<std::size_t> (slot.degree)], 0);
            }
        }

        // Voicing is tried on the whole row for each colour, as the chords are handed to
        // voiceV7Chords as one timeline and not singly.
        for (std::int32_t colour = 0; colour <= 4; ++colour)
        {
            // A copy, because the table is constant. Unused slots are coloured too, but only the
            // first row.count slots reach the scene.
            auto slots = row.slots;
            for (auto& slot : slots)
                slot.pitchClasses = colourChord (slot.pitchClasses, slot.degree, colour);
            expectVoiced (slots.data(), row.count, "template " + std::to_string (t) + " colour " + std::to_string (colour));
        }
    }
    // Set equality works both ways: no other degree occurs, and none of the three is missing.
    EXPECT_EQ (degrees, (std::set<std::int32_t> { 0, 4, 6 }));
    expectPairwiseDistinct (kHarmonyTemplates, "templates");
}

TEST (OneNoteFourBarTables, ProgressionsKeepTheVersionTenRules)
{
    // Roots counted as meeting the voicing condition; a progression qualifies as soon as one of
    // its chords has such a root.
    const std::set<std::int32_t> voicingRoots { 0, 3, 5, 7, 8, 10 };
    std::set<std::int32_t> identifiers;
    int anthemic = 0, emotional = 0, withVoicingRoot = 0;
    for (int p = 0; p < kProgressionCount; ++p)
    {
        const auto& row = kProgressions[static_cast<std::size_t> (p)];
        EXPECT_TRUE (row.identifier >= 6 && row.identifier <= 30) << p;
        identifiers.insert (row.identifier);
        // The comparison yields 0 or 1, so adding it counts the matching rows.
        anthemic += progressionCategory (row.identifier) == 1;
        emotional += row.identifier == 28;
        ASSERT_GE (row.count, 1);
        ASSERT_LE (row.count, kProgressionSlots);
        expectTiling (row, p);
        bool meetsVoicing = false;
        for (int i = 0; i < row.count; ++i)
        {
            const auto& slot = row.slots[static_cast<std::size_t> (i)];
            EXPECT_TRUE (slot.degree >= 0 && slot.degree <= 6) << p;
            // Fatal because the root is the shift count on the next line, and a negative or too
            // large shift is undefined behaviour.
            ASSERT_TRUE (slot.root >= 0 && slot.root <= 11) << p;
            EXPECT_NE (slot.pitchClasses & 1 << slot.root, 0) << p << " slot " << i;
            EXPECT_TRUE (pitchClassCount (slot.pitchClasses) >= 1 && pitchClassCount (slot.pitchClasses) <= 5) << p;
            // Pitch classes occupy bits 0 to 11; a higher bit would stand for no note of the
            // octave.
            EXPECT_EQ (slot.pitchClasses & ~0xFFF, 0) << p;
            meetsVoicing = meetsVoicing || voicingRoots.count (slot.root) > 0;
        }
        withVoicingRoot += meetsVoicing;
        expectVoiced (row.slots.data(), row.count, "progression " + std::to_string (p));
    }
    // The range check above allows only 25 values, so 25 distinct ones must cover them all.
    // Several rows may share an identifier.
    EXPECT_EQ (identifiers.size(), 25u); // every identifier 6..30
    EXPECT_GE (anthemic, 4);
    EXPECT_EQ (emotional, 1);
    // The multiplication has to come first: 3 / 4 in integers is 0 and would make the check pass
    // for any count.
    EXPECT_GE (withVoicingRoot, kProgressionCount * 3 / 4);
    expectPairwiseDistinct (kProgressions, "progressions");
}

TEST (OneNoteFourBarTables, ExplicitVoicingsHoldTheirRootAndSpellTheirSet)
{
    for (const auto& voicing : kExplicitVoicings)
    {
        EXPECT_EQ (voicing.count, 4);
        EXPECT_NE (voicing.pitchClasses & 1 << voicing.root, 0);
        // Rebuilds the class set from the four pitches. Comparing it for equality catches a class
        // that no pitch plays as well as a pitch outside the set.
        std::int32_t spelled = 0;
        for (int i = 0; i < voicing.count; ++i)
            spelled |= 1 << pitchClassOf (voicing.pitches[static_cast<std::size_t> (i)]);
        EXPECT_EQ (spelled, voicing.pitchClasses);
        // The first pitch is the root number itself, so the same class an octave higher, root +
        // 12, would fail.
        EXPECT_EQ (voicing.pitches[0], voicing.root);
    }
}

TEST (OneNoteFourBarTables, ArpFiguresKeepTheirShapesAndTheFigureRules)
{
    // Figures per family; they add up to 28, as many as the shapes listed below.
    const int familyCounts[kArpFamilyCount] { 4, 2, 2, 4, 6, 4, 2, 1, 2, 1 };
    // 153 has bits 0, 3, 4 and 7 set, 17 has bits 0 and 4, and 255 has all eight, matching the
    // eight half bars in four bars.
    const std::uint32_t masks[kArpFamilyCount] { 153, 17, 255, 255, 17, 255, 255, 255, 255, 255 };
    struct Shape
    {
        std::int32_t family, stepCount, stepUnit, figureLength;
    };
    // Listed in table order, so inserting or moving a figure means editing this list and perhaps
    // familyCounts. The figure length can exceed stepCount times stepUnit: the second row places 4
    // steps on a 160 grid, 640 ticks' worth, in a figure of 2560.
    const Shape shapes[kArpFigureCount] {
        { 0, 8, 160, 1280 }, { 0, 4, 160, 2560 }, { 0, 8, 160, 1280 }, { 0, 4, 160, 640 },  { 1, 7, 80, 3840 },
        { 1, 7, 80, 3840 },  { 2, 8, 480, 3840 }, { 2, 8, 480, 3840 }, { 3, 8, 320, 2560 }, { 3, 4, 320, 1280 },
        { 3, 8, 320, 2560 }, { 3, 4, 320, 1280 }, { 4, 8, 80, 640 },   { 4, 8, 80, 640 },   { 4, 8, 80, 2560 },
        { 4, 8, 80, 640 },   { 4, 8, 80, 640 },   { 4, 8, 80, 2560 },  { 5, 8, 320, 2560 }, { 5, 4, 320, 1280 },
        { 5, 8, 320, 2560 }, { 5, 4, 320, 1280 }, { 6, 8, 120, 960 },  { 6, 8, 120, 960 },  { 7, 8, 480, 3840 },
        { 8, 8, 240, 1920 }, { 8, 8, 240, 1920 }, { 9, 8, 480, 3840 },
    };
    int counted[kArpFamilyCount] {};
    for (int r = 0; r < kArpFigureCount; ++r)
    {
        const auto& row = kArpFigures[static_cast<std::size_t> (r)];
        EXPECT_EQ (std::tie (row.family, row.stepCount, row.stepUnit, row.figureLength),
                   std::tie (shapes[r].family, shapes[r].stepCount, shapes[r].stepUnit, shapes[r].figureLength)) << r;
        // Has to hold before the family is used as an index into counted.
        ASSERT_TRUE (row.family >= 0 && row.family < kArpFamilyCount) << r;
        ++counted[row.family];
        ASSERT_TRUE (row.stepCount >= 4 && row.stepCount <= 8) << r;
        EXPECT_EQ (row.steps[0].start, 0) << r;
        for (int s = 0; s < kArpFigureSteps; ++s)
        {
            const auto& step = row.steps[static_cast<std::size_t> (s)];
            // Entries past stepCount must be all zero, since the duplicate check and the family
            // degrees below compare the full step array.
            if (s >= row.stepCount)
            {
                EXPECT_EQ (std::tie (step.start, step.length, step.degree, step.velocity), std::make_tuple (0, 0, 0, 0)) << r;
                continue;
            }
            EXPECT_EQ (step.start % row.stepUnit, 0) << r << " step " << s;
            // Only the start has to lie inside the figure; a step's length may carry it past the
            // end.
            EXPECT_LT (step.start, row.figureLength) << r;
            // Starts rise strictly, so two steps never begin together. The s == 0 test comes first
            // to keep the index from going below zero.
            EXPECT_TRUE (s == 0 || step.start > row.steps[static_cast<std::size_t> (s - 1)].start) << r << " step " << s;
            EXPECT_GE (step.length, 1) << r;
            EXPECT_TRUE (step.velocity >= 1 && step.velocity <= 127) << r;
        }
    }
    for (int f = 0; f < kArpFamilyCount; ++f)
    {
        EXPECT_EQ (counted[f], familyCounts[f]) << f;
        const auto& family = kArpFamilies[static_cast<std::size_t> (f)];
        EXPECT_EQ (family.halfBarMask, masks[f]) << f;
        // A family's step count and degrees must equal those of its first figure in table order,
        // so reordering figures within a family can break this even when their contents stay the
        // same.
        const auto& first = *std::find_if (kArpFigures.begin(), kArpFigures.end(), [f] (const ArpFigure& row) { return row.family == f; });
        EXPECT_EQ (family.stepCount, first.stepCount) << f;
        for (int s = 0; s < kArpFigureSteps; ++s)
            EXPECT_EQ (family.degrees[static_cast<std::size_t> (s)], first.steps[static_cast<std::size_t> (s)].degree) << f;

    }

    // No two figures play the same steps, in one family or across families.
    for (int a = 0; a < kArpFigureCount; ++a)
        for (int b = a + 1; b < kArpFigureCount; ++b)
        {
            // Compares the steps alone. Two figures that differ just in step unit or figure length
            // would still count as the same.
            bool same = true;
            for (int s = 0; s < kArpFigureSteps; ++s)
            {
                const auto& u = kArpFigures[static_cast<std::size_t> (a)].steps[static_cast<std::size_t> (s)];
                const auto& v = kArpFigures[static_cast<std::size_t> (b)].steps[static_cast<std::size_t> (s)];
                same = same && std::tie (u.start, u.length, u.degree, u.velocity) == std::tie (v.start, v.length, v.degree, v.velocity);
            }
            EXPECT_FALSE (same) << a << " " << b;
        }

    // The last bucket collects every grid other than 160, 240 and 320; those values are counted
    // one by one with std::count below. The six expected counts add up to 39.
    int gates[4] {};
    for (const auto grid : kArpGateTable)
        gates[grid == 160 ? 0 : grid == 240 ? 1 : grid == 320 ? 2 : 3] += 1;
    EXPECT_EQ (gates[0], 3);
    EXPECT_EQ (gates[1], 12);
    EXPECT_EQ (gates[2], 6);
    EXPECT_EQ (std::count (kArpGateTable.begin(), kArpGateTable.end(), 480), 12);
    EXPECT_EQ (std::count (kArpGateTable.begin(), kArpGateTable.end(), 640), 2);
    EXPECT_EQ (std::count (kArpGateTable.begin(), kArpGateTable.end(), 960), 4);
}

TEST (OneNoteFourBarTables, PhrasePatternsKeepTheirShapesAndStayInRange)
{
    struct Shape
    {
        std::int32_t family, stepCount, loopLength, stepUnit;
    };
    // Each loop length divides the phrase evenly: 15360 plays once, 7680 twice and 3840 four
    // times.
    const Shape shapes[kPhrasePatternCount] { { 0, 32, 15360, 120 }, { 0, 32, 15360, 120 }, { 1, 12, 15360, 320 },
                                              { 2, 32, 15360, 160 }, { 3, 24, 7680, 160 },  { 3, 24, 7680, 160 },
                                              { 4, 18, 7680, 160 },  { 5, 24, 3840, 160 },  { 5, 24, 3840, 160 } };
    for (int r = 0; r < kPhrasePatternCount; ++r)
    {
        const auto& row = kPhrasePatterns[static_cast<std::size_t> (r)];
        EXPECT_EQ (std::tie (row.family, row.stepCount, row.loopLength, row.stepUnit),
                   std::tie (shapes[r].family, shapes[r].stepCount, shapes[r].loopLength, shapes[r].stepUnit)) << r;
        for (int s = 0; s < row.stepCount; ++s)
        {
            const auto& step = row.steps[static_cast<std::size_t> (s)];
            // Starts are relative to the loop, so one equal to loopLength would already belong to
            // the next pass.
            EXPECT_TRUE (step.start >= 0 && step.start < row.loopLength) << r;
            EXPECT_TRUE (s == 0 || step.start > row.steps[static_cast<std::size_t> (s - 1)].start) << r << " step " << s;
            EXPECT_GE (step.length, 1) << r;
            EXPECT_TRUE (step.pitch >= 0 && step.pitch <= 39) << r;
            EXPECT_TRUE (step.velocity >= 1 && step.velocity <= 127) << r;
        }
        for (int b = r + 1; b < kPhrasePatternCount; ++b)
        {
            bool same = true;
            // Runs over the full array, including entries past stepCount, so any difference there
            // also makes two patterns distinct.
            for (int s = 0; s < kPhrasePatternSteps; ++s)
            {
                const auto& u = row.steps[static_cast<std::size_t> (s)];
                const auto& v = kPhrasePatterns[static_cast<std::size_t> (b)].steps[static_cast<std::size_t> (s)];
                same = same && std::tie (u.start, u.length, u.pitch, u.velocity) == std::tie (v.start, v.length, v.pitch, v.velocity);
            }
            EXPECT_FALSE (same) << r << " " << b;
        }
    }
}

// The committed tables are what the generator writes, byte for byte.
TEST (OneNoteFourBarTables, TheGeneratorRewritesTheCommittedTables)
{
    // Goes up two levels from the fixtures directory to reach tools and phrases. The macro must
    // not end in a slash, because parent_path would then spend one of the two steps on removing
    // it.
    const std::filesystem::path root = std::filesystem::path (QUORVANE_TEST_FIXTURES).parent_path().parent_path();
    // The process id keeps test processes running at the same time from writing into each other's
    // directory.
    const auto out = std::filesystem::temp_directory_path() / ("quorvane-four-bar-tables-" + std::to_string (::getpid()));
    std::filesystem::create_directories (out);
    // Both paths are quoted so that spaces survive the shell. The command needs python3 on the
    // search path.
    const auto command = "python3 \"" + (root / "tools" / "generate_four_bar_tables.py").string() + "\" \"" + out.string() + "\"";
    ASSERT_EQ (std::system (command.c_str()), 0) << command;
    for (const char* name : { "FourBarHarmonyTables.cpp", "FourBarFigureTables.cpp" })
    {
        const auto written = readFile (out / name);
        // Two unreadable files would both come back empty and compare equal, so the output must be
        // shown to exist first.
        EXPECT_FALSE (written.empty()) << name;
        // Editing a table by hand without changing the script fails here; change the script and
        // commit its output.
        EXPECT_EQ (written, readFile (root / "phrases" / name)) << name;
    }
    std::filesystem::remove_all (out);
}
} // namespace tarvelo::onenote
