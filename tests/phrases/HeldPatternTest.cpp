/*
 * Tests buildHeldPattern, which lays the held notes of a source row over the chord timeline of a
 * scene and writes the result to part 2. A test makes a row and a list of chord masks, runs the
 * build, usually through HeldFixture, and compares start, length and pitch of the notes. Expected
 * pitches are written as an offset plus the register shift, which is asked from fitSourceRegister
 * again after the build. The tests therefore pin the voicing and the splitting of notes, not the
 * fit itself.
 */
#include "phrases/HeldPattern.h"

#include "phrases/EightBarTexts.h"
#include "phrases/SourceRegisterFit.h"
#include "support/FailureText.h"
#include "support/SourceRowFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <tuple>
#include <utility>

namespace tarvelo::onenote
{
namespace
{
using test::FixtureRowSpec;
using test::FixtureTable;
using tarvelo::test::failureOf;

// A mask has one bit per pitch class, bit 0 to bit 11: 0x089 is 128 + 8 + 1, so bits 7, 3 and 0.
constexpr std::int32_t kCm = 0x089;                  // 0, 3, 7
constexpr std::int32_t kEb = (1 << 3) | (1 << 7) | (1 << 10);
constexpr std::int32_t kAll = 0xFFF;
// patternRow and HeldFixture both default to this category, so row and scene agree unless a test
// changes one of them.
constexpr std::int32_t kCategory = 3;

// start and length are in ticks, 3840 to a bar; mask is a set of pitch classes like kCm.
HarmonyContext context (std::int32_t start, std::int32_t length, std::int32_t mask)
{
    return { start, length, 0, mask, 0 };
}

// A four-bar chord timeline repeated to eight bars.
std::vector<HarmonyContext> repeated (std::vector<HarmonyContext> contexts)
{
    // The size is read once, before the loop, because the vector grows while it is walked. An
    // empty timeline stays empty, which the case without a context relies on.
    const auto count = contexts.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        auto copy = contexts[i];
        // Four bars are 15360 ticks, so a chord at 3840 comes back at 19200. The contexts passed
        // in have to fill four bars, or the halves would leave a gap.
        copy.start += 4 * kTicksPerBar;
        contexts.push_back (copy);
    }
    return contexts;
}

FixtureRowSpec patternRow (std::vector<SourceNote> notes, std::int32_t bars = 4)
{
    FixtureRowSpec spec;
    spec.category = kCategory;
    spec.bars = bars;
    spec.notes = std::move (notes);
    spec.contexts = test::evenContexts (1, bars);
    return spec;
}

// Owns what one build needs: a table whose row 0 is the row under test, a scene with the timeline
// set, and the state that the variant is drawn from.
struct HeldFixture
{
    FixtureTable table;
    std::unique_ptr<Scene> scene = std::make_unique<Scene>();
    std::uint64_t state = 0x1234;

    HeldFixture (FixtureRowSpec row, const std::vector<HarmonyContext>& timeline, std::int32_t category = kCategory)
    {
        table.add (std::move (row));
        scene->category = category;
        test::setTimeline (*scene, timeline);
    }

    void build (SourceVersion version = SourceVersion::v12, SourceRowList patternRows = {})
    {
        buildHeldPattern (*scene, state, { version, table.table(), {}, patternRows });
    }

    // Repeats the fit for row 0 with the variant the build left in the scene, so it has to be
    // called after build(). The low bit of the variant is the last argument: 0 for variant 2, 1
    // for variant 3.
    [[nodiscard]] std::int32_t shift (SourceVersion version, std::int32_t low, std::int32_t high, std::int32_t target) const
    {
        return fitSourceRegister (version, table.row (0), low, high, target, scene->patternVariant % 2);
    }

