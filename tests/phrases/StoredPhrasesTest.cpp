/*
 * Checks the two stored phrase tables and the scenes built from them. A header names a row's
 * layer, length and slice of its table's note and controller arrays; buildCatalogueScene puts that
 * slice on one part and takes the sounds from another catalogue entry. With corrections on, a few
 * indices have their notes changed, which correctStoredPhrase is also tested for directly.
 * buildLayeredStoredScene instead joins a chord row and a lead row of the second table in one
 * scene, with a filled bass part between them.
 */
#include "phrases/LayeredStoredScene.h"
#include "phrases/PhraseCatalogue.h"
#include "phrases/PhraseCatalogueLookup.h"
#include "phrases/PhraseRendering.h"
#include "phrases/SceneValidation.h"
#include "phrases/StoredPhrases.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <set>

namespace tarvelo::onenote
{
namespace
{
// The inclusive ranges cover 2080 to 2347 without gap or overlap, so their order does not matter:
// 2300 lies in 2285..2305 and gives 2. Outside them the answer is -1.
int expectedFirstMood (int index)
{
    struct Range { int low, high, mood; };
    constexpr Range kRanges[] { { 2080, 2162, 0 }, { 2163, 2185, 2 }, { 2285, 2305, 2 }, { 2186, 2238, 4 },
                                { 2310, 2325, 4 }, { 2239, 2284, 3 }, { 2326, 2347, 3 }, { 2306, 2309, 5 } };
    for (const auto& r : kRanges)
        if (index >= r.low && index <= r.high)
            return r.mood;
    return -1;
}

void expectNotesInRange (const StoredPhraseTable& table, const StoredPhraseHeader& h, bool endByLength, int index)
{
    EXPECT_TRUE (h.noteCount >= 1 && h.noteCount <= 128) << index;
    for (int k = 0; k < h.noteCount; ++k)
    {
        const auto& n = table.notes[h.firstNote + k];
        EXPECT_TRUE (n.pitch >= -36 && n.pitch <= 36 && n.velocity >= 1 && n.velocity <= 127 && n.length >= 1)
            << index << " note " << k;
        // Chord rows of the second table are exempt from this check, so code reading them must not
        // assume that notes end within lengthTicks.
        if (endByLength)
            EXPECT_LE (n.start + n.length, h.lengthTicks) << index << " note " << k;
    }
}

TEST (StoredPhrases, FirstTableFollowsTheCatalogue)
{
    const std::set<int> major { 2080, 2098, 2099, 2137, 2271, 2305, 2324 };
    int chords = 0, notes = 0, controllers = 0;
    for (int index = 2080; index <= 2347; ++index)
    {
        const auto& h = storedHeader (index);
        EXPECT_EQ (h.mood, expectedFirstMood (index)) << index;
        EXPECT_EQ (h.major != 0, major.count (index) == 1) << index;
        EXPECT_TRUE (h.layer == 0 || h.layer == 2) << index;
        // The running total before this row must be its first note. Rows are thus packed in index
        // order, and a changed noteCount means moving firstNote in every later row of the table.
        EXPECT_EQ (h.firstNote, notes) << index;
        EXPECT_EQ (h.firstController, controllers) << index;
        chords += h.layer == 0 ? 1 : 0;
        notes += h.noteCount;
        controllers += h.controllerCount;
        expectNotesInRange (kFirstStoredTable, h, true, index);
        EXPECT_EQ (h.controllerCount > 0, index >= 2090 && index <= 2100) << index;
        for (int c = 0; c < h.controllerCount; ++c)
        {
            const auto& record = kFirstStoredTable.controllers[h.firstController + c];
            EXPECT_EQ (record.controller, 64);
            EXPECT_TRUE ((record.tick == 110 && record.value == 127) || (record.tick == 15310 && record.value == 0));
        }
    }
    EXPECT_EQ (chords, 139);
    EXPECT_EQ (notes, 8163);
    // Eleven rows share 17 records and none of them is empty, so some hold a single record.
    EXPECT_EQ (controllers, 17);
    EXPECT_EQ (storedHeader (2080).lengthTicks, 15360);
}

TEST (StoredPhrases, SecondTableFollowsTheCatalogue)
{
    int notes = 0, controllers = 0, longChordRows = 0;
    for (int row = 0; row < 40; ++row)
    {
        const auto index = kSecondStoredIndex + row;
        const auto& h = storedHeader (index);
        EXPECT_EQ (h.mood, 6);
        EXPECT_NE (h.major, 0);
        // The first 20 rows are chords and the last 20 are lead lines; row r goes with row r + 20
        // in the layered scenes.
        EXPECT_EQ (h.layer, row < 20 ? 0 : 2) << row;
        EXPECT_EQ (h.firstNote, notes);
        notes += h.noteCount;
        controllers += h.controllerCount;
        longChordRows += h.layer == 0 && h.lengthTicks == 34560 ? 1 : 0;
        expectNotesInRange (kSecondStoredTable, h, h.layer != 0, index);
        EXPECT_EQ (h.controllerCount, (index == 3471 || index == 3472) ? 197 : 0) << index;
        for (int c = 0; c < h.controllerCount; ++c)
        {
            const auto& record = kSecondStoredTable.controllers[h.firstController + c];
            // Values up to 16383 need 14 bits, so they do not fit the 0..127 range that note
            // velocities keep to.
            EXPECT_TRUE (record.controller == 128 && record.value >= 0 && record.value <= 16383);
        }
    }
    EXPECT_EQ (notes, 807);
    EXPECT_EQ (controllers, 394);
    EXPECT_GT (longChordRows, 0);
    // storedPhraseLength takes a row number of the second table, not a catalogue index. Chord row
    // 9 lasts 8 bars of 3840 ticks and its lead row 29 lasts 16.
    EXPECT_EQ (storedPhraseLength (9), 30720);
    EXPECT_EQ (storedPhraseLength (29), 61440);
    EXPECT_EQ (kModeConversionAllowed.size(), 40u);
    for (const auto allowed : kModeConversionAllowed)
        EXPECT_EQ (allowed, 1);
}

TEST (StoredPhrases, CatalogueEntriesOfStoredIndices)
{
    const auto entry = getCatalogueEntry (2080);
    EXPECT_EQ (entry.genre, -1);
    EXPECT_EQ (entry.generatorVersion, 0);
    EXPECT_EQ (entry.bars, 4);
    EXPECT_EQ (entry.seed, storedHeader (2080).seed);
    EXPECT_EQ (getCatalogueEntry (3436).mood, 6);
    for (int index = kSecondStoredIndex; index < kCatalogueIndexCount; ++index)
    {
        const auto source = storedSoundSource (storedHeader (index));
        // Sound sources lie below 2080, where the stored rows begin, so a stored row never borrows
        // its sounds from another stored row.
        EXPECT_TRUE (source >= 1696 && source <= 2079) << index;
    }
}

TEST (StoredPhrases, StoredSceneSoundsOnItsLayerWithTheBaseSounds)
{
    for (const int index : { 2080, 2081, 2300, 3440, 3460 })
    {
        const auto& h = storedHeader (index);
        const auto scene = buildCatalogueScene (index, false);
        const auto base = buildCatalogueScene (storedSoundSource (h), false);
        EXPECT_EQ (scene->seed, h.seed);
        EXPECT_EQ (scene->generatorVersion, 0);
        // Part of a bar counts as a whole one: 15360 ticks give 4 bars, while 15361 would give 5.
        EXPECT_EQ (scene->bars, (h.lengthTicks + 3839) / 3840);
        EXPECT_EQ (scene->fx, base->fx);
        for (std::size_t p = 0; p < 3; ++p)
        {
            EXPECT_EQ (scene->parts[p].sound, base->parts[p].sound);
            // Parts on the other layers keep their sounds but hold no notes.
            EXPECT_EQ (scene->parts[p].noteCount, static_cast<int> (p) == h.layer ? h.noteCount : 0) << index;
        }
        const auto& first = scene->parts[static_cast<std::size_t> (h.layer)].notes[0];
        const auto& stored = (index < 3436 ? kFirstStoredTable : kSecondStoredTable).notes[h.firstNote];
        EXPECT_EQ (first, (SceneNote { 0, stored.start, stored.length, stored.pitch, stored.velocity / 127.0f, 0 }));
        // Layers are 0 or 2, so 2 - layer is the other one, whose unused note slots must still
        // hold default values.
        EXPECT_EQ (scene->parts[static_cast<std::size_t> (2 - h.layer)].notes[3], SceneNote {});
    }
}

ScenePart partOf (std::initializer_list<std::pair<int, int>> startsAndLengths)
{
    ScenePart part;
    // The right side of an assignment is evaluated first (C++17), so each id is the count before
    // it grows: 0, 1, 2. Under older rules the order would be open.
    for (const auto& [start, length] : startsAndLengths)
        part.notes[static_cast<std::size_t> (part.noteCount++)] = { part.noteCount, start, length, 0, 0.5f, 0 };
    return part;
}

TEST (StoredPhrases, Corrections)
{
    auto grid = partOf ({ { 719, 100 }, { 720, 100 }, { 239, 50 } });
    // Starts go to the nearest multiple of 480 with halves rounded up: 719 to 480, 720 to 960 and
    // 239 to 0.
    correctStoredPhrase (2342, grid);
    EXPECT_EQ (grid.notes[0].start, 480);
    EXPECT_EQ (grid.notes[1].start, 960);
    EXPECT_EQ (grid.notes[2].start, 0);

    auto legato = partOf ({ { 480, 960 }, { 0, 960 }, { 480, 100 } });
    // Notes are put in order of start, then each is cut where the next begins. The last has no
    // successor and keeps its length of 100.
    correctStoredPhrase (2220, legato);
    EXPECT_EQ (legato.notes[0].start, 0);
    EXPECT_EQ (legato.notes[0].length, 480);
    EXPECT_EQ (legato.notes[1].id, 0); // stable: the first note at 480 stays first
    EXPECT_EQ (legato.notes[1].length, 0) << "cut to nothing by a note of the same start";
    EXPECT_EQ (legato.notes[2].length, 100);
    Scene cut;
    cut.parts[2] = legato;
    auto rendered = std::make_unique<RenderedPhrase>();
    renderSceneNotes (cut, {}, *rendered);
    EXPECT_EQ (rendered->noteCount, 2) << "the renderer leaves the cut note out";
    EXPECT_EQ (rendered->droppedCount, 1);
    auto pair = partOf ({ { 0, 960 }, { 480, 960 } });
    correctStoredPhrase (2255, pair);
    EXPECT_EQ (pair.notes[0].length, 480);
    EXPECT_EQ (pair.notes[1].length, 960);

    auto low = partOf ({ { 0, 100 } });
    correctStoredPhrase (2305, low);
    EXPECT_EQ (low.notes[0].pitch, 12);
    auto other = partOf ({ { 719, 960 }, { 0, 960 } });
    const auto before = other;
    // Index 2343 has no correction, so off-grid, overlapping and unsorted notes all stay as they
    // are, although its neighbour 2342 is put on the grid.
    correctStoredPhrase (2343, other);
    EXPECT_EQ (other, before);
}

TEST (StoredPhrases, EachCorrectedRowChangesWhatSounds)
{
    // The scenes are dereferenced to compare their contents; the two pointers would differ in any
    // case.
    for (const int index : { 2262, 2272, 2305, 2342, 2220, 2255, 2281, 2282 })
        EXPECT_NE (*buildCatalogueScene (index, true), *buildCatalogueScene (index, false)) << index;
}

// The legato rows are Lead lines: the correction shortens overlapping notes but cuts none to
// nothing, as it would the tones of a chord.
TEST (StoredPhrases, LegatoRowsKeepEveryNoteSounding)
{
    for (const int index : { 2220, 2255, 2281, 2282 })
    {
        EXPECT_EQ (storedHeader (index).layer, 2) << index;
        const auto scene = buildCatalogueScene (index, true);
        const auto& part = scene->parts[2];
        // A note cut to nothing still counts in noteCount, so equal counts are not enough and the
        // lengths are checked one by one.
        ASSERT_EQ (part.noteCount, storedHeader (index).noteCount) << index;
        for (int k = 0; k < part.noteCount; ++k)
            EXPECT_GE (part.notes[size_t (k)].length, 1) << index << " note " << k;
    }
}

TEST (StoredPhrases, LayeredScenesLayTheirRowsOverTheLongerOne)
{
    for (int index = kSecondStoredIndex; index < kCatalogueIndexCount; ++index)
    {
        const auto scene = buildLayeredStoredScene (index);
        const bool sixteen = index == 3445 || index == 3465;
        EXPECT_EQ (scene->bars, sixteen ? 16 : 8) << index;
        // Both halves of the table lead to the same pair: rows 9 and 29 each give chord row 9,
        // which is why 3445 and 3465 are the two scenes of 16 bars.
        const auto chordRow = (index - kSecondStoredIndex) % 20;
        const auto& chords = storedHeader (kSecondStoredIndex + chordRow);
        const auto laid = scene->parts[0];
        const auto period = storedPhraseLength (chordRow);
        // The chord row repeats until the scene is full: 16 * 3840 / 30720 = 2 passes for chord
        // row 9. The lead row is laid once.
        EXPECT_EQ (laid.noteCount, chords.noteCount * (scene->bars * 3840 / period)) << index;
        EXPECT_EQ (scene->parts[2].noteCount, storedHeader (kSecondStoredIndex + chordRow + 20).noteCount);
        EXPECT_GT (scene->parts[1].noteCount, 0) << index;
        if (sixteen)
        {
            EXPECT_EQ (laid.notes[0].start, kSecondStoredTable.notes[chords.firstNote].start);
            EXPECT_EQ (laid.notes[static_cast<std::size_t> (chords.noteCount)].start,
                       30720 + kSecondStoredTable.notes[chords.firstNote].start);
            // Ids start again at 0 with the second pass, so an id does not identify one note
            // within the laid part.
            EXPECT_EQ (laid.notes[static_cast<std::size_t> (chords.noteCount)].id, 0);
        }
    }
}

TEST (StoredPhrases, DerivedBassHoldsAcrossChordsSharingTheLowestPitchClass)
{
    ScenePart chords;
    const SceneNote kChords[] { { 0, 0, 960, 0, 0.8f, 0 },     { 1, 0, 960, 7, 0.8f, 0 },
                                { 2, 960, 960, 12, 0.6f, 0 },  { 3, 960, 960, 16, 0.6f, 0 },
                                { 4, 1920, 960, 5, 0.4f, 0 },  { 5, 3840, 480, -3, 1.0f, 0 } };
    for (const auto& n : kChords)
        chords.notes[static_cast<std::size_t> (chords.noteCount++)] = n;
    ScenePart bass;
    // The bass pitch is -24 plus the pitch class of the lowest chord note, so 5 gives -19. A
    // negative pitch must wrap upwards: -3 becomes 9 and gives -15, not -27. A held note keeps
    // three quarters of the first chord's velocity, 0.8 here, and ignores the later 0.6.
    deriveBass (chords, bass);
    ASSERT_EQ (bass.noteCount, 3);
    EXPECT_EQ (bass.notes[0], (SceneNote { 0, 0, 1920, -24, 0.8f * 0.75f, 0 })); // pitch class 0 held over two chords
    EXPECT_EQ (bass.notes[1], (SceneNote { 1, 1920, 960, -19, 0.4f * 0.75f, 0 }));
    EXPECT_EQ (bass.notes[2], (SceneNote { 2, 3840, 480, -15, 0.75f, 0 })); // gap skipped; -3 is class 9
}

TEST (StoredPhrases, EveryIndexBuildsWithAndWithoutCorrections)
{
    const auto begin = std::chrono::steady_clock::now();
    for (const bool corrections : { false, true })
        for (int index = 0; index < kCatalogueIndexCount; ++index)
        {
            const auto scene = buildCatalogueScene (index, corrections);
            // Only entries outside the stored tables have to pass validateScene; stored ones just
            // have to build.
            if (! isStoredIndex (index))
                EXPECT_TRUE (validateScene (*scene).empty()) << index;
            EXPECT_EQ (scene->generatorVersion, getCatalogueEntry (index).generatorVersion) << index;
        }
    // The time is printed for information and has no limit to fail.
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - begin;
    std::printf ("built 2 x 3476 catalogue scenes in %.2f s\n", seconds.count());
}
} // namespace
} // namespace tarvelo::onenote
