/*
 * Checks how arpeggio figures and phrase patterns turn into notes in part 2 of a Scene. Most tests
 * lay out chords as harmony contexts, fill in a choice by hand, call playArpFigures or
 * playPhrasePattern, and read the notes back from the same scene. Two others run drawArpChoice and
 * drawPhraseChoice over a range of seeds and hold the results against the tables they index. The
 * contexts have to be in place before a play call, since the chords decide where notes start, stop
 * or drop out.
 */
#include "phrases/ArpPattern.h"
#include "phrases/CompletePhrasePattern.h"
#include "phrases/FourBarHarmonyTables.h"
#include "phrases/MinorScale.h"
#include "phrases/RandomStreams.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace tarvelo::onenote
{
namespace
{
// Twelve set bits, one per pitch class, so no pitch is foreign to a chord with this set.
constexpr std::int32_t kAllClasses = 0xFFF;

// A context lists start, length, degree, pitch class set and root. The count doubles as the write
// index, so contexts are stored in the order the caller gives.
std::unique_ptr<Scene> sceneWith (std::initializer_list<HarmonyContext> contexts)
{
    auto scene = std::make_unique<Scene>();
    for (const auto& context : contexts)
        scene->contexts[static_cast<std::size_t> (scene->contextCount++)] = context;
    return scene;
}

// Contexts of equal length tiling the four bars.
std::unique_ptr<Scene> sceneOfEqualChords (int count)
{
    auto scene = std::make_unique<Scene>();
    // Integer division: count has to divide 15360, or the last chord ends short of the phrase.
    // Thirty chords get 512 ticks each.
    const auto length = 15360 / count;
    for (int i = 0; i < count; ++i)
        scene->contexts[static_cast<std::size_t> (scene->contextCount++)] = { i * length, length, 0, kAllClasses, 0 };
    return scene;
}

std::vector<std::int32_t> startsOf (const ScenePart& part)
{
    std::vector<std::int32_t> starts;
    for (int i = 0; i < part.noteCount; ++i)
        starts.push_back (part.notes[static_cast<std::size_t> (i)].start);
    return starts;
}

std::vector<std::int32_t> pitchClassesOf (const ScenePart& part)
{
    std::vector<std::int32_t> classes;
    for (int i = 0; i < part.noteCount; ++i)
        classes.push_back (pitchClassOf (part.notes[static_cast<std::size_t> (i)].pitch));
    return classes;
}

ArpChoice plainChoice (std::int32_t grid)
{
    ArpChoice choice;
    choice.grid = grid;
    choice.legato = 0.8f;
    return choice;
}
} // namespace

TEST (OneNoteFigurePatterns, FigureSlotsBoundTheStepsOfEveryFigure)
{
    // The results fit 48 divided by the slots, rounded down, with a floor of two: 48 / 9 gives 5
    // and 48 / 16 gives 3, while 48 / 30 would give 1 but yields 2. Zero slots give the same 48 as
    // one.
    EXPECT_EQ (figureMaxSteps (9), 5);
    EXPECT_EQ (figureMaxSteps (30), 2);
    EXPECT_EQ (figureMaxSteps (16), 3);
    EXPECT_EQ (figureMaxSteps (1), 48);
    EXPECT_EQ (figureMaxSteps (0), 48);

    // Six half bars and three thirds of a bar add up to 15360 ticks. No chord is longer than a
    // bar, so each takes one slot even under mask 0.
    auto nine = sceneWith ({ { 0, 1920, 0, 1, -1 },     { 1920, 1920, 0, 1, -1 },  { 3840, 1920, 0, 1, -1 },
                             { 5760, 1920, 0, 1, -1 },  { 7680, 1920, 0, 1, -1 },  { 9600, 1920, 0, 1, -1 },
                             { 11520, 1280, 0, 1, -1 }, { 12800, 1280, 0, 1, -1 }, { 14080, 1280, 0, 1, -1 } });
    EXPECT_EQ (countFigureSlots (*nine, 0), 9);
    EXPECT_EQ (countFigureSlots (*sceneOfEqualChords (30), 255), 30);

    // A three-bar chord: its first bar, then the bars whose first half bar the mask allows.
    auto threeBars = sceneWith ({ { 0, 3840, 0, 1, -1 }, { 3840, 11520, 0, 1, -1 } });
    // Bit n of the mask stands for half bar n, and 17 sets bits 0 and 4. The short chord counts
    // once and the long one for its first bar; its next bar begins at half bar 4 and is let in,
    // the last at half bar 6 is not. Mask 255 admits both, mask 0 neither.
    EXPECT_EQ (countFigureSlots (*threeBars, 17), 3);
    EXPECT_EQ (countFigureSlots (*threeBars, 255), 4);
    EXPECT_EQ (countFigureSlots (*threeBars, 0), 2);

    // Nine slots limit figure row 0 (eight steps) to five notes.
    playArpFigures (*nine, kArpFigures[0], 0, plainChoice (160));
    EXPECT_EQ (nine->parts[2].noteCount, 9 * 5);
}

// Bar 1 begins at half bar 2, whose bit is not in 17, yet it plays because the long chord starts
// there. The mask decides only about the bars that follow.
TEST (OneNoteFigurePatterns, MaskSeventeenPlaysOnlyHalfBarsZeroAndFourAfterAChordsFirstBar)
{
    for (const int family : { 1, 4 })
    {
        const auto& figure = *std::find_if (kArpFigures.begin(), kArpFigures.end(),
                                            [family] (const ArpFigure& row) { return row.family == family; });
        const auto mask = kArpFamilies[static_cast<std::size_t> (family)].halfBarMask;
        ASSERT_EQ (mask, 17u);
        auto scene = sceneWith ({ { 0, 3840, 0, pitchClassSet (0, 3, 7), -1 }, { 3840, 11520, 0, pitchClassSet (0, 3, 7), -1 } });
        playArpFigures (*scene, figure, mask, plainChoice (240));

        bool bars[4] {};
        for (const auto start : startsOf (scene->parts[2]))
            bars[start / 3840] = true;
        EXPECT_TRUE (bars[0]);
        EXPECT_TRUE (bars[1]); // the chord's first bar
        EXPECT_TRUE (bars[2]); // half bar 4
        EXPECT_FALSE (bars[3]) << family; // half bar 6
    }
}

TEST (OneNoteFigurePatterns, BackwardsAndRotatedVariantsKeepTheRhythm)
{
    const auto& figure = kArpFigures[0];
    // One chord of a full bar with all classes: eight steps of 160 ticks take 1280, so neither the
    // chord's end nor its pitch classes alter the figure.
    const auto play = [&figure] (std::int32_t variant, std::int32_t rotation) {
        auto scene = sceneWith ({ { 0, 3840, 0, kAllClasses, -1 } });
        auto choice = plainChoice (160);
        choice.variant = variant;
        choice.rotation = rotation;
        playArpFigures (*scene, figure, 255, choice);
        return scene;
    };
    const auto plain = play (0, 0);
    ASSERT_EQ (plain->parts[2].noteCount, 8);
    std::vector<std::int32_t> degrees;
    for (int g = 0; g < 8; ++g)
        degrees.push_back (pitchClassOf (scaleDegreePitch (figure.steps[static_cast<std::size_t> (g)].degree)));
    EXPECT_EQ (pitchClassesOf (plain->parts[2]), degrees);

    const auto sameRhythm = [&plain] (const Scene& other) {
        for (int i = 0; i < 8; ++i)
        {
            const auto& a = plain->parts[2].notes[static_cast<std::size_t> (i)];
            const auto& b = other.parts[2].notes[static_cast<std::size_t> (i)];
            EXPECT_EQ (a.start, b.start);
            EXPECT_EQ (a.length, b.length);
            EXPECT_EQ (a.velocity, b.velocity);
        }
    };

    const auto backwards = play (2, 0);
    auto reversed = degrees;
    std::reverse (reversed.begin(), reversed.end());
    EXPECT_EQ (pitchClassesOf (backwards->parts[2]), reversed);
    sameRhythm (*backwards);

    // Note i takes the pitch of step (i + rotation) mod 8, so rotation 3 begins on step 3 and ends
    // on step 2. Rotation 0 is the plain figure and is left out.
    for (std::int32_t rotation = 1; rotation < 8; ++rotation)
    {
        const auto rotated = play (1, rotation);
        auto expected = degrees;
        std::rotate (expected.begin(), expected.begin() + rotation, expected.end());
        EXPECT_EQ (pitchClassesOf (rotated->parts[2]), expected) << rotation;
        sameRhythm (*rotated);
    }
}

TEST (OneNoteFigurePatterns, DrawnArpChoicesStayInsideTheirTables)
{
    int variants[6] {};
    for (std::uint64_t seed = 0; seed < 600; ++seed)
    {
        auto state = seed;
        const auto choice = drawArpChoice (state);
        ASSERT_TRUE (choice.row >= 0 && choice.row < kArpFigureCount);
        EXPECT_EQ (kArpFigures[static_cast<std::size_t> (choice.row)].family, choice.family);
        ASSERT_TRUE (choice.variant >= 0 && choice.variant <= 5);
        ++variants[choice.variant];
        EXPECT_NE (std::find (kArpGateTable.begin(), kArpGateTable.end(), choice.grid), kArpGateTable.end());
        // Only variant 1 rotates. Its rotation starts at 1, since 0 would repeat the plain figure,
        // and stays below the row's step count.
        if (choice.variant == 1)
            EXPECT_TRUE (choice.rotation >= 1 && choice.rotation < kArpFigures[static_cast<std::size_t> (choice.row)].stepCount);
        else
            EXPECT_EQ (choice.rotation, 0);
        EXPECT_TRUE (choice.octaveBit == 0 || choice.octaveBit == 1);
        EXPECT_TRUE (choice.legato >= 0.62f && choice.legato < 0.8f);
    }
    // Of 600 draws, 350 are expected to be plain. The other five variants share 250, or 50 apiece
    // on average, against a bound of 25. The seeds are fixed, so the counts do not vary between
    // runs.
    EXPECT_GT (variants[0], 300); // 7 in 12
    for (int v = 1; v <= 5; ++v)
        EXPECT_GT (variants[v], 25) << v;
}

// The rate scales the pattern's ticks. At 0.5 a step written at tick 960 sounds at 480 and, in the
// second pass, at 7680 + 480 = 8160; two passes of 7680 ticks fill the four bars.
TEST (OneNoteFigurePatterns, RowTwoPlaysTwiceAtHalfRateAndOnceAtFullRate)
{
    const auto& row = kPhrasePatterns[2];
    const auto rates = phraseRates (row);
    ASSERT_EQ (rates.count, 2u);
    EXPECT_EQ (rates.rates[1], 0.5);

    std::vector<std::int32_t> once;
    for (int j = 0; j < row.stepCount; ++j)
        once.push_back (row.steps[static_cast<std::size_t> (j)].start);

    for (const double rate : { 0.5, 1.0 })
    {
        auto scene = sceneWith ({ { 0, 15360, 0, kAllClasses, 0 } });
        PhraseChoice choice;
        choice.family = 1;
        choice.row = 2;
        choice.rate = rate;
        playPhrasePattern (*scene, row, choice);

        std::vector<std::int32_t> expected;
        if (rate == 0.5)
            for (const std::int32_t loop : { 0, 7680 })
                for (const auto start : once)
                    expected.push_back (loop + start / 2);
        else
            expected = once;
        EXPECT_EQ (startsOf (scene->parts[2]), expected) << rate;
        EXPECT_EQ (scene->parts[2].rangeLow, 0);
        EXPECT_EQ (scene->parts[2].rangeHigh, 36);
    }
}

TEST (OneNoteFigurePatterns, PhraseRatesFollowTheStepUnitAndLoop)
{
    // Indexed by table row: row 2 may also run at half rate, rows 4 to 8 at double rate. A table
    // row added without an entry here meets an empty list and fails.
    const std::vector<double> expected[kPhrasePatternCount] { { 1.0 }, { 1.0 }, { 1.0, 0.5 }, { 1.0 }, { 1.0, 2.0 },
                                                              { 1.0, 2.0 }, { 1.0, 2.0 }, { 1.0, 2.0 }, { 1.0, 2.0 } };
    for (int r = 0; r < kPhrasePatternCount; ++r)
    {
        const auto rates = phraseRates (kPhrasePatterns[static_cast<std::size_t> (r)]);
        EXPECT_EQ (std::vector<double> (rates.rates.begin(), rates.rates.begin() + rates.count), expected[r]) << r;
    }
    for (std::uint64_t seed = 0; seed < 300; ++seed)
    {
        auto state = seed;
        const auto choice = drawPhraseChoice (state);
        ASSERT_TRUE (choice.row >= 0 && choice.row < kPhrasePatternCount);
        EXPECT_EQ (kPhrasePatterns[static_cast<std::size_t> (choice.row)].family, choice.family);
        EXPECT_TRUE (choice.variant >= 0 && choice.variant <= 3);
        const auto& allowed = expected[choice.row];
        EXPECT_NE (std::find (allowed.begin(), allowed.end(), choice.rate), allowed.end());
        EXPECT_TRUE (choice.octave == 0 || choice.octave == 12);
    }
}

TEST (OneNoteFigurePatterns, PhraseNotesEndWhereTheirPitchLeavesTheHarmony)
{
    PhrasePattern pattern;
    pattern.stepCount = 3;
    pattern.loopLength = 15360;
    pattern.stepUnit = 120;
    // A step lists start, length, target pitch and velocity. All three lengths overrun, so the
    // limits under test set the ends: 15000 passes the next step at 9600, 9600 + 2000 passes
    // 10560, and 10560 + 18000 passes the end of the phrase.
    pattern.steps[0] = { 0, 15000, 7, 100 };    // held over the chords that keep 7
    pattern.steps[1] = { 9600, 2000, 0, 100 };  // 8 ticks before the next step
    pattern.steps[2] = { 10560, 18000, 0, 100 }; // to tick 15336 at most
    auto scene = sceneWith ({ { 0, 3840, 0, pitchClassSet (0, 3, 7), 0 },
                              { 3840, 3840, 4, pitchClassSet (2, 7, 10), 7 },
                              { 7680, 7680, 0, pitchClassSet (0, 3, 7, 10), 0 } });
    playPhrasePattern (*scene, pattern, PhraseChoice {});

    const auto& part = scene->parts[2];
    ASSERT_EQ (part.noteCount, 3);
    EXPECT_EQ (part.notes[0].pitch, 7);
    EXPECT_EQ (part.notes[0].length, 9600 - 8); // 7 stays in every chord: it ends before the next step

    // With 7 gone from the last chord the harmony is the tighter limit: the note ends at 7680,
    // ahead of the 9592 that the next step allows.
    scene->contexts[2].pitchClasses = pitchClassSet (0, 3, 10);
    playPhrasePattern (*scene, pattern, PhraseChoice {});
    EXPECT_EQ (part.notes[0].length, 7680); // 7 leaves the harmony at the third chord
    EXPECT_EQ (part.notes[1].start, 9600);
    EXPECT_EQ (part.notes[1].length, 10560 - 8 - 9600);
    EXPECT_EQ (part.notes[2].start + part.notes[2].length, 15336);
    // The float comparison is exact, so the expected value divides by 127 first and scales by 0.84
    // after; another order could differ in the last bit.
    EXPECT_EQ (part.notes[2].velocity, 100.0f / 127.0f * 0.84f);
}

TEST (OneNoteFigurePatterns, PhraseVariantsChangeLateHeldNotesAndThinLatePassingSteps)
{
    // Step 1 is held and late, step 2 short, late and the third of its group of four.
    PhrasePattern pattern;
    pattern.stepCount = 4;
    pattern.loopLength = 15360;
    pattern.stepUnit = 120;
    pattern.steps[0] = { 0, 240, 0, 90 };
    // Tick 8000 falls in the second chord, which starts at 7680 and holds 2, so variant 0 plays
    // the target as written. Step 2 aims at 3, which {2, 7, 10} does not hold.
    pattern.steps[1] = { 8000, 960, 2, 90 };
    pattern.steps[2] = { 9600, 120, 3, 90 };
    pattern.steps[3] = { 9720, 120, 0, 90 };
    struct Case
    {
        std::int32_t variant;
        std::int32_t heldPitch;
        int notes;
    };
    // Under {2, 7, 10} (root 7): target 2 plays 2; up an octave 14; on the root 19.
    const Case cases[] { { 0, 2, 4 }, { 1, 14, 4 }, { 2, 19, 4 }, { 3, 2, 3 } };
    for (const auto& c : cases)
    {
        auto scene = sceneWith ({ { 0, 7680, 0, pitchClassSet (0, 3, 7), 0 }, { 7680, 7680, 4, pitchClassSet (2, 7, 10), 7 } });
        PhraseChoice choice;
        choice.variant = c.variant;
        playPhrasePattern (*scene, pattern, choice);
        const auto& part = scene->parts[2];
        ASSERT_EQ (part.noteCount, c.notes) << c.variant;
        // Index 1 is the held step in all four cases: step 0 sounds before it, and the note that
        // variant 3 drops comes later.
        EXPECT_EQ (part.notes[1].pitch, c.heldPitch) << c.variant;
    }
}
} // namespace tarvelo::onenote