    // Reduces part 2 to (start, length, pitch) so that whole phrases compare with one EXPECT_EQ;
    // velocity is left out.
    [[nodiscard]] std::vector<std::tuple<std::int32_t, std::int32_t, std::int32_t>> notes() const
    {
        std::vector<std::tuple<std::int32_t, std::int32_t, std::int32_t>> result;
        for (const auto& note : test::notesOf (scene->parts[2]))
            result.emplace_back (note.start, note.length, note.pitch);
        return result;
    }
};

} // namespace

TEST (HeldPattern, AVoiceKeepsItsNoteAcrossAChordThatKeepsItsPitchClass)
{
    // Pitch class 7 is in both kCm and kEb, so the chord change at 3840 must not cut the note. One
    // note of 7680 ticks remains, and the four-bar row plays it again from 15360.
    const auto timeline = repeated ({ context (0, 3840, kCm), context (3840, 3840, kEb), context (7680, 7680, kCm) });
    HeldFixture fixture (patternRow ({ { 0, 7680, 7, 100 } }), timeline);
    fixture.build();
    const auto s = fixture.shift (SourceVersion::v12, -12, 48, 24);
    const std::vector<std::tuple<std::int32_t, std::int32_t, std::int32_t>> expected { { 0, 7680, 7 + s }, { 15360, 7680, 7 + s } };
    EXPECT_EQ (fixture.notes(), expected);
    EXPECT_EQ (fixture.scene->parts[2].sound.monophonic, 1);
    EXPECT_EQ (fixture.scene->patternGrid, 960);
    EXPECT_EQ (fixture.scene->patternSourceBars, 4);
    EXPECT_EQ (fixture.scene->patternSource, 0);
    EXPECT_EQ (fixture.scene->patternChoice, 0);
}

TEST (HeldPattern, ASecondVoiceOfTheSamePitchTakesTheNearestOtherFreeChordTone)
{
    HeldFixture fixture (patternRow ({ { 0, 3840, 7, 100 }, { 0, 3840, 7, 100 } }), repeated ({ context (0, 15360, kCm) }));
    const auto oscLevel = fixture.scene->parts[2].sound.oscLevel;
    fixture.build();
    const auto s = fixture.shift (SourceVersion::v12, -12, 48, 24);
    const auto notes = fixture.notes();
    // Two voices in two passes of the four-bar row give four notes.
    ASSERT_EQ (notes.size(), 4u);
    // 3 + s costs 16 (+1 below 12), 12 + s costs 20.
    EXPECT_EQ (notes[0], std::make_tuple (0, 3840, 3 + s));
    EXPECT_EQ (notes[1], std::make_tuple (0, 3840, 7 + s));
    EXPECT_EQ (fixture.scene->parts[2].sound.monophonic, 0);
    // Two voices sound together here, so the part is not monophonic and its oscillator level drops
    // to 0.82 of what it was before the build.
    EXPECT_FLOAT_EQ (fixture.scene->parts[2].sound.oscLevel, oscLevel * 0.82f);
}

TEST (HeldPattern, VoicesThatCanStayAreVoicedBeforeOnesWhosePitchLeftTheChord)
{
    // The voice on 0 is lower, but 0 leaves the chord {3, 8}: the voice on 3 keeps its note and
    // the other moves down to 8 - 12.
    constexpr std::int32_t kThreeEight = (1 << 3) | (1 << 8);
    const auto timeline = repeated ({ context (0, 1920, kCm), context (1920, 13440, kThreeEight) });
    HeldFixture fixture (patternRow ({ { 0, 3840, 0, 100 }, { 0, 3840, 3, 100 } }), timeline);
    fixture.build();
    const auto s = fixture.shift (SourceVersion::v12, -12, 48, 24);
    const auto notes = fixture.notes();
    // Three notes per pass: the voice on 0 is cut at 1920 and goes on at -4, while the voice on 3
    // runs through to 3840.
    ASSERT_EQ (notes.size(), 6u);
    EXPECT_EQ (notes[0], std::make_tuple (0, 1920, 0 + s));
    EXPECT_EQ (notes[1], std::make_tuple (0, 3840, 3 + s));
    EXPECT_EQ (notes[2], std::make_tuple (1920, 1920, -4 + s));
}

