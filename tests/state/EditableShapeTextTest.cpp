/*
 * Checks the JSON text form of the three editable shapes: writing, reading back, and refusing
 * malformed input. Small helpers nest the text: core() wraps a point list, v2() adds the four
 * trailing fields of format two, and each test joins such pieces behind a format number. A bad
 * case is placed beside valid shapes, so a refusal can be put down to that one piece. Reading is
 * all or nothing, and the output must stay as it was after a failure.
 */
#include "state/EditableShapeText.h"

#include <gtest/gtest.h>

namespace tarvelo::state
{
using dsp::mod::EditableShape;

namespace
{
juce::String core (const juce::String& points) { return "[16, 0, " + points + "]"; }
juce::String v2 (const juce::String& c) { return "[" + c + ", 0, 0, 0, 0.01]"; }
const juce::String kCore = core ("[0, 0, 0, 0], [0.5, 1, 0, 0], [1, 0, 0, 0]");

// Format 1 or 2 accepts just that format, while 0 accepts either, as FormatsAreRequiredAsAsked
// shows.
bool readText (const juce::String& text, int format, EditableShapes& shapes)
{
    return readEditableShapes (text, shapes, format);
}
} // namespace

TEST (EditableShapeText, WritesFormatTwoAndReadsItBack)
{
    EditableShapes shapes {};
    // 0.3333333f, -0.7f and the 1.0e-9f below have no exact short decimal form. The read shapes
    // must equal the originals exactly, so the writer has to keep enough digits for a float.
    shapes[1].points[1] = { 0.125f, 0.3333333f, -0.7f, 1 };
    shapes[1].baselineShape = 5;
    shapes[1].baselineFlags = 1;
    shapes[1].baselineValue = -0.1f;
    shapes[2].smoothing = 0.49f;
    shapes[0].smoothing = 1.0e-9f;

    const auto text = writeEditableShapes (shapes);
    // Point coordinates are written as 0.0 but the fourth field as 0. The difference matters on
    // reading, where a 0.0 in that integer field is refused.
    EXPECT_TRUE (text.startsWith ("[2, [[16, 0, [0.0, 0.0, 0.0, 0]")) << text;
    EditableShapes read;
    ASSERT_TRUE (readEditableShapes (text, read, 2));
    EXPECT_EQ (read, shapes);
}

TEST (EditableShapeText, FormatsAreRequiredAsAsked)
{
    const auto one = "[1, " + kCore + ", " + kCore + "]";
    const auto two = "[2, " + v2 (kCore) + ", " + v2 (kCore) + ", " + v2 (kCore) + "]";
    EditableShapes shapes;
    EXPECT_FALSE (readText (two, 1, shapes));
    EXPECT_FALSE (readText (one, 2, shapes));
    EXPECT_TRUE (readText (two, 0, shapes));
    ASSERT_TRUE (readText (one, 0, shapes));
    // Format one carries two shapes, so the third becomes the default instead of keeping what the
    // format two read above left there.
    EXPECT_EQ (shapes[2], EditableShape {});
    EXPECT_EQ (shapes[0].count, 3u);
    EXPECT_FALSE (readText ("[1, " + kCore + "]", 0, shapes));
}

TEST (EditableShapeText, RejectsBadCoresAndLeavesTheOutputUntouched)
{
    juce::String thirtyFour, thirtyThree;
    // Dividing by 33 puts the 34 points at rising x from 0 to exactly 1, so their number is the
    // only thing wrong. The 33 points below, divided by 32, are well formed in the same way and
    // are accepted.
    for (int i = 0; i < 34; ++i)
        thirtyFour << (i > 0 ? ", " : "") << "[" << juce::String (i / 33.0, 6) << ", 0, 0, 0]";
    for (int i = 0; i < 33; ++i)
        thirtyThree << (i > 0 ? ", " : "") << "[" << juce::String (i / 32.0, 6) << ", 0, 0, 0]";

    // Rising x is not enough: 0.5 to 0.5000001 and 0.9999995 to 1 both rise, but by too little.
    // The other cases break the range of y, the fourth field's value or type, the number of fields
    // in a point, or the leading 16.
    const juce::String bad[] {
        core ("[0, 0, 0, 0], [0.5, 0, 0, 0], [0.5, 0, 0, 0], [1, 0, 0, 0]"), // x not rising
        core ("[0, 0, 0, 0], [0.99, 0, 0, 0]"),                              // last x not 1
        core ("[0, 0, 0, 0], [0.5, 0, 0, 0], [0.5000001, 0, 0, 0], [1, 0, 0, 0]"),
        core ("[0, 0, 0, 0], [0.9999995, 0, 0, 0], [1, 0, 0, 0]"),
        core ("[0, 0, 0, 0], [1, 0, 0, 2]"),
        core ("[0, 0, 0, 0], [1, 0, 0, 0.0]"),
        core ("[0, 0, 0, 0], [1, 1.5, 0, 0]"),
        core ("[0, 0, 0], [1, 0, 0, 0]"),
        "[65, 0, [0, 0, 0, 0], [1, 0, 0, 0]]",
        core (thirtyFour),
    };
    EditableShapes shapes {};
    // A marker that has to survive every refused text in the loop, since all cases share this
    // output.
    shapes[0].timeGrid = 3;
    for (const auto& c : bad)
    {
        EXPECT_FALSE (readText ("[2, " + v2 (c) + ", " + v2 (kCore) + ", " + v2 (kCore) + "]", 2, shapes)) << c;
        EXPECT_EQ (shapes[0].timeGrid, 3);
    }
    EXPECT_TRUE (readText ("[2, " + v2 (core (thirtyThree)) + ", " + v2 (kCore) + ", " + v2 (kCore) + "]", 2, shapes));
    EXPECT_EQ (shapes[0].count, 33u);
}

TEST (EditableShapeText, RejectsBadFormatTwoFields)
{
    const juce::String bad[] {
        "[" + kCore + ", 7, 0, 0, 0.01]",
        "[" + kCore + ", 0, 4, 0, 0.01]",
        "[" + kCore + ", 0, 0, 1.5, 0.01]",
        "[" + kCore + ", 0, 0, 0, 0.5]",
        "[" + kCore + ", 0, 0, 0, 0]",
        "[" + kCore + ", 0.0, 0, 0, 0.01]",
        "[" + kCore + ", 0, 0, 0]",
    };
    EditableShape shape;
    for (const auto& text : bad)
        EXPECT_FALSE (readEditableShapeV2 (juce::JSON::parse (text), shape)) << text;
    // Pairs with the refused values above: 6 passes where 7 fails, 3 where 4 fails, and 0.49 where
    // 0.5 fails.
    EXPECT_TRUE (readEditableShapeV2 (juce::JSON::parse ("[" + kCore + ", 6, 3, -1, 0.49]"), shape));
}

TEST (EditableShapeText, RefusesOverlongAndDeepTexts)
{
    EditableShapes shapes;
    EXPECT_FALSE (readEditableShapes (juce::String::repeatedString (" ", 49153), shapes, 0));
    // The brackets balance and the text has only 600 characters, so the nesting is what counts
    // here, not the length.
    EXPECT_FALSE (readEditableShapes (juce::String::repeatedString ("[", 300) + juce::String::repeatedString ("]", 300), shapes, 0));
    EXPECT_FALSE (readEditableShapes (juce::var (3), shapes, 0));
}
} // namespace tarvelo::state
