/*
 * Checks which texts validateScene lists for a scene. The usual path takes a generated scene that
 * passes, changes one aspect of it and compares the returned list. Where a change also upsets
 * unrelated rules, a test looks at just one text, its count or its place at the end of the list;
 * elsewhere the whole list must match, order included. Rules common to several versions are driven
 * by a table, while those of single versions have their own tests further down.
 */
#include "phrases/SceneValidation.h"

#include "phrases/FourBarHarmonyTables.h"
#include "phrases/MinorScale.h"
#include "phrases/SourcePhraseTables.h"
#include "support/GeneratedScenes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <ostream>
#include <cctype>
#include <string>
#include <vector>

namespace tarvelo::onenote
{
namespace
{
using tarvelo::test::firstGeneratedScene;
using Texts = std::vector<std::string>;

// Matches whole strings, so a text that merely contains the wanted one is not counted.
int countOf (const Texts& list, const std::string& text)
{
    return static_cast<int> (std::count (list.begin(), list.end(), text));
}

bool holds (const Texts& list, const std::string& text)
{
    return countOf (list, text) > 0;
}

// Part k's notes replaced by the given (start, length, pitch) notes, numbered in order.
struct PlainNote
{
    std::int32_t start;
    std::int32_t length;
    std::int32_t pitch;
};

// Uses the plain appendNote, which drops or cuts notes that do not fit the timeline, so callers
// pass notes that fit. Sorting afterwards gives the order and ids of a regular part, whatever
// order the list has.
void setNotes (Scene& scene, int k, const std::vector<PlainNote>& notes)
{
    auto& part = scene.parts[static_cast<std::size_t> (k)];
    part.clearNotes();
    for (const auto& n : notes)
        part.appendNote (n.start, n.length, n.pitch, 0.5f, false);
    part.sortNotes();
}

// A change of one field of a valid generated scene of a version, and what the list must then be.
struct BrokenCase
{
    // Also becomes the test name once caseName has removed everything but letters and digits, so
    // names must still differ after that.
    const char* name;
    std::int32_t version;
    std::int32_t category;
    std::function<void (Scene&)> change;
    // Receives the full list, so a case can demand an exact match or look at single texts when its
    // change upsets other rules as well.
    std::function<void (const Texts&)> expect;
};

void expectExactly (const Texts& list, const Texts& expected) { EXPECT_EQ (list, expected); }

// Swing is tested close to its upper limit, 0.61 passing and 0.611 not, and with NaN, for which
// every ordered comparison is false. Overlapping repeats are counted by pairs: the notes [0, 960),
// [480, 1440) and [600, 1560) on one pitch give three pairs and so three texts.
const std::vector<BrokenCase> kBrokenCases {
    { "format and category", 9, -1, [] (Scene& s) { s.formatVersion = 2; s.category = 7; },
      [] (const Texts& l) { expectExactly (l, { "Invalid category", "Invalid scene header" }); } },
    { "two half-phrase contexts", 9, -1,
      [] (Scene& s) {
          // Two halves of 7680 ticks cover the four bars, 15360 ticks, without a gap.
          s.contextCount = 2;
          s.contexts[0] = { 0, 7680, 0, pitchClassSet (0, 3, 7), -1 };
          s.contexts[1] = { 7680, 7680, 0, pitchClassSet (0, 3, 7), -1 };
      },
      [] (const Texts& l) {
          // The notes were written for other chords and may break further rules, so only the two
          // timeline texts are ruled out.
          EXPECT_FALSE (holds (l, "Invalid harmonic timeline"));
          EXPECT_FALSE (holds (l, "Phrase length mismatch"));
      } },
    { "gap in the timeline", 9, -1,
      [] (Scene& s) {
          s.contextCount = 2;
          s.contexts[0] = { 0, 7680, 0, pitchClassSet (0, 3, 7), -1 };
          // Starts one tick after the first context ends at 7680.
          s.contexts[1] = { 7681, 7680, 0, pitchClassSet (0, 3, 7), -1 };
      },
      [] (const Texts& l) {
          ASSERT_FALSE (l.empty());
          // The timeline text must come last and once, so nothing is listed after the broken
          // timeline.
          EXPECT_EQ (l.back(), "Invalid harmonic timeline");
          EXPECT_EQ (countOf (l, "Invalid harmonic timeline"), 1);
      } },
    { "swing 0.61", 9, -1, [] (Scene& s) { s.swing = 0.61f; }, [] (const Texts& l) { expectExactly (l, {}); } },
    { "swing 0.611", 9, -1, [] (Scene& s) { s.swing = 0.611f; },
      [] (const Texts& l) { expectExactly (l, { "Invalid swing" }); } },
    { "swing NaN", 11, -1, [] (Scene& s) { s.swing = std::numeric_limits<float>::quiet_NaN(); },
      [] (const Texts& l) { expectExactly (l, { "Invalid swing" }); } },
    { "pattern on two layers, above its range", 9, -1,
      [] (Scene& s) {
          auto& part = s.parts[2];
          part.layerMask = 3;
          // Raises the last note by octaves until it leaves the part's range, which keeps its
          // pitch class and so its fit to the chord. The expected list names the layers alone, so
          // leaving the range is not reported here.
          auto& note = part.notes[static_cast<std::size_t> (part.noteCount - 1)];
          while (note.pitch <= part.rangeHigh)
              note.pitch += 12;
          // Above 60 the note itself would be invalid and add a second text.
          ASSERT_LE (note.pitch, 60);
      },
      [] (const Texts& l) { expectExactly (l, { "Missing independent layer" }); } },
    { "two overlapping repeats", 9, -1, [] (Scene& s) { setNotes (s, 1, { { 0, 960, 5 }, { 480, 960, 5 } }); },
      [] (const Texts& l) { EXPECT_EQ (countOf (l, "Overlapping repeated note"), 1); } },
    { "three overlapping repeats", 9, -1,
      [] (Scene& s) { setNotes (s, 1, { { 0, 960, 5 }, { 480, 960, 5 }, { 600, 960, 5 } }); },
      [] (const Texts& l) { EXPECT_EQ (countOf (l, "Overlapping repeated note"), 3); } },
    { "pitches -60 and 60", 9, -1,
      [] (Scene& s) {
          // The lowest and highest pitch lie 120 semitones apart and a root still fits; with 70 in
          // the next case the distance is 130 and none does.
          s.parts[1].notes[0].pitch = -60;
          s.parts[2].notes[0].pitch = 60;
      },
      [] (const Texts& l) { EXPECT_FALSE (holds (l, "No valid root")); } },
    { "pitches -60 and 70", 9, -1,
      [] (Scene& s) {
          s.parts[1].notes[0].pitch = -60;
          s.parts[2].notes[0].pitch = 70;
      },
      [] (const Texts& l) {
          EXPECT_TRUE (holds (l, "Invalid note"));
          ASSERT_FALSE (l.empty());
          EXPECT_EQ (l.back(), "No valid root");
      } },
};

// Failure messages then show the case name; the struct itself holds functions, which have no
// readable form.
void PrintTo (const BrokenCase& c, std::ostream* out) { *out << c.name; }

class BrokenScene : public testing::TestWithParam<BrokenCase>
{
};

TEST_P (BrokenScene, GivesItsTexts)
{
    const auto& c = GetParam();
    // Each case generates its own scene, because the change is made in place.
    auto scene = firstGeneratedScene (c.version, c.category);
    c.change (*scene);
    c.expect (validateScene (*scene));
}

std::string caseName (const testing::TestParamInfo<BrokenCase>& info)
{
    std::string name;
    // The cast matters because isalnum is undefined for negative char values. For example, "swing
    // 0.61" gives swing061 and "swing 0.611" gives swing0611.
    for (const char* p = info.param.name; *p != 0; ++p)
        if (std::isalnum (static_cast<unsigned char> (*p)))
            name += *p;
    return name;
}

INSTANTIATE_TEST_SUITE_P (Common, BrokenScene, testing::ValuesIn (kBrokenCases), caseName);

// An untouched scene of every version and category passes every rule, so an over-strict rule
// fails here as surely as a lenient one fails the broken cases.
TEST (SceneValidation, UntouchedGeneratedScenesPass)
{
    const std::vector<std::pair<std::int32_t, std::vector<std::int32_t>>> versions {
        { 9, { -1, 0 } }, { 10, { -1 } }, { 11, { -1, 0 } }, { 12, { 2, 3, 4, 5 } },
        { 13, { 0, 1, 2, 3, 4, 5 } }, { 15, { 1, 2, 3, 4, 5 } },
    };
    // Looks for a scene from seed 1 and again from seed 500, so each pair is not judged by a
    // single stretch of seeds.
    for (const auto& [version, categories] : versions)
        for (const auto category : categories)
            for (std::uint64_t first : { 1u, 500u })
                EXPECT_EQ (validateScene (*firstGeneratedScene (version, category, [] (const Scene&) { return true; }, first)),
                           Texts {})
                    << "version " << version << " category " << category;
}

TEST (SceneValidation, VersionTenCategoryFollowsItsProgression)
{
    // harmonySource is an index into kProgressions, not the identifier, so the wanted progression
    // is found through the table.
    auto scene = firstGeneratedScene (10, -1, [] (const Scene& s) {
        return kProgressions[static_cast<std::size_t> (s.harmonySource)].identifier == 28;
    });
    const Texts refused { "Historical seed does not belong to this category; use an archive address" };
    // The same scene is judged four times with only its category changed. This progression passes
    // as category 2 or with none requested, and is refused as 0 or 1.
    for (const auto& [category, expected] : std::vector<std::pair<std::int32_t, Texts>> {
             { 2, {} }, { -1, {} }, { 0, refused }, { 1, refused } })
    {
        scene->category = category;
        EXPECT_EQ (validateScene (*scene), expected) << "category " << category;
    }
}

// Versions 9 and 10.
TEST (SceneValidation, VersionNineMetadataStops)
{
    auto scene = firstGeneratedScene (9, -1);
    scene->patternGrid = 300;
    EXPECT_EQ (validateScene (*scene), Texts { "Invalid V9 pattern metadata" });
}

// One context over the whole phrase: pattern notes at its start and one bar and a step later.
TEST (SceneValidation, VersionNinePatternGridIsBlockLocal)
{
    // A bar of 3840 ticks is 16 steps of 240, so the offset alone decides: 3840 + 240 lies on the
    // grid and 3840 + 100 does not.
    for (const auto& [offset, expected] : std::vector<std::pair<std::int32_t, int>> { { 240, 0 }, { 100, 1 } })
    {
        auto scene = firstGeneratedScene (9, -1);
        scene->patternGrid = 240;
        scene->contextCount = 1;
        // A single context makes tick 0 the block start for both notes.
        scene->contexts[0] = { 0, 4 * kTicksPerBar, 0, pitchClassSet (0, 3, 7), -1 };
        setNotes (*scene, 2, { { 0, 120, 12 }, { kTicksPerBar + offset, 120, 15 } });
        EXPECT_EQ (countOf (validateScene (*scene), "Pattern off block-local rate"), expected) << offset;
    }
}

// Two contexts of one chord; the second opens with the given chord notes while a fifth ties over.
TEST (SceneValidation, VersionNineTiedChordNoteDoesNotVoiceTheNextContext)
{
    // Class 7 sounds through the second context in both cases, but in the first it is only held
    // over from tick 0. The rule wants it struck again at 7680, so the first list gives one text
    // and the second none.
    for (const auto& [second, expected] : std::vector<std::pair<std::vector<PlainNote>, int>> {
             { { { 7680, 7680, 0 }, { 7680, 7680, 3 } }, 1 },
             { { { 7680, 7680, 0 }, { 7680, 7680, 3 }, { 7680, 7680, 7 } }, 0 } })
    {
        auto scene = firstGeneratedScene (9, -1);
        scene->contextCount = 2;
        scene->contexts[0] = { 0, 7680, 0, pitchClassSet (0, 3, 7), -1 };
        scene->contexts[1] = { 7680, 7680, 0, pitchClassSet (0, 3, 7), -1 };
        std::vector<PlainNote> chords { { 0, 7680, 0 }, { 0, 7680, 3 }, { 0, 15360, 7 } };
        chords.insert (chords.end(), second.begin(), second.end());
        setNotes (*scene, 0, chords);
        EXPECT_EQ (countOf (validateScene (*scene), "Voicing omits chord color"), expected);
    }
}

TEST (SceneValidation, VersionNineBassRetriggersOnDegreeChanges)
{
    // When retrigger is true the held bass must give both texts checked below.
    struct Case
    {
        std::int32_t secondDegree;
        std::vector<PlainNote> bass;
        bool retrigger;
    };
    // In the first case the chord set changes but the degree stays 0, so the bass may hold: the
    // rule follows the degree. With degree 4 a held -24 is refused, while a new note at 7680 on
    // -17, pitch class 7, is accepted.
    const std::vector<Case> cases {
        { 0, { { 0, 15360, -24 } }, false },
        { 4, { { 0, 15360, -24 } }, true },
        { 4, { { 0, 7680, -24 }, { 7680, 7680, -17 } }, false },
    };
    for (const auto& c : cases)
    {
        auto scene = firstGeneratedScene (9, -1);
        scene->contextCount = 2;
        scene->contexts[0] = { 0, 7680, 0, pitchClassSet (0, 3, 7), -1 };
        scene->contexts[1] = { 7680, 7680, c.secondDegree, pitchClassSet (7, 10, 2), -1 };
        setNotes (*scene, 1, c.bass);
        const auto list = validateScene (*scene);
        EXPECT_EQ (holds (list, "Unexpected bass retrigger"), c.retrigger) << c.secondDegree;
        EXPECT_EQ (holds (list, "Bass pedal/root coverage mismatch"), c.retrigger) << c.secondDegree;
    }
}

TEST (SceneValidation, VersionTenColourPlacementStops)
{
    auto scene = firstGeneratedScene (10, -1);
    scene->harmonyVariant = 3;
    // Contexts are numbered from 0, so this index is one past the last used one.
    scene->colourContext = scene->contextCount;
    EXPECT_EQ (validateScene (*scene), Texts { "V10 invalid chord-colour placement" });
}

// A lone pattern note in the first context on a scale tone its chord lacks.
TEST (SceneValidation, VersionTenPassingToneLength)
{
    for (const auto& [length, expected] : std::vector<std::pair<std::int32_t, int>> { { 480, 0 }, { 481, 1 } })
    {
        // The first context must be longer than 481 ticks; otherwise the longer note would reach
        // into the next chord and the length would not be the only difference.
        auto scene = firstGeneratedScene (10, -1, [] (const Scene& s) { return s.contexts[0].length > 481; });
        const auto chord = scene->contexts[0].pitchClasses;
        std::int32_t passing = 0;
        // Finds the lowest scale tone missing from the chord, which must lack at least one for the
        // loop to end. For a chord of 0, 3 and 7 it is 2, giving pitch 26.
        while (! (((kNaturalMinorSet & ~chord) >> passing) & 1))
            ++passing;
        setNotes (*scene, 2, { { 0, length, 24 + passing } });
        EXPECT_EQ (countOf (validateScene (*scene), "V10 uncontrolled passing tone"), expected) << length;
    }
}

TEST (SceneValidation, VersionTenArpDensity)
{
    for (const auto& [count, expected] : std::vector<std::pair<int, bool>> { { 128, false }, { 129, true } })
    {
        auto scene = firstGeneratedScene (10, -1);
        std::vector<PlainNote> notes;
        for (int i = 0; i < count; ++i)
            notes.push_back ({ i * 60, 60, 24 });
        setNotes (*scene, 2, notes);
        EXPECT_EQ (holds (validateScene (*scene), "V10 unbounded arp density"), expected) << count;
    }
}

// Versions 11 to 15.
TEST (SceneValidation, VersionElevenPatternRowAsHarmonyStops)
{
    for (const auto source : { 20, 35, 50 })
    {
        auto scene = firstGeneratedScene (11, -1);
        scene->harmonySource = source;
        // The list holds nothing else, so no later rule adds a text once the source row is
        // refused.
        EXPECT_EQ (validateScene (*scene), Texts { "Invalid V11 provenance" }) << source;
    }
}

TEST (SceneValidation, VersionElevenChordPartOneNoteShort)
{
    auto scene = firstGeneratedScene (11, -1, [] (const Scene& s) { return s.harmonySourceBars == 4; });
    // A four-bar source is played twice, so the part holds double the row's notes. Checking this
    // first makes sure that the count is exact before one is taken away.
    ASSERT_EQ (scene->parts[0].noteCount, 2 * kSourcePhrasesV11[static_cast<std::size_t> (scene->harmonySource)].noteCount);
    // The note stays in the array, but everything from noteCount on is unused.
    --scene->parts[0].noteCount;
    const auto list = validateScene (*scene);
    ASSERT_FALSE (list.empty());
    EXPECT_EQ (list.back(), "V11 chord performance truncated");
}

// Moves the notes together with the part's range, so the range rule does not answer in place of
// the transposition rule. The upper limit is capped at 60, the highest valid pitch.
void moveChords (Scene& scene, std::int32_t shift)
{
    auto& part = scene.parts[0];
    part.rangeLow += shift;
    part.rangeHigh = std::min (60, part.rangeHigh + shift);
    for (int i = 0; i < part.noteCount; ++i)
        part.notes[static_cast<std::size_t> (i)].pitch += shift;
}

TEST (SceneValidation, VersionElevenChordPartMovesByOctaves)
{
    auto scene = firstGeneratedScene (11, -1);
    moveChords (*scene, 24);
    EXPECT_EQ (validateScene (*scene), Texts {});

    // Applied on top of the 24 above, this leaves the part 7 semitones over its original place,
    // which is no whole octave.
    moveChords (*scene, -17);
    Texts chordTexts;
    // Other rules may object to the new pitches, so only texts about the chord part are kept. All
    // notes moved by the same amount, so rhythm and voicing are unchanged and just the octave rule
    // may answer.
    for (const auto& text : validateScene (*scene))
        if (text.rfind ("V11 chord", 0) == 0 || text == "V11 source chord rhythm or voicing changed")
            chordTexts.push_back (text);
    EXPECT_EQ (chordTexts, Texts { "V11 chord transposition is not an octave" });
}

// The pattern row swapped for a chord row of the scene's category (a curated one when asked).
void usePatternRowOfHarmony (Scene& scene, const SourceTable& table, bool curated)
{
    for (std::size_t i = 0; i < table.size; ++i)
        if (table.rows[i].isHarmony && table.rows[i].category == scene.category && (! curated || table.rows[i].curated))
        {
            // Both fields get the same index, so they cannot disagree with each other and cause a
            // refusal of their own.
            scene.patternSource = scene.patternChoice = static_cast<std::int32_t> (i);
            return;
        }
    // FAIL leaves only this helper. The calling test goes on with an unchanged scene.
    FAIL() << "no chord row";
}

TEST (SceneValidation, MoodPatternRowMustBeAPatternRow)
{
    auto v12 = firstGeneratedScene (12, 3);
    usePatternRowOfHarmony (*v12, kSourcePhrasesV12, false);
    EXPECT_EQ (validateScene (*v12), Texts { "Invalid mood provenance" });

    auto v13 = firstGeneratedScene (13, 3);
    // Asks for a curated row, so that the row being a chord row is what remains to object to.
    usePatternRowOfHarmony (*v13, kSourcePhrasesV13, true);
    EXPECT_EQ (validateScene (*v13), Texts { "Invalid mood provenance" });
}

TEST (SceneValidation, PatternVariantThreeOnlyInVersionThirteen)
{
    auto v13 = firstGeneratedScene (13, 3);
    v13->patternVariant = 3;
    // The same value on a scene of the same category passes here and is refused below, so the
    // limit depends on the version.
    EXPECT_EQ (validateScene (*v13), Texts {});
    auto v12 = firstGeneratedScene (12, 3);
    v12->patternVariant = 3;
    EXPECT_EQ (validateScene (*v12), Texts { "Invalid mood provenance" });
}

// A pattern note across the first two contexts after the second's set was made disjoint.
TEST (SceneValidation, HeldPatternAcrossDisjointContexts)
{
    auto scene = firstGeneratedScene (12, 3, [] (const Scene& s) { return s.contextCount > 1; });
    const auto first = scene->contexts[0];
    // Takes every pitch class the first chord lacks: for 0, 3 and 7, which is 0x089, the result is
    // 0xF76. No tone of the first chord can then fit the second.
    scene->contexts[1].pitchClasses = 0xFFF & ~first.pitchClasses;
    std::int32_t pitchClass = 0;
    while (! ((first.pitchClasses >> pitchClass) & 1))
        ++pitchClass;
    // The note belongs to the first chord and reaches 10 ticks into the second context, where its
    // pitch class is missing.
    setNotes (*scene, 2, { { first.start, first.length + 10, 12 + pitchClass } });
    EXPECT_EQ (countOf (validateScene (*scene), "Held pattern harmony mismatch"), 1);
}

TEST (SceneValidation, VersionFifteenDarkStops)
{
    auto scene = firstGeneratedScene (15, 2);
    // Every other rule would see a scene made for category 2, yet a single text is expected, so
    // the category check ends the list.
    scene->category = 0;
    EXPECT_EQ (validateScene (*scene), Texts { "Invalid V15 non-Dark roles" });
}

TEST (SceneValidation, VersionFifteenChordVelocityIsTheSource)
{
    auto scene = firstGeneratedScene (15, 2);
    // Float values near 1 are about 1.2e-7 apart, so this small step is not lost in rounding. The
    // rule must notice it, which limits how much tolerance the velocity comparison may have.
    scene->parts[0].notes[0].velocity += 2.0e-6f;
    EXPECT_EQ (validateScene (*scene), Texts { "V15 source chord performance changed" });
}
} // namespace
} // namespace tarvelo::onenote
