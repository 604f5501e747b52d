/*
 * Tests how a pattern source row becomes part 2 of an eight-bar scene. Most tests build a small
 * source table and a one-context scene, choose the variant through the random state, run the
 * builder and compare start, length and pitch of the resulting notes. Notes already in parts 0 and
 * 1 decide which pitches remain free, so the tests place chords or bass there before building.
 */
#include "phrases/ExactTimePattern.h"

#include "phrases/EightBarTexts.h"
#include "phrases/RegisterCell.h"
#include "phrases/SourceRegisterFit.h"
#include "support/FailureText.h"
#include "support/SourceRowFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <tuple>
#include <utility>

namespace tarvelo::onenote
{
namespace
{
using test::FixtureRowSpec;
using test::FixtureTable;
using tarvelo::test::failureOf;
using NoteTuple = std::tuple<std::int32_t, std::int32_t, std::int32_t>;

constexpr std::uint32_t kScale = 0b0101'1010'1101;

// The row spans the full eight bars with a single context, so it is laid out once and source ticks
// can be compared directly with scene ticks.
FixtureRowSpec row (bool harmony, std::vector<SourceNote> notes, std::int32_t category = 3)
{
    FixtureRowSpec spec;
    spec.category = category;
    spec.bars = 8;
    spec.isHarmony = harmony;
    spec.notes = std::move (notes);
    spec.contexts = test::evenContexts (1, 8);
    return spec;
}

// Row 0 is the harmony source and row 1 the only pattern, so the choice of source is settled. The
// timeline is one context of 30720 ticks, eight bars of 3840, with mask 0x089 for the classes 0, 3
// and 7. Add notes to the scene or set the state before build().
struct ExactFixture
{
    FixtureTable table;
    std::unique_ptr<Scene> scene = std::make_unique<Scene>();
    std::uint64_t state = 0x5678;

    explicit ExactFixture (std::vector<SourceNote> patternNotes, std::int32_t root = 0)
    {
        table.add (row (true, { { 0, 960, 0, 100 } }));
        table.add (row (false, std::move (patternNotes)));
        scene->category = 3;
        scene->harmonySource = 0;
        test::setTimeline (*scene, { { 0, 30720, 0, 0x089, root } });
    }

    void build() { buildExactTimePattern (*scene, state, table.table()); }

    // Call this only after build(): it reads the patternVariant that build() stores, and the
    // parity of the variant affects the register fit.
    [[nodiscard]] std::int32_t shift() const
    {
        return fitSourceRegister (SourceVersion::v15, table.row (1), -12, 48, 24, scene->patternVariant % 2);
    }

    [[nodiscard]] std::vector<NoteTuple> notes() const
    {
        std::vector<NoteTuple> result;
        for (const auto& note : test::notesOf (scene->parts[2]))
            result.emplace_back (note.start, note.length, note.pitch);
        return result;
    }

