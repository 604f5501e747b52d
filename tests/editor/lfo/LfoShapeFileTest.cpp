/*
 * Checks the JSON text form of an editable LFO shape in both directions. A shape is written to
 * text, parsed with the bounded parser and read back, and must come out equal and write the same
 * text again. Version 1 files, which carry no baseline, must load with default values. Refusals
 * are tested by breaking a valid parsed file in one place and checking that the reader returns
 * false and leaves the caller's shape as it was.
 */
#include "editor/lfo/LfoShapeFile.h"

#include "platform/BoundedJson.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace tarvelo::ui044
{
using dsp::mod::EditableShape;

namespace
{
// EXPECT is used because ASSERT macros need a function returning void; after a parse failure the
// test goes on with whatever the parser left.
juce::var parse (const juce::String& text)
{
    juce::var parsed;
    EXPECT_TRUE (platform::parseBoundedJson (text, parsed)) << text;
    return parsed;
}

// 33 points with curves, holds, values below zero, built-in mode 3 and both end flags.
EditableShape fullShape()
{
    EditableShape shape;
    shape.count = EditableShape::kMaxPoints;
    for (std::uint32_t i = 0; i < shape.count; ++i)
    {
        // With 33 points t is i / 32, so the first x is exactly 0 and the last exactly 1, as the
        // reader demands.
        const auto t = float (i) / float (shape.count - 1);
        // The curve cycles through five values from -0.6666 to 0.6666, and points 0, 3, 6 and so
        // on get kind 1.
        shape.points[i] = { t, std::sin (t * 7.0f) * 0.9f, (float (i % 5) - 2.0f) * 0.3333f, int (i % 3 == 0) };
    }
    shape.timeGrid = 32;
    shape.valueGrid = 7;
    shape.baselineShape = 3;
    shape.baselineFlags = 3;
    shape.baselineValue = -0.375f;
    shape.smoothing = 0.123f;
    // Sanitized up front, so a round trip is compared with a shape that already obeys the rules.
    return EditableShape::sanitize (shape);
}

// A var shares its array by reference, so edits through these helpers change the parsed file in
// place. The property must exist and hold an array, as the pointer is dereferenced unchecked.
juce::Array<juce::var>& pointsOf (juce::var& file) { return *file["points"].getArray(); }
juce::Array<juce::var>& pointOf (juce::var& file, int i) { return *pointsOf (file).getReference (i).getArray(); }
juce::Array<juce::var>& baselineOf (juce::var& file) { return *file["baseline"].getArray(); }
void set (juce::var& file, const char* key, const juce::var& value) { file.getDynamicObject()->setProperty (key, value); }

juce::var pointsWith (int count)
{
    juce::Array<juce::var> points;
    // For 34 points x runs from 0 to 1 in steps of 1/33, leaving the count as the broken rule.
    for (int i = 0; i < count; ++i)
        points.add (juce::Array<juce::var> { double (i) / double (count - 1), 0.0, 0.0, 0 });
    return points;
}
} // namespace

TEST (LfoShapeFile, VersionOneLoadsWithTheShapeDefaults)
{
    EditableShape shape;
    // Values other than the defaults are set first, so the checks below fail if the reader merely
    // leaves missing fields alone.
    shape.baselineShape = 4;
    shape.smoothing = 0.3f;
    ASSERT_TRUE (readLfoShapeFile (parse (R"({"format": "QUORVANE LFO", "version": 1, "timeGrid": 8,
        "valueGrid": 4, "points": [[0, -1, 0, 1], [0.5, 1, 0.25, 0], [1, 0, 0, 0]]})"),
                                   shape));
    EXPECT_EQ (shape.baselineShape, 0);
    EXPECT_EQ (shape.baselineFlags, 0u);
    EXPECT_EQ (shape.baselineValue, 0.0f);
    EXPECT_EQ (shape.smoothing, 0.01f);
    EXPECT_EQ (shape.count, 3u);
    EXPECT_EQ (shape.timeGrid, 8);
    EXPECT_EQ (shape.valueGrid, 4);
    // A point is stored as x, y, curve and kind, in that order.
    EXPECT_EQ (shape.points[0], (EditableShape::Point { 0.0f, -1.0f, 0.0f, 1 }));
    EXPECT_EQ (shape.points[1], (EditableShape::Point { 0.5f, 1.0f, 0.25f, 0 }));
}

TEST (LfoShapeFile, AFullShapeWritesReadsAndWritesBackToTheSameText)
{
    const auto shape = fullShape();
    ASSERT_EQ (shape.count, EditableShape::kMaxPoints);
    const auto text = lfoShapeFileText (shape);
    // Pins the key order, the spacing and the way a zero is written as 0.0, not just the values.
    EXPECT_TRUE (text.startsWith (R"({"format": "QUORVANE LFO", "version": 2, "timeGrid": 32, "valueGrid": 7, "points": [[0.0, )"))
        << text;

    EditableShape read;
    ASSERT_TRUE (readLfoShapeFile (parse (text), read));
    EXPECT_EQ (read, shape);
    // Equal text after a second write shows that the printed numbers keep enough digits to restore
    // the same floats.
    EXPECT_EQ (lfoShapeFileText (read), text);
}

