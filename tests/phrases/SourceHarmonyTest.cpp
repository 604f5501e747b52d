/*
 * Turns small fixture rows into eight-bar scenes and checks the result for four source versions.
 * buildSourceHarmony fills the scene's contexts and buildSourceChords fills part 0 with notes;
 * most tests run just one of them on a fresh scene, so nothing carries over between versions.
 * Behaviour that differs by version is listed in a table of cases inside the test. failureOf turns
 * a thrown error into its text, and an empty text means the call succeeded.
 */
#include "phrases/SourceHarmony.h"

#include "phrases/EightBarTexts.h"
#include "phrases/GeneratorTexts.h"
#include "support/FailureText.h"
#include "support/SourceRowFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace tarvelo::onenote
{
namespace
{
using test::evenContexts;
using test::FixtureRowSpec;
using test::FixtureTable;
using tarvelo::test::failureOf;

constexpr SourceVersion kVersions[] { SourceVersion::v11, SourceVersion::v12, SourceVersion::v13, SourceVersion::v15 };

// Category 3 gives version 13 the wide chord range, -36..48; the register test is the one that
// passes other categories.
std::unique_ptr<Scene> eightBarScene (std::int32_t category = 3)
{
    auto scene = std::make_unique<Scene>();
    scene->bars = 8;
    scene->category = category;
    return scene;
}

// The notes are written as start, length, pitch, velocity. Starts and lengths are in ticks, 3840
// to a bar, so a four-bar row lasts 15360.
FixtureRowSpec chordRow (int contexts, std::int32_t bars, std::vector<SourceNote> notes)
{
    FixtureRowSpec spec;
    spec.bars = bars;
    spec.isHarmony = true;
    spec.notes = std::move (notes);
    spec.contexts = evenContexts (contexts, bars);
    return spec;
}
} // namespace

TEST (SourceHarmony, AFourBarRowRepeatsItsContextsAndNotesOnce)
{
    FixtureTable table;
    table.add (chordRow (5, 4, { { 0, 960, 0, 90 }, { 960, 1920, 7, 100 }, { 7680, 960, 3, 80 } }));
    const auto& row = table.row (0);
    for (const auto version : kVersions)
    {
        auto scene = eightBarScene();
        buildSourceHarmony (*scene, row, version);
        ASSERT_EQ (scene->contextCount, 10);
        EXPECT_EQ (scene->harmonySourceBars, 4);
        EXPECT_EQ (scene->colourContext, -1);
        for (int i = 0; i < 5; ++i)
        {
            auto moved = row.contexts[i];
            EXPECT_EQ (scene->contexts[static_cast<std::size_t> (i)], moved);
            // Only the start may differ in the second copy; comparing whole contexts shows that
            // the other fields are carried over unchanged.
            moved.start += 15360;
            EXPECT_EQ (scene->contexts[static_cast<std::size_t> (i + 5)], moved);
        }

        buildSourceChords (*scene, row, version);
        const auto notes = test::notesOf (scene->parts[0]);
        ASSERT_EQ (notes.size(), 6u);
        // The builder may transpose the row to fit its register, but by whole octaves and by one
        // shift for all notes. The shift is read from the first note and then required of the
        // repeated ones.
        const auto shift = notes[0].pitch - row.notes[0].pitch;
        EXPECT_EQ (shift % 12, 0);
        for (std::size_t i = 0; i < 3; ++i)
        {
            // Sorted by start: the first repetition's notes come first.
            EXPECT_EQ (notes[i].start, row.notes[i].start);
            EXPECT_EQ (notes[i + 3].start, row.notes[i].start + 15360);
            EXPECT_EQ (notes[i + 3].length, row.notes[i].length);
            EXPECT_EQ (notes[i + 3].pitch, row.notes[i].pitch + shift);
        }
    }
}

TEST (SourceHarmony, TheThirtyThirdContextThrowsTheVersionsOverflowMessage)
{
    FixtureTable table;
    // 17 contexts played twice make 34, two more than a scene holds.
    table.add (chordRow (17, 4, { { 0, 960, 0, 90 } }));
    const std::pair<SourceVersion, const char*> cases[] {
        { SourceVersion::v11, texts::kV11ContextCapacity },
        { SourceVersion::v12, texts::kContextCapacity },
        { SourceVersion::v13, texts::kContextCapacity },
        { SourceVersion::v15, texts::kV15ContextCapacity },
    };
    for (const auto& [version, message] : cases)
    {
        auto scene = eightBarScene();
        EXPECT_EQ (failureOf ([&] { buildSourceHarmony (*scene, table.row (0), version); }), message);
        // The error comes after the scene is filled to its limit, not before. The last stored
        // context has index 31, which is number 31 - 17 = 14 of the second copy.
        EXPECT_EQ (scene->contextCount, 32);
        EXPECT_EQ (scene->contexts[31].start, 15360 + table.row (0).contexts[14].start);
    }
}

TEST (SourceHarmony, ANoteEndingAfterTheTimelineFailsInVersion15AndIsCutInVersion12)
{
    FixtureTable table;
    // Eight bars end at tick 30720. The second note would end at 31000, so the versions that cut
    // it keep 30720 - 30000 = 720 ticks.
    table.add (chordRow (2, 8, { { 0, 960, 0, 90 }, { 30000, 1000, 7, 90 } }));
    auto strict = eightBarScene();
    EXPECT_EQ (failureOf ([&] { buildSourceChords (*strict, table.row (0), SourceVersion::v15); }), texts::kV15EventCapacity);

    for (const auto version : { SourceVersion::v11, SourceVersion::v12, SourceVersion::v13 })
    {
        auto scene = eightBarScene();
        buildSourceChords (*scene, table.row (0), version);
        ASSERT_EQ (scene->parts[0].noteCount, 2);
        EXPECT_EQ (scene->parts[0].notes[1].start, 30000);
        EXPECT_EQ (scene->parts[0].notes[1].length, 720);
    }
}

TEST (SourceHarmony, ChordVelocityIsSourceOver127Times074WithTheVersionsFloor)
{
    FixtureTable table;
    // Full velocity gives the factor itself, zero must be lifted to the floor, and 64 gives about
    // 0.373, well above both floors.
    table.add (chordRow (1, 8, { { 0, 960, 0, 127 }, { 960, 960, 0, 0 }, { 1920, 960, 0, 64 } }));
    const std::pair<SourceVersion, float> floors[] {
        { SourceVersion::v11, 0.05f },
        { SourceVersion::v12, 0.001f },
        { SourceVersion::v13, 0.001f },
        { SourceVersion::v15, 0.001f },
    };
    for (const auto& [version, floor] : floors)
    {
        auto scene = eightBarScene();
        buildSourceChords (*scene, table.row (0), version);
        const auto& notes = scene->parts[0].notes;
        EXPECT_FLOAT_EQ (notes[0].velocity, 0.74f);
        EXPECT_EQ (notes[1].velocity, floor);
        EXPECT_EQ (notes[2].velocity, 64.0f / 127.0f * 0.74f);
    }
}

TEST (SourceHarmony, TheChordRegisterFollowsVersionAndCategory)
{
    // A row that fits -36..36 only with its lowest shift shows the range the fitting is given.
    FixtureTable table;
    table.add (chordRow (1, 8, { { 0, 960, -36, 90 }, { 960, 960, 36, 90 } }));
    const struct
    {
        SourceVersion version;
        std::int32_t category;
        std::int32_t low;
        std::int32_t high;
    } cases[] {
        { SourceVersion::v11, -1, -24, 36 }, { SourceVersion::v12, 2, -36, 48 }, { SourceVersion::v13, 2, -36, 36 },
        { SourceVersion::v13, 3, -36, 48 },  { SourceVersion::v15, 2, -36, 36 }, { SourceVersion::v15, 5, -36, 48 },
    };
    for (const auto& c : cases)
    {
        auto scene = eightBarScene (c.category);
        // The failure is kept rather than asserted at once, because version 11 is expected to
        // fail. The range must be set on the part even then, so it has to be stored before the
        // fitting.
        const auto failure = failureOf ([&] { buildSourceChords (*scene, table.row (0), c.version); });
        EXPECT_EQ (scene->parts[0].rangeLow, c.low);
        EXPECT_EQ (scene->parts[0].rangeHigh, c.high);
        // Span 72 fits only where the range is that wide.
        EXPECT_EQ (failure.empty(), c.high - c.low >= 72);
    }
}
} // namespace tarvelo::onenote
