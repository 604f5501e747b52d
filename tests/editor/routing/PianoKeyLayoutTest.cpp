/*
 * Checks the geometry of a piano strip of 128 notes: how many white keys lie below a note, the
 * rectangle of a key, the key under a point and the names of the notes. The expected numbers come
 * from one fixed strip of 690 x 40, where 75 white keys are 9.2 px wide each and the black keys
 * reach down to 24.8.
 */
#include "editor/routing/PianoKeyLayout.h"

#include <gtest/gtest.h>

#include <array>

namespace tarvelo::ui
{
namespace
{
constexpr float kWidth = 690.0f;
constexpr float kHeight = 40.0f;
constexpr float kWhite = kWidth / 75.0f;

// The note of white key k counted from the left.
int whiteNote (int k)
{
    // The semitones of the white keys within an octave. Key 36 gives 12 * 5 + steps[1] = 62, and
    // key 74 gives 120 + 7 = 127.
    static constexpr std::array<int, 7> steps { 0, 2, 4, 5, 7, 9, 11 };
    return 12 * (k / 7) + steps[(std::size_t) (k % 7)];
}
} // namespace

TEST (PianoKeyLayout, SeventyFiveWhiteKeysAndTheBlackPitchClasses)
{
    int whites = 0;
    for (int note = 0; note < kNumPianoKeys; ++note)
        whites += isBlackPianoKey (note) ? 0 : 1;
    // Ten full octaves hold 70 white keys, and notes 120 to 127 add C, D, E, F and G.
    EXPECT_EQ (whites, 75);
    for (const auto pitchClass : { 1, 3, 6, 8, 10 })
        EXPECT_TRUE (isBlackPianoKey (60 + pitchClass)) << pitchClass;
    EXPECT_EQ (whiteKeysBelow (0), 0);
    EXPECT_EQ (whiteKeysBelow (60), 35);
    // One more than for 60, because the white key 60 itself now lies below.
    EXPECT_EQ (whiteKeysBelow (61), 36);
    EXPECT_EQ (whiteKeysBelow (127), 74);
    for (int k = 0; k < 75; ++k)
        ASSERT_EQ (whiteKeysBelow (whiteNote (k)), k);
}

TEST (PianoKeyLayout, KeyRectangles)
{
    const auto white = pianoKeyBounds (62, kWidth, kHeight); // D4, white key 36
    EXPECT_FLOAT_EQ (white.getX(), 36.0f * kWhite);
    EXPECT_FLOAT_EQ (white.getWidth(), kWhite);
    EXPECT_FLOAT_EQ (white.getHeight(), kHeight);
    const auto black = pianoKeyBounds (1, kWidth, kHeight);
    // A black key is centred on the boundary between its white neighbours: 0.69 plus half of 0.62
    // is 1 white key.
    EXPECT_FLOAT_EQ (black.getX(), 0.69f * kWhite);
    EXPECT_FLOAT_EQ (black.getY(), 0.0f);
    EXPECT_FLOAT_EQ (black.getWidth(), 0.62f * kWhite);
    EXPECT_FLOAT_EQ (black.getHeight(), 0.62f * kHeight);
}

TEST (PianoKeyLayout, KeyUnderAPoint)
{
    struct Case
    {
        float x, y;
        int key;
        const char* what;
    };
    // Black keys win where they overlap white ones, but only inside the strip's height: x 8 lies
    // within key 1, which starts at 6.35, yet y -5 and 45 give white key 0. Points beyond either
    // end are held to the nearest end. Key 126 is centred at 74 * 9.2 = 680.8 and starts near
    // 677.9, so 678.5 hits it.
    const Case cases[] {
        { 9.2f, 5.0f, 1, "upper part of C#-1 over the C/D boundary" },
        { 9.2f, 24.0f, 1, "just above 62 % of the height" },
        { 9.2f, 24.9f, 2, "below 62 %: the white key under x" },
        { 9.0f, 30.0f, 0, "the white key left of the boundary" },
        { 8.0f, 45.0f, 0, "below the strip: the white key under x" },
        { 8.0f, -5.0f, 0, "above the strip: the white key under x" },
        { -50.0f, 5.0f, 0, "left of the strip" },
        { -50.0f, 30.0f, 0, "left of the strip, low" },
        { 690.0f, 30.0f, 127, "at the right edge" },
        { 1000.0f, 5.0f, 127, "right of the strip" },
        { 678.5f, 10.0f, 126, "the last black key" },
        { 331.2f, 10.0f, 61, "C#4 over the C4/D4 boundary" },
        { 326.0f, 30.0f, 60, "C4 low" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (pianoKeyAt ({ c.x, c.y }, kWidth, kHeight), c.key) << c.what;
}

TEST (PianoKeyLayout, WhiteKeyBoundariesFallAtMultiplesOfAWhiteKey)
{
    for (const auto k : { 1, 3, 7, 10, 37, 52, 74 })
    {
        const auto boundary = (float) k * kWidth / 75.0f;
        // y 35 is below the black keys, so only white ones can answer. The 0.01 px offset keeps
        // the point clear of rounding at the boundary itself.
        EXPECT_EQ (pianoKeyAt ({ boundary + 0.01f, 35.0f }, kWidth, kHeight), whiteNote (k)) << k;
        EXPECT_EQ (pianoKeyAt ({ boundary - 0.01f, 35.0f }, kWidth, kHeight), whiteNote (k - 1)) << k;
    }
}

TEST (PianoKeyLayout, AStripWithoutWidth)
{
    // The white keys have no width here, so x cannot be divided by it to find a key; the answer is
    // key 0 on either side.
    EXPECT_EQ (pianoKeyAt ({ 5.0f, 5.0f }, 0.0f, kHeight), 0);
    EXPECT_EQ (pianoKeyAt ({ -5.0f, 5.0f }, 0.0f, 0.0f), 0);
}

TEST (PianoKeyLayout, NoteNames)
{
    // The octave is note / 12 - 1, so 47 gives 3 - 1 = 2 and 60 gives 4. Black keys are named as
    // sharps.
    EXPECT_EQ (pianoKeyName (0), "C-1");
    EXPECT_EQ (pianoKeyName (1), "C#-1");
    EXPECT_EQ (pianoKeyName (47), "B2");
    EXPECT_EQ (pianoKeyName (60), "C4");
    EXPECT_EQ (pianoKeyName (70), "A#4");
    EXPECT_EQ (pianoKeyName (120), "C9");
    EXPECT_EQ (pianoKeyName (127), "G9");
}
} // namespace tarvelo::ui
