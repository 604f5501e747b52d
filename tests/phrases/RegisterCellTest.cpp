#include "phrases/RegisterCell.h"

#include "support/SourceRowFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace tarvelo::onenote
{
namespace
{
constexpr int kChords = 0;
constexpr int kBass = 1;

void addNote (Scene& scene, int part, std::int32_t start, std::int32_t length, std::int32_t pitch)
{
    scene.parts[static_cast<std::size_t> (part)].appendNote (start, length, pitch, 0.7f, false);
}

std::unique_ptr<Scene> sceneOfEightBars()
{
    auto scene = std::make_unique<Scene>();
    scene->bars = 8;
    return scene;
}
} // namespace

TEST (RegisterCells, CellsTileThePhraseAtEveryChordAndBassBoundary)
{
    auto scene = sceneOfEightBars();
    addNote (*scene, kChords, 0, 3840, 0);
    addNote (*scene, kChords, 0, 7680, 7);
    addNote (*scene, kBass, 1920, 3840, -24);
    const auto cells = buildRegisterCells (*scene, 0);
    const std::vector<std::pair<std::int32_t, std::int32_t>> expected { { 0, 1920 }, { 1920, 3840 }, { 3840, 5760 },
                                                                        { 5760, 7680 }, { 7680, 30720 } };
    ASSERT_EQ (cells.size(), expected.size());
    for (std::size_t i = 0; i < cells.size(); ++i)
        EXPECT_EQ (std::make_pair (cells[i].start, cells[i].end), expected[i]);
    EXPECT_EQ (cells[0].chordClasses, (1u << 0) | (1u << 7));
    EXPECT_EQ (cells[2].chordClasses, 1u << 7);
    EXPECT_EQ (cells[4].chordClasses, 0u);
}

TEST (RegisterCells, SemitonesFromTheBassAlwaysClashAndFromTheChordOnlyOffTheChord)
{
    auto scene = sceneOfEightBars();
    addNote (*scene, kChords, 0, 30720, 0);
    addNote (*scene, kChords, 0, 30720, 11);
    addNote (*scene, kBass, 0, 30720, -22); // class 2
    const auto cells = buildRegisterCells (*scene, 0);
    const auto& cell = cells.at (0);
    const auto clash = [&] (std::int32_t pitch) { return cell.clash[cellEntry (pitch)]; };

    EXPECT_TRUE (clash (-21));  // a semitone above the bass, whatever the chord
    EXPECT_TRUE (clash (-23));
    EXPECT_TRUE (clash (-9));   // a minor ninth above the bass
    EXPECT_TRUE (clash (-35));
    EXPECT_FALSE (clash (-10)); // an octave and a tone away
    EXPECT_TRUE (clash (1));    // off the chord, a semitone above 0
    EXPECT_TRUE (clash (10));   // off the chord, a semitone below 11
    EXPECT_FALSE (clash (12));  // a chord tone a semitone above 11
    EXPECT_FALSE (clash (-1));  // a chord tone a semitone below 0
    EXPECT_FALSE (clash (24));  // a minor ninth above 11, but a chord tone
    EXPECT_TRUE (clash (13));   // a minor ninth above 0, off the chord
}

TEST (RegisterCells, AllowedAndCostFollowScaleAndChord)
{
    auto scene = sceneOfEightBars();
    addNote (*scene, kChords, 0, 3840, 4); // class 4 is off the scale
    addNote (*scene, kChords, 0, 3840, 7);
    const auto cells = buildRegisterCells (*scene, 0);
    const auto& chord = cells.at (0);
    const auto& empty = cells.at (1);

    EXPECT_TRUE (chord.allowed[cellEntry (16)]);  // a chord tone off the scale
    EXPECT_FALSE (empty.allowed[cellEntry (16)]);
    EXPECT_TRUE (empty.allowed[cellEntry (-60)]); // scale tones everywhere
    EXPECT_FALSE (empty.allowed[cellEntry (-1)]);

    EXPECT_EQ (chord.cost[cellEntry (7)], 2);     // 4 and 7 within three semitones
    EXPECT_EQ (chord.cost[cellEntry (5)], 2 + 8); // and off the chord
    EXPECT_EQ (chord.cost[cellEntry (10)], 1 + 8);
    EXPECT_EQ (chord.cost[cellEntry (30)], 8);
    for (auto pitch = kCellLowestPitch; pitch <= kCellHighestPitch; ++pitch)
        EXPECT_EQ (empty.cost[cellEntry (pitch)], 0);
}

TEST (RegisterCells, ThePitchChoiceRefusesTheBassSemitoneAndTiesTakeTheLowerPitch)
{
    auto scene = sceneOfEightBars();
    addNote (*scene, kBass, 0, 3840, -10);
    addNote (*scene, kChords, 0, 3840, 3);
    auto& part = scene->parts[2];
    part.rangeLow = -12;
    part.rangeHigh = 48;
    const auto cells = buildRegisterCells (*scene, 0);

    // -9 is a semitone above the bass, 3 a minor ninth: both scale tones, 3 even the chord's.
    EXPECT_NE (part.choosePitchInCells (cells, 0, 3840, -9), -9);
    EXPECT_NE (part.choosePitchInCells (cells, 0, 3840, 3), 3);
    // Without chord notes only the distance counts, 5 per semitone per tick.
    EXPECT_EQ (part.choosePitchInCells (cells, 3840, 7680, 7), 7);
    EXPECT_EQ (part.choosePitchInCells (cells, 3840, 7680, 1), 0);  // 0 and 2 tie: the lower
    EXPECT_EQ (part.choosePitchInCells (cells, 3840, 7680, -1), 0); // -2 costs one semitone more
    EXPECT_EQ (part.choosePitchInCells (cells, 3840, 7680, 100), 48);

    // A note of the part occupies its pitch; an empty range fits nothing.
    part.appendNote (3840, 960, 7, 0.5f, false);
    EXPECT_EQ (part.choosePitchInCells (cells, 4000, 5000, 7), 8);
    part.rangeHigh = -13;
    EXPECT_EQ (part.choosePitchInCells (cells, 3840, 7680, 0), kNoCellPitch);
}

TEST (RegisterCells, CellCostIsWeighedByTheTicksOfEachOverlap)
{
    // Over [0, 960) the chord 3, 7 makes 5 cost 8 + 2 per tick; from 960 on nothing sounds.
    auto scene = sceneOfEightBars();
    addNote (*scene, kChords, 0, 960, 3);
    addNote (*scene, kChords, 0, 960, 7);
    auto& part = scene->parts[2];
    part.rangeLow = 0;
    part.rangeHigh = 12;
    const auto cells = buildRegisterCells (*scene, 0);
    // Reference 5 over [0, 9600): 5 costs 960 x 10; 3 costs 960 x 1 + 9600 x 5 x 2.
    EXPECT_EQ (part.choosePitchInCells (cells, 0, 9600, 5), 5);
    // Over [0, 960) with reference 4: 5 costs 960 x 10 + 960 x 5, 3 costs 960 x 1 + 960 x 5.
    EXPECT_EQ (part.choosePitchInCells (cells, 0, 960, 4), 3);
}
} // namespace tarvelo::onenote