TEST (LfoShapeFile, TheTextIsOneLineEndingInCrLfWithoutAByteOrderMark)
{
    const auto text = lfoShapeFileText (fullShape());
    const auto utf8 = text.toStdString();
    ASSERT_GE (utf8.size(), 3u);
    EXPECT_NE (utf8.substr (0, 3), "\xEF\xBB\xBF");
    EXPECT_EQ (utf8.front(), '{');
    EXPECT_EQ (utf8.substr (utf8.size() - 2), "\r\n");
    // The first line break found is the final pair, so the text before it is a single line.
    EXPECT_EQ (utf8.find_first_of ("\r\n"), utf8.size() - 2);
}

TEST (LfoShapeFile, EveryBrokenRuleRefusesTheFileAndLeavesTheShapeUntouched)
{
    struct Case
    {
        const char* name;
        // Edits a freshly parsed valid file in place.
        std::function<void (juce::var&)> breakFile;
    };
    // A baseline lists mode, flags, value and smoothing, hence indexes 0, 1 and 3. The version
    // must be an integer: 2.0 and "2" are refused although they look equal to 2. Neighbouring
    // points need more than a tiny gap in x: 5e-7 is under the 1e-6 limit.
    const Case cases[] = {
        { "a baseline of 3 elements", [] (juce::var& f) { baselineOf (f).removeLast(); } },
        { "no baseline in version 2", [] (juce::var& f) { f.getDynamicObject()->removeProperty ("baseline"); } },
        { "mode 7", [] (juce::var& f) { baselineOf (f).set (0, 7); } },
        { "flags 4", [] (juce::var& f) { baselineOf (f).set (1, 4); } },
        { "smoothing 0.5", [] (juce::var& f) { baselineOf (f).set (3, 0.5); } },
        { "start x 0.0001", [] (juce::var& f) { pointOf (f, 0).set (0, 0.0001); } },
        { "end x 0.9999", [] (juce::var& f) { pointOf (f, pointsOf (f).size() - 1).set (0, 0.9999); } },
        { "two points at one x", [] (juce::var& f) { pointOf (f, 2).set (0, pointOf (f, 1)[0]); } },
        { "kind 2", [] (juce::var& f) { pointOf (f, 1).set (3, 2); } },
        { "a grid of 65", [] (juce::var& f) { set (f, "timeGrid", 65); } },
        { "a missing valueGrid", [] (juce::var& f) { f.getDynamicObject()->removeProperty ("valueGrid"); } },
        { "version 2.0", [] (juce::var& f) { set (f, "version", 2.0); } },
        { "version \"2\"", [] (juce::var& f) { set (f, "version", "2"); } },
        { "version 3", [] (juce::var& f) { set (f, "version", 3); } },
        { "34 points", [] (juce::var& f) { set (f, "points", pointsWith (34)); } },
        { "1 point", [] (juce::var& f) { set (f, "points", pointsWith (1)); } },
        { "a point of 5 elements", [] (juce::var& f) { pointOf (f, 1).add (0); } },
        { "a point that is not finite",
          [] (juce::var& f) { pointOf (f, 1).set (1, std::numeric_limits<double>::quiet_NaN()); } },
        { "a y above 1", [] (juce::var& f) { pointOf (f, 1).set (1, 1.5); } },
        { "format QUORVANE LFO2", [] (juce::var& f) { set (f, "format", "QUORVANE LFO2"); } },
        { "an array instead of an object", [] (juce::var& f) { f = juce::Array<juce::var> { 1, 2 }; } },
        { "a point inside 1e-6 of its neighbour",
          [] (juce::var& f) { pointOf (f, 2).set (0, double (pointOf (f, 1)[0]) + 5.0e-7); } },
    };

    const auto original = fullShape();
    for (const auto& c : cases)
    {
        // Parsed again for every case, because the previous one damaged its copy.
        auto file = parse (lfoShapeFileText (original));
        c.breakFile (file);
        auto shape = original;
        // Without this difference a reader that copied points before failing would go unnoticed,
        // since the file holds the same values as the shape.
        shape.points[4].y = 0.0625f; // a marker the file does not hold
        const auto before = shape;
        EXPECT_FALSE (readLfoShapeFile (file, shape)) << c.name;
        EXPECT_EQ (shape, before) << c.name;
    }
}

// The control for the refusals above: the same file without a break is accepted, so those failures
// come from the breaks.
TEST (LfoShapeFile, TheUnbrokenFixtureReads)
{
    EditableShape shape;
    EXPECT_TRUE (readLfoShapeFile (parse (lfoShapeFileText (fullShape())), shape));
    EXPECT_EQ (shape, fullShape());
}
} // namespace tarvelo::ui044
