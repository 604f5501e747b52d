/*
 * Pins the geometry of the stroke font, which draws text as paths built from numbered segments.
 * One test compares the glyphs with a fixture file that lists where the segments lie and which of
 * them each glyph has. The others measure the bounds of generated paths to get advances, dot and
 * ring sizes and the scale of fitted text. Path strings are compared where two inputs must draw
 * alike.
 */
#include "editor/text/StrokeFont.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

namespace tarvelo::ui
{
namespace
{
constexpr float kUnit = 12.2f; // pixels per cap unit

struct Fixture
{
    std::map<int, juce::Line<float>> segments; // in cap units
    std::vector<std::pair<char, std::set<int>>> glyphs;
};

// Reads two kinds of row: the word segment with a number and two end points, or a glyph character
// followed by its segment numbers. A file that can't be opened gives an empty fixture, which the
// size checks in the test reject.
Fixture readFixture()
{
    Fixture fixture;
    std::ifstream in (QUORVANE_TEST_FIXTURES "/editor/stroke-font-glyphs.txt");
    std::string line;
    while (std::getline (in, line))
    {
        // A comment is a hash followed by a space, so a glyph row can't begin with a lone hash.
        if (line.rfind ("# ", 0) == 0 || line.empty())
            continue;
        std::istringstream fields (line);
        std::string head;
        fields >> head;
        if (head == "segment")
        {
            int n;
            float x1, y1, x2, y2;
            fields >> n >> x1 >> y1 >> x2 >> y2;
            fixture.segments[n] = { x1, y1, x2, y2 };
            continue;
        }
        std::set<int> segments;
        for (int s; fields >> s;)
            segments.insert (s);
        fixture.glyphs.push_back ({ head[0], segments });
    }
    return fixture;
}

juce::String text (const char* utf8)
{
    return juce::String (juce::CharPointer_UTF8 (utf8));
}

juce::String pathText (const juce::String& s, float weight = 1.2f)
{
    return makeStrokeFontPath (s, 3.0f, 4.0f, weight).toString();
}
} // namespace

// The middle of every segment lies inside the glyph exactly when the glyph has that segment
// (or, for the two halves of the middle bar, the whole bar).
TEST (StrokeFont, EveryGlyphDrawsTheSegmentsOfItsRow)
{
    const auto fixture = readFixture();
    ASSERT_EQ (fixture.segments.size(), 15u);
    ASSERT_EQ (fixture.glyphs.size(), 46u);
    for (const auto& [character, segments] : fixture.glyphs)
    {
        // Weight 0 still gives strokes some width, so contains() has an area to test, and it keeps
        // them thin enough not to reach the middles of neighbouring segments.
        const auto path = makeStrokeFontPath (juce::String::charToString (character), 0.0f, 0.0f, 0.0f);
        for (const auto& [n, segment] : fixture.segments)
        {
            // The fixture is in cap units: a midpoint at 0.5 is tested at 0.5 * 12.2 = 6.1 px.
            const auto middle = segment.getPointAlongLineProportionally (0.5f) * kUnit;
            const auto drawn = segments.count (n) > 0 || ((n == 7 || n == 8) && segments.count (6) > 0);
            EXPECT_EQ (path.contains (middle), drawn) << "glyph " << character << ", segment " << n;
        }
    }
}

TEST (StrokeFont, AdvancesOfLettersSpacesAndNarrowMarks)
{
    // Subtracting the right edge of B alone cancels B's shape and stroke width and leaves the
    // advance of what precedes it. For "a b" that is a letter plus a space, 9.028 + 5.368 =
    // 14.396.
    const auto rightOf = [] (const char* s) { return makeStrokeFontPath (s, 0.0f, 0.0f, 0.5f).getBounds().getRight(); };
    EXPECT_NEAR (rightOf ("a b") - rightOf ("b"), 14.396f, 0.001f);
    // A letter advances by 0.74 cap units, 0.74 * 12.2 = 9.028; the narrow marks below take 0.3,
    // which is 3.66.
    EXPECT_NEAR (rightOf ("AB") - rightOf ("B"), 9.028f, 0.001f);
    EXPECT_NEAR (rightOf (".B") - rightOf ("B"), 3.66f, 0.001f);
    EXPECT_NEAR (rightOf (":B") - rightOf ("B"), 3.66f, 0.001f);
    EXPECT_NEAR (rightOf ("'B") - rightOf ("B"), 3.66f, 0.001f);
    EXPECT_NEAR (rightOf (",B") - rightOf ("B"), 3.66f, 0.001f);
    // The literal is split because B is a hex digit and would otherwise be read as part of the
    // escape before it.
    EXPECT_NEAR (makeStrokeFontPath (text ("\xc2\xb7" "B"), 0.0f, 0.0f, 0.5f).getBounds().getRight() - rightOf ("B"), 5.368f, 0.001f);
    for (const auto* mark : { "%B", "*B", "\xe2\x80\xa6" "B" })
        EXPECT_NEAR (makeStrokeFontPath (text (mark), 0.0f, 0.0f, 0.5f).getBounds().getRight() - rightOf ("B"), 9.028f, 0.001f) << mark;
    // Spaces move the pen but add no outline.
    EXPECT_TRUE (makeStrokeFontPath ("   ", 0.0f, 0.0f, 1.0f).isEmpty());
}

// Text is folded to the font's own characters: lower case to capitals, the various dashes to a
// hyphen and curly quotes, double ones too, to an apostrophe. Comparing path strings shows that
// drawing follows the same folding as normaliseForStrokeFont. The A appended in the last loop also
// exposes a wrong advance.
TEST (StrokeFont, LowerCaseDashesQuotesAndUnknownCharacters)
{
    EXPECT_EQ (pathText ("cutoff env amt"), pathText ("CUTOFF ENV AMT"));
    EXPECT_EQ (normaliseForStrokeFont (text ("a\xe2\x80\x93" "b\xe2\x80\x99" "c")), "A-B'C");
    EXPECT_EQ (pathText (text ("1\xe2\x80\x93" "2")), pathText ("1-2"));
    EXPECT_EQ (pathText (text ("OSC\xe2\x80\x99S")), pathText ("OSC'S"));
    for (const auto* dash : { "\xe2\x80\x90", "\xe2\x80\x91", "\xe2\x80\x92", "\xe2\x80\x94", "\xe2\x88\x92" })
        EXPECT_EQ (normaliseForStrokeFont (text (dash)), "-");
    for (const auto* quote : { "\xe2\x80\x98", "\xe2\x80\x9c", "\xe2\x80\x9d" })
        EXPECT_EQ (normaliseForStrokeFont (text (quote)), "'");

    // An Arabic-Indic three, an ASCII sign without a glyph and a tab all draw
    // the question mark and advance 9.028.
    for (const auto* unknown : { "\xd9\xa3", "#", "\t" })
        EXPECT_EQ (pathText (text (unknown) + "A"), pathText ("?A")) << unknown;
}

TEST (StrokeFont, DotsAndPercentRingsHaveTheirRadii)
{
    for (const auto weight : { 0.0f, 0.14f, 1.2f })
    {
        SCOPED_TRACE (weight);
        const auto dot = makeStrokeFontPath (".", 2.0f, 3.0f, weight).getBounds();
        // The weight adds to the radius: at 0.14 the dot has radius 0.667 and is 1.334 px wide,
        // while its centre stays put.
        const auto radius = 0.527f + weight;
        EXPECT_NEAR (dot.getCentreX(), 2.0f + 0.976f, 1e-4f);
        EXPECT_NEAR (dot.getCentreY(), 3.0f + 11.529f, 1e-4f);
        EXPECT_NEAR (dot.getWidth(), 2.0f * radius, 1e-4f);
        EXPECT_NEAR (dot.getHeight(), 2.0f * radius, 1e-4f);

        // The left-most points of the upper ring: its left corner, reached by the capsules on
        // either side of it at a quarter pi / 3 off the horizontal.
        const auto percent = makeStrokeFontPath ("%", 2.0f, 3.0f, weight).getBounds();
        // At weight 0 the corner lies at 2 + 1.586 - 0.976 = 2.61, and the stroke reaches 0.344 *
        // cos (15 degrees) = 0.332 further left, to about 2.278.
        EXPECT_NEAR (percent.getX(), 2.0f + 1.586f - 0.976f - (0.344f + weight) * std::cos (juce::MathConstants<float>::pi / 12.0f), 1e-4f);
    }
}

TEST (StrokeFont, FittedTextNeverGrowsBeyondItsLimitAndPlacesByJustification)
{
    // Weight 0.14 matches the strokes of fitted text, so the heights compared below differ by the
    // scale alone.
    const auto natural = makeStrokeFontPath ("LEVEL", 0.0f, 0.0f, 0.14f).getBounds();
    const juce::Rectangle<float> huge (0.0f, 0.0f, 10000.0f, 10000.0f);
    for (const auto justification : { juce::Justification::left, juce::Justification::right, juce::Justification::centred })
    {
        const auto bounds = makeFittedStrokeTextPath ("LEVEL", huge, justification).getBounds();
        // The scale stops at 0.918, which is 11.2 / 12.2, however much room there is.
        EXPECT_NEAR (bounds.getHeight(), natural.getHeight() * 0.91803277f, 1e-3f);
        EXPECT_NEAR (bounds.getCentreY(), 5000.0f, 1e-2f);
    }
    EXPECT_NEAR (makeFittedStrokeTextPath ("LEVEL", huge, juce::Justification::right).getBounds().getRight(), 10000.0f, 1e-2f);

    // Here the height is the tighter limit. LEVEL is about 5 * 9.028 = 45 px wide unscaled, so it
    // has room sideways and shrinks until its bounds, strokes included, are 6 px high.
    const juce::Rectangle<float> small (5.0f, 5.0f, 100.0f, 6.0f);
    const auto fitted = makeFittedStrokeTextPath ("LEVEL", small, juce::Justification::left).getBounds();
    EXPECT_NEAR (fitted.getHeight(), 6.0f, 1e-3f);
    EXPECT_NEAR (fitted.getX(), 5.0f, 1e-3f);

    // An area without width or height, or text without characters, gives an empty path.
    EXPECT_TRUE (makeFittedStrokeTextPath ("LEVEL", {}, juce::Justification::centred).isEmpty());
    EXPECT_TRUE (makeFittedStrokeTextPath ("LEVEL", { 0.0f, 0.0f, 50.0f, 0.0f }, juce::Justification::centred).isEmpty());
    EXPECT_TRUE (makeFittedStrokeTextPath ("", huge, juce::Justification::centred).isEmpty());
}
} // namespace tarvelo::ui