    // Bass notes over [start, end) that make every scale pitch of -12..48 outside keep clash.
    void blockAllBut (std::int32_t start, std::int32_t end, const std::set<std::int32_t>& keep)
    {
        // A bass note one or 13 semitones from a pitch makes it clash, so a candidate at that
        // distance from a kept pitch must be refused.
        const auto harmless = [&] (std::int32_t bass) {
            for (const auto k : keep)
                if (std::abs (bass - k) == 1 || std::abs (bass - k) == 13)
                    return false;
            return true;
        };
        for (std::int32_t pitch = -12; pitch <= 48; ++pitch)
        {
            if (keep.count (pitch) != 0 || (kScale >> pitchClassOf (pitch) & 1u) == 0)
                continue;
            // Takes the first neighbour that spares the kept pitches. To block 26 while keeping 24
            // and 31, 25 is refused for being next to 24, and 27 is used. If none of the four will
            // do, no note is added for that pitch.
            for (const auto bass : { pitch - 1, pitch + 1, pitch - 13, pitch + 13 })
                if (harmless (bass))
                {
                    scene->parts[1].appendNote (start, end - start, bass, 0.7f, false);
                    break;
                }
        }
    }
};
} // namespace

TEST (ExactTimePattern, Variant3ShiftsTheSourceABarAndWrapsTheEndToTickZero)
{
    ExactFixture fixture ({ { 0, 960, 0, 100 }, { 25000, 3000, 7, 100 } });
    fixture.state = test::stateForVariant (3, 4);
    fixture.build();
    ASSERT_EQ (fixture.scene->patternVariant, 3);
    const auto s = fixture.shift();
    // One bar is 3840 ticks, so the second note moves from 25000 to 28840 and would end at 31840.
    // Its first 1880 ticks reach the end at 30720, and the other 1120 start again at 0. The result
    // is ordered by start, which puts the wrapped piece first.
    const std::vector<NoteTuple> expected { { 0, 1120, 7 + s }, { 3840, 960, s }, { 28840, 1880, 7 + s } };
    EXPECT_EQ (fixture.notes(), expected);
    EXPECT_EQ (fixture.scene->patternGrid, 960);
    EXPECT_EQ (fixture.scene->patternSource, 1);
    EXPECT_EQ (fixture.scene->patternChoice, 1);
}

TEST (ExactTimePattern, Variants1And2MoveTheSecondHalfByAnOctave)
{
    for (const auto& [variant, offset] : { std::pair { 1u, 12 }, std::pair { 2u, -12 }, std::pair { 0u, 0 } })
    {
        // 15360 is exactly half of 30720, so the second note shows that the middle tick already
        // belongs to the half that moves.
        ExactFixture fixture ({ { 0, 960, 0, 100 }, { 15360, 960, 0, 100 } });
        fixture.state = test::stateForVariant (variant, 4);
        fixture.build();
        const auto s = fixture.shift();
        const std::vector<NoteTuple> expected { { 0, 960, s }, { 15360, 960, s + offset } };
        EXPECT_EQ (fixture.notes(), expected);
    }
}

TEST (ExactTimePattern, ASplitNoteJoinsPiecesThatKeepTheirPitch)
{
    // Over [0, 960) only 24 fits, over [960, 1920) 24 or 31, over [1920, 2880) only 31.
    ExactFixture fixture ({ { 0, 2880, 0, 127 } });
    fixture.state = test::stateForVariant (0, 4);
    fixture.blockAllBut (0, 960, { 24 });
    fixture.blockAllBut (960, 1920, { 24, 31 });
    fixture.blockAllBut (1920, 2880, { 31 });
    fixture.build();
    // The middle piece could take 24 or 31 but stays on the 24 already sounding, so the first two
    // pieces join into 1920 ticks. The last one has to change and starts a new note.
    const std::vector<NoteTuple> expected { { 0, 1920, 24 }, { 1920, 960, 31 } };
    EXPECT_EQ (fixture.notes(), expected);
    // The highest source velocity, 127, becomes 0.84.
    EXPECT_FLOAT_EQ (fixture.scene->parts[2].notes[0].velocity, 0.84f);
    EXPECT_EQ (fixture.scene->parts[2].sound.monophonic, 1);
}

TEST (ExactTimePattern, APieceWithoutACompatiblePitchThrows)
{
    ExactFixture fixture ({ { 0, 2880, 0, 100 } });
    fixture.state = test::stateForVariant (0, 4);
    // With nothing to keep, every scale pitch is blocked in the middle third. One piece without a
    // pitch fails the whole build, although the pieces around it still have choices.
    fixture.blockAllBut (960, 1920, {});
    EXPECT_EQ (failureOf ([&] { fixture.build(); }), texts::kV15Polyphony);
}

TEST (ExactTimePattern, ARootAnchoredRowFollowsTheSoundingRoot)
{
    ExactFixture fixture ({ { 0, 960, -2, 100 } }, 5);
    // The table is built anew because the constructor's pattern row is not root-anchored. The
    // harmony row must again come first, as the scene refers to it as row 0.
    fixture.table = {};
    fixture.table.add (row (true, { { 0, 960, 0, 100 } }));
    auto anchored = row (false, { { 0, 960, -2, 100 } });
    anchored.rootAnchored = true;
    fixture.table.add (anchored);
    fixture.build();
    ASSERT_EQ (fixture.scene->parts[2].noteCount, 1);
    // Root 5 plus the source pitch -2 is 3, and an octave up gives 15, whose class 3 belongs to
    // the context.
    EXPECT_EQ (fixture.scene->parts[2].notes[0].pitch, 15);
}

TEST (ExactTimePattern, AnUncuratedChordSourceAsksForCuratedPatternsPreferringItsOrigin)
{
    for (const bool chordCurated : { false, true })
    {
        FixtureTable table;
        auto chord = row (true, { { 0, 960, 0, 100 } });
        chord.curated = chordCurated;
        chord.originPhrase = 1500;
        table.add (chord);
        std::set<std::int32_t> seen;
        // These become rows 1 to 3: curated from another origin, uncurated from the chord's
        // origin, and curated from that origin.
        for (const auto& [curated, origin] : { std::pair { true, 0 }, std::pair { false, 1500 }, std::pair { true, 1500 } })
        {
            auto pattern = row (false, { { 0, 960, 0, 100 } });
            pattern.curated = curated;
            pattern.originPhrase = origin;
            table.add (pattern);
        }
        // Many seeds are needed because the test looks at the set of rows ever chosen, not at a
        // single draw.
        for (std::uint64_t seed = 1; seed < 200; ++seed)
        {
            auto scene = std::make_unique<Scene>();
            scene->category = 3;
            test::setTimeline (*scene, { { 0, 30720, 0, 0x089, 0 } });
            std::uint64_t state = seed * 0x9E3779B97F4A7C15ull;
            buildExactTimePattern (*scene, state, table.table());
            seen.insert (scene->patternSource);
        }
        // Row 2 is the uncurated one and may turn up only under a curated chord. Row 1 is still
        // reached in both cases, so a shared origin is a preference and not a condition.
        EXPECT_EQ (seen.count (2) != 0, chordCurated);
        EXPECT_EQ (seen.size(), chordCurated ? 3u : 2u);
    }
}

TEST (ExactTimePattern, EveryNoteIsAllowedAndClashFreeInTheCellsItCrosses)
{
    // The classes 1, 11 and 4 are not in kScale, and the first two notes sound together. The third
    // note crosses the chord change at 3840, and the last one continues past 7680, where chords
    // and bass stop.
    ExactFixture fixture ({ { 0, 1920, 1, 100 }, { 0, 1920, 2, 100 }, { 1920, 3840, 11, 100 }, { 5760, 7680, 4, 100 } });
    auto& chords = fixture.scene->parts[0];
    for (const auto& [start, pitch] : { std::pair { 0, 0 }, std::pair { 0, 3 }, std::pair { 3840, 5 }, std::pair { 3840, 8 } })
        chords.appendNote (start, 3840, pitch, 0.7f, false);
    fixture.scene->parts[1].appendNote (0, 7680, -24, 0.7f, false);
    fixture.build();
    const auto cells = buildRegisterCells (*fixture.scene, 0);
    // An empty part would pass the loops below without a single check.
    ASSERT_GT (fixture.scene->parts[2].noteCount, 0);
    for (const auto& note : test::notesOf (fixture.scene->parts[2]))
        for (const auto& cell : cells)
            if (cell.start < note.start + note.length && note.start < cell.end)
            {
                EXPECT_TRUE (cell.allowed[cellEntry (note.pitch)]) << note.pitch << " at " << note.start;
                EXPECT_FALSE (cell.clash[cellEntry (note.pitch)]) << note.pitch << " at " << note.start;
            }
}
} // namespace tarvelo::onenote
