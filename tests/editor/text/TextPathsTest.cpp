/*
 * Checks how text set in a typeface becomes a path inside an area, along two routes. Tracked text
 * is scaled to the cap height, spread by a step per glyph and shrunk when the area is too narrow;
 * plain text keeps its size and is shortened with dots instead. Expected values come from
 * glyphPath or from widths measured in the same font, so they follow the typeface. elideText is
 * tested alone and also serves as the reference for makeTextPath.
 */
#include "editor/text/ElideText.h"
#include "editor/text/EmbeddedFonts.h"
#include "editor/text/TextPaths.h"
#include "editor/text/TextTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace tarvelo::ui
{
namespace
{
// Roomy enough that the tracked paths placed in it are not shrunk to fit.
const juce::Rectangle<float> kLargeArea (10.0f, 20.0f, 2000.0f, 400.0f);
// Extra distance per glyph for each 1.0 of tracking above 1, as a fraction of the cap height. At
// tracking 1.5 and a 10 px cap height the step is 0.5 * 1.177 * 10, about 5.9 px.
constexpr float kStepPerCapHeight = 0.5f * 2.3541667f;
} // namespace

TEST (TrackedTextPath, FullHeightIsTheCapHeightForRoundFlatAndDescendingText)
{
    const auto font = makeFont (10.0f, 0);
    // HEIGHT serves as the measure of the cap height. Scaling other text by this value over its
    // own height brings it to the same 10 px.
    const auto capHeight = test::pathHeight ("HEIGHT", font);
    for (const auto* text : { "OSC 1", "HI", "Gyp", "\xc3\x89TAT" /* ÉTAT */, "HEIGHT" })
    {
        SCOPED_TRACE (text);
        const auto natural = test::glyphPath (juce::CharPointer_UTF8 (text), font).getBounds();
        const auto path = makeTrackedTextPath (juce::CharPointer_UTF8 (text), font, kLargeArea,
                                               juce::Justification::centred, 1.0f);
        const auto bounds = path.getBounds();
        EXPECT_NEAR (bounds.getHeight(), 10.0f, 0.05f);
        // s = c / b.height scales the width alike: "HI" grows by about 1.04, "Gyp" shrinks.
        EXPECT_NEAR (bounds.getWidth(), natural.getWidth() * capHeight / natural.getHeight(), 0.01f);
    }
    const auto hi = test::glyphPath ("HI", font).getBounds();
    // 1600 / 1536 is about 1.042: HI is that much lower than HEIGHT, so it has to be enlarged.
    EXPECT_NEAR (capHeight / hi.getHeight(), 1600.0f / 1536.0f, 0.005f);
}

TEST (TrackedTextPath, TrackingMovesEachGlyphByItsIndexTimesTheStep)
{
    // "HEIGHT" is exactly as tall as the cap height, so it is not scaled.
    const auto font = makeFont (10.0f, 0);
    const auto capHeight = test::pathHeight ("HEIGHT", font);
    const auto plain = makeTrackedTextPath ("HEIGHT", font, kLargeArea, juce::Justification::left, 1.0f).getBounds();
    const auto wide = makeTrackedTextPath ("HEIGHT", font, kLargeArea, juce::Justification::left, 1.5f).getBounds();
    // The first glyph has index 0 and stays in place.
    EXPECT_FLOAT_EQ (wide.getX(), plain.getX());
    // The last of the six glyphs has index 5, so the right edge moves by five steps, about 5 * 5.9
    // = 29 px.
    EXPECT_NEAR (wide.getWidth() - plain.getWidth(), 5.0f * 0.5f * kStepPerCapHeight * capHeight, 0.01f);

    const auto two = makeTrackedTextPath ("II", font, kLargeArea, juce::Justification::left, 1.5f).getBounds();
    const auto twoPlain = makeTrackedTextPath ("II", font, kLargeArea, juce::Justification::left, 1.0f).getBounds();
    // II is itself scaled to the cap height. The step is applied before that scaling, so the
    // single step between the two letters grows by the same factor.
    const auto scale = capHeight / test::pathHeight ("II", font);
    EXPECT_NEAR (two.getWidth() - twoPlain.getWidth(), scale * 0.5f * kStepPerCapHeight * capHeight, 0.01f);
}

TEST (TrackedTextPath, PlacesLeftRightOrCentredAndAlwaysCentredVertically)
{
    const auto font = makeFont (9.0f, 1);
    const juce::Rectangle<float> area (100.0f, 50.0f, 300.0f, 40.0f);
    // The edge function picks the coordinate of the path's bounds that must meet the expected one.
    struct Case
    {
        juce::Justification justification;
        std::function<float (juce::Rectangle<float>)> edge;
        float expected;
    };
    // Only the horizontal part of the justification counts. bottomRight is still centred
    // vertically, and top, which has no horizontal flag, is centred horizontally.
    const Case cases[] = {
        { juce::Justification::centredLeft, [] (auto b) { return b.getX(); }, area.getX() },
        { juce::Justification::left, [] (auto b) { return b.getX(); }, area.getX() },
        { juce::Justification::centredRight, [] (auto b) { return b.getRight(); }, area.getRight() },
        { juce::Justification::bottomRight, [] (auto b) { return b.getRight(); }, area.getRight() },
        { juce::Justification::centred, [] (auto b) { return b.getCentreX(); }, area.getCentreX() },
        { juce::Justification::top, [] (auto b) { return b.getCentreX(); }, area.getCentreX() },
    };
    for (const auto& c : cases)
    {
        const auto bounds = makeTrackedTextPath ("OSC 1", font, area, c.justification, 1.2f).getBounds();
        EXPECT_NEAR (c.edge (bounds), c.expected, 0.01f) << c.justification.getFlags();
        EXPECT_NEAR (bounds.getCentreY(), area.getCentreY(), 0.01f) << c.justification.getFlags();
    }
}

TEST (TrackedTextPath, ShrinksToANarrowAreaAndIsEmptyForEmptyText)
{
    const auto font = makeFont (10.0f, 0);
    const juce::Rectangle<float> narrow (0.0f, 0.0f, 20.0f, 30.0f);
    // The text is naturally wider than 20 px, so the width sets the scale and the height drops
    // below 10 in proportion.
    const auto bounds = makeTrackedTextPath ("RESONANCE", font, narrow, juce::Justification::centred, 1.0f).getBounds();
    EXPECT_NEAR (bounds.getWidth(), 20.0f, 0.01f);
    EXPECT_LT (bounds.getHeight(), 10.0f);
    EXPECT_TRUE (makeTrackedTextPath ({}, font, kLargeArea, juce::Justification::centred, 1.0f).isEmpty());
    // Spaces have no outline, so there are no bounds to scale or place.
    EXPECT_TRUE (makeTrackedTextPath ("   ", font, kLargeArea, juce::Justification::centred, 1.0f).isEmpty());
}

TEST (ElideText, KeepsFittingTextAndEndsLongTextInDotsThatFit)
{
    const auto font = makeUiFont (10.0f, 0);
    // Limits measured in the font under test sit right at a boundary, whatever its glyph widths
    // are.
    const auto width = [&font] (const char* text) { return font.getStringWidthFloat (text); };
    struct Case
    {
        const char* name;
        juce::String text;
        float width;
        juce::String expected;
    };
    // An exact fit counts as fitting. Being 0.01 short of "A VERY LO..." costs the whole O, and
    // spaces left before the dots are dropped, so a result can be narrower than its limit. Below
    // the width of three dots the result is empty, not a shorter run of dots.
    const Case cases[] = {
        { "fits, trailing spaces kept", "PAD  ", width ("PAD  "), "PAD  " },
        { "long text shortened", "A VERY LONG PRESET NAME", width ("A VERY L..."), "A VERY L..." },
        { "just short of the next letter", "A VERY LONG PRESET NAME", width ("A VERY LO...") - 0.01f, "A VERY L..." },
        { "spaces before the dots removed", "AB   CDEFGH", width ("AB   ..."), "AB..." },
        { "only the dots fit", "ABCDEFGH", width ("..."), "..." },
        { "zero width", "ABC", 0.0f, "" },
        { "negative width", "ABC", -4.0f, "" },
        { "narrower than the dots", "ABCDEFGH", width ("...") - 0.5f, "" },
        { "empty text", "", 10.0f, "" },
    };
    for (const auto& c : cases)
    {
        const auto elided = elideText (c.text, font, c.width);
        EXPECT_EQ (elided, c.expected) << c.name;
        // A negative limit is checked as 0, the width of the empty result.
        EXPECT_LE (font.getStringWidthFloat (elided), std::max (c.width, 0.0f)) << c.name;
    }
}

TEST (ElideText, AVeryLongTextStillEndsInDotsThatFit)
{
    const auto font = makeUiFont (9.0f, 0);
    // 14000 characters, of which 120 px can hold just a small part.
    const auto text = juce::String::repeatedString ("PRESET ", 2000);
    const auto elided = elideText (text, font, 120.0f);
    EXPECT_TRUE (elided.endsWith ("..."));
    EXPECT_LE (font.getStringWidthFloat (elided), 120.0f);
}

TEST (TextPath, TooLongTextIsElidedCentredAndUnscaled)
{
    const auto font = makeUiFont (9.0f, 0);
    const juce::Rectangle<float> area (40.0f, 10.0f, 60.0f, 20.0f);
    const juce::String text ("SIGNATURE PRESETS BY BRISA");
    const auto elided = elideText (text, font, area.getWidth());
    // Makes sure the text really is too long for 60 px; otherwise the comparison below would not
    // exercise the shortening.
    ASSERT_TRUE (elided.endsWith ("..."));

    const auto bounds = makeTextPath (text, font, area, juce::Justification::centred).getBounds();
    // Bounds equal to those of the shortened text at its natural size show that the path was moved
    // but not scaled.
    const auto expected = test::glyphPath (elided, font).getBounds();
    EXPECT_NEAR (bounds.getWidth(), expected.getWidth(), 0.001f);
    EXPECT_NEAR (bounds.getHeight(), expected.getHeight(), 0.001f);
    EXPECT_NEAR (bounds.getCentreX(), area.getCentreX(), 0.001f);
    EXPECT_NEAR (bounds.getCentreY(), area.getCentreY(), 0.001f);

    const auto left = makeTextPath ("OK", font, area, juce::Justification::left).getBounds();
    const auto right = makeTextPath ("OK", font, area, juce::Justification::right).getBounds();
    EXPECT_NEAR (left.getX(), area.getX(), 0.001f);
    EXPECT_NEAR (right.getRight(), area.getRight(), 0.001f);
    EXPECT_TRUE (makeTextPath ("", font, area, juce::Justification::centred).isEmpty());
    EXPECT_TRUE (makeTextPath ("OK", font, area.withWidth (0.0f), juce::Justification::centred).isEmpty());
}
} // namespace tarvelo::ui