TEST (HeldPattern, ASegmentWithoutAFreeChordToneThrows)
{
    // Pitch class 7 has five pitches in -12..48; a sixth voice finds none. No context: no chord.
    std::vector<SourceNote> six (6, SourceNote { 0, 960, 7, 100 });
    // In order: too many voices for one pitch class, no context at all, and a context whose mask
    // is empty. They must fail with the same text in both versions.
    const std::pair<std::vector<HarmonyContext>, std::vector<SourceNote>> cases[] {
        { repeated ({ context (0, 15360, 1 << 7) }), six },
        { {}, { { 0, 960, 7, 100 } } },
        { repeated ({ context (0, 15360, 0) }), { { 0, 960, 7, 100 } } },
    };
    for (const auto& [timeline, notes] : cases)
        for (const auto version : { SourceVersion::v12, SourceVersion::v13 })
        {
            HeldFixture fixture (patternRow (notes), timeline);
            EXPECT_EQ (failureOf ([&] { fixture.build (version); }), texts::kHeldPolyphony);
        }
}

TEST (HeldPattern, Version13OctaveOffsetFallsBackForTheWholePhrase)
{
    // The chord holds all twelve pitch classes, so no pitch moves for harmony and only the shift
    // and the octave offset of the second half show. For the pair 0 and 40, shift -12 gives -12
    // and 28; an octave lower, 28 would still fit at 16 but -12 would land on -24. The offset is
    // dropped for both notes, not just for the low one.
    const struct
    {
        std::uint32_t variant;
        std::vector<SourceNote> notes;
        std::int32_t secondHalfOffset;
    } cases[] {
        // Variant 3 takes the second-nearest shift -12; another octave down leaves the range.
        { 3, { { 0, 960, 0, 100 }, { 960, 960, 40, 100 } }, 0 },
        // Variant 2 takes shift 12; an octave up still fits.
        { 2, { { 0, 960, 0, 100 }, { 960, 960, 20, 100 } }, 12 },
    };
    for (const auto& c : cases)
    {
        HeldFixture fixture (patternRow (c.notes), repeated ({ context (0, 15360, kAll) }));
        // The state is chosen so that the draw among four variants gives the wanted one; the
        // ASSERT below confirms it before the shift is computed from it.
        fixture.state = test::stateForVariant (c.variant, 4);
        fixture.build (SourceVersion::v13);
        ASSERT_EQ (fixture.scene->patternVariant, static_cast<std::int32_t> (c.variant));
        const auto s = fixture.shift (SourceVersion::v13, -12, 48, 24);
        const std::vector<std::tuple<std::int32_t, std::int32_t, std::int32_t>> expected {
            { 0, 960, c.notes[0].pitch + s },
            { 960, 960, c.notes[1].pitch + s },
            { 15360, 960, c.notes[0].pitch + s + c.secondHalfOffset },
            { 16320, 960, c.notes[1].pitch + s + c.secondHalfOffset },
        };
        EXPECT_EQ (fixture.notes(), expected);
    }
}

TEST (HeldPattern, Version13InCategory5TakesAPatternRowOfTheChordSourcesPairGroup)
{
    // Row 0 is the chord row in group 2 that harmonySource points to. The pattern rows after it
    // have groups 1, 2, 3 and 2, so rows 2 and 4 are the ones that fit.
    FixtureTable table;
    auto chord = patternRow ({ { 0, 960, 0, 100 } });
    chord.category = 5;
    chord.isHarmony = true;
    chord.pairGroup = 2;
    table.add (chord);
    for (const std::int32_t group : { 1, 2, 3, 2 })
    {
        auto row = patternRow ({ { 0, 960, static_cast<std::int32_t> (group), 100 } });
        row.category = 5;
        row.pairGroup = group;
        table.add (row);
    }
    auto scene = std::make_unique<Scene>();
    scene->category = 5;
    scene->harmonySource = 0;
    test::setTimeline (*scene, repeated ({ context (0, 15360, kAll) }));
    // The choice is random, so it is repeated for 39 seeds; one lucky draw would prove nothing.
    for (std::uint64_t seed = 1; seed < 40; ++seed)
    {
        std::uint64_t state = seed * 0x9E3779B97F4A7C15ull;
        buildHeldPattern (*scene, state, { SourceVersion::v13, table.table(), {}, {} });
        EXPECT_EQ (table.row (scene->patternSource).pairGroup, 2);
    }
    EXPECT_EQ (scene->parts[2].rangeHigh, 48);
}

TEST (HeldPattern, Version11SplitsANoteWhereTheSharedChordSetEmpties)
{
    // Pitch class 0 runs through three contexts; the fourth has none.
    const auto timeline = repeated ({ context (0, 960, kCm), context (960, 960, (1 << 0) | (1 << 5) | (1 << 8)),
                                      context (1920, 960, (1 << 0) | (1 << 3) | (1 << 8)),
                                      context (2880, 960, (1 << 2) | (1 << 5) | (1 << 7)), context (3840, 11520, kCm) });
    // The set shared by the chords shrinks from {0, 3, 7} to {0} and stays there through the third
    // context. The fourth, {2, 5, 7}, empties it at 2880, so a new note starts there on 2, the
    // chord tone closest to 0.
    HeldFixture fixture (patternRow ({ { 0, 3840, 0, 127 } }), timeline, -1);
    static constexpr std::array<std::int32_t, 1> kList { 0 };
    fixture.build (SourceVersion::v11, kList);
    // Version 11 is fitted with a low limit of 0 where the other versions here use -12.
    const auto s = fixture.shift (SourceVersion::v11, 0, 48, 24);
    const std::vector<std::tuple<std::int32_t, std::int32_t, std::int32_t>> expected {
        { 0, 2880, s }, { 2880, 960, 2 + s }, { 15360, 2880, s }, { 18240, 960, 2 + s }
    };
    EXPECT_EQ (fixture.notes(), expected);
    EXPECT_EQ (fixture.scene->patternChoice, 0);
    EXPECT_EQ (fixture.scene->patternGrid, 960);
    EXPECT_FLOAT_EQ (fixture.scene->parts[2].notes[0].velocity, 0.84f);
    EXPECT_EQ (fixture.scene->parts[2].rangeLow, 0);
}

TEST (HeldPattern, Version11GridIsTheCommonDivisorOfTheStarts)
{
    // The starts 0, 720 and 1200 have 240 as greatest common divisor. The lengths of 100 do not
    // divide that way, so they must not enter the grid.
    HeldFixture fixture (patternRow ({ { 0, 100, 0, 100 }, { 720, 100, 3, 100 }, { 1200, 100, 7, 100 } }),
                         repeated ({ context (0, 15360, kAll) }), -1);
    static constexpr std::array<std::int32_t, 1> kList { 0 };
    fixture.build (SourceVersion::v11, kList);
    EXPECT_EQ (fixture.scene->patternGrid, 240);
}

TEST (HeldPattern, AFourBarRowPlaysTwiceAndAnEightBarRowOnce)
{
    for (const std::int32_t bars : { 4, 8 })
    {
        HeldFixture fixture (patternRow ({ { 0, 960, 7, 100 }, { 3840, 960, 3, 100 } }, bars), repeated ({ context (0, 15360, kCm) }));
        fixture.build();
        // Two source notes times 8 / bars passes: four notes for a four-bar row, two for an
        // eight-bar row.
        EXPECT_EQ (fixture.scene->parts[2].noteCount, 16 / bars);
        EXPECT_EQ (fixture.scene->patternSourceBars, bars);
    }
}
} // namespace tarvelo::onenote
