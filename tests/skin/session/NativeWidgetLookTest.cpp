/*
 * Checks the helpers that draw native widgets: value text trimming, prefixes, disabled alpha,
 * grid, glow stroke, fitted text and the chevron box. Text helpers are compared by their returned
 * strings or by the bounds of the returned paths. Grid and glow are drawn into a cleared image and
 * judged by alpha at chosen pixels, with room for anti-aliasing where a line's exact strength
 * doesn't matter.
 */
#include "skin/session/NativeWidgetLook.h"

#include "editor/text/EmbeddedFonts.h"

#include <gtest/gtest.h>

namespace tarvelo::skin::native
{
namespace
{
// Cleared to transparent, so any alpha above 0 comes from the drawing under test.
juce::Image blank (int w, int h)
{
    return { juce::Image::ARGB, w, h, true, juce::SoftwareImageType() };
}

juce::uint8 alphaAt (const juce::Image& image, int x, int y)
{
    return image.getPixelAt (x, y).getAlpha();
}
} // namespace

TEST (NativeWidgetLook, ValueTextsLoseTrailingZerosOnlyWhenLongAndNumeric)
{
    // Four characters such as "1.50" stay as they are, while six such as "12.500" are trimmed. The
    // point goes too when no decimals remain, and trimming stops there: "100.00" becomes "100",
    // not "1". A unit makes the text non-numeric and leaves it whole.
    const struct
    {
        const char* shown;
        const char* drawn;
    } cases[] = {
        { "12.500", "12.5" },   { "1.50", "1.50" },     { "-0.000", "-0" }, { "100.00", "100" },
        { "+3.2500", "+3.25" }, { "1200", "1200" },     { "120000", "120000" }, // no point
        { "12.50 %", "12.50 %" }, { "0.500s", "0.500s" }, { "", "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (trimValueText (c.shown), juce::String (c.drawn)) << c.shown;
}

TEST (NativeWidgetLook, ValuePrefixesFollowTheOscillatorValueBoxes)
{
    // The five prefixes repeat in the same order for three groups of boxes, 033 to 037, 038 to 042
    // and 043 to 047, so the refs of a row lie 5 apart.
    const struct
    {
        const char* prefix;
        const char* refs[3];
    } rows[] = {
        { "OCT", { "VAL-033", "VAL-038", "VAL-043" } },    { "SEMI", { "VAL-034", "VAL-039", "VAL-044" } },
        { "FINE", { "VAL-035", "VAL-040", "VAL-045" } },   { "VOICES", { "VAL-036", "VAL-041", "VAL-046" } },
        { "POSITION", { "VAL-037", "VAL-042", "VAL-047" } },
    };
    for (const auto& row : rows)
        for (const auto* ref : row.refs)
            EXPECT_EQ (valuePrefixForRef (ref), juce::String (row.prefix)) << ref;
    // VAL-048 lies just past the last group, where a missing upper bound would start a fourth one.
    for (const auto* ref : { "VAL-002", "VAL-048", "BU-300", "" })
        EXPECT_TRUE (valuePrefixForRef (ref).isEmpty()) << ref;
}

TEST (NativeWidgetLook, ControlAlphaIsFullOrTheDisabledFraction)
{
    juce::Component control;
    EXPECT_FLOAT_EQ (controlAlpha (control), 1.0f);
    control.setEnabled (false);
    EXPECT_FLOAT_EQ (controlAlpha (control), 0.42f);
    // The ink keeps its colour on a disabled control; dimming comes from the alpha alone, so the
    // two must be combined when drawing.
    EXPECT_EQ (inkFor (control), juce::Colour (kNativeInk));
}

TEST (NativeWidgetLook, TheGridDrawsOnlyItsInnerLinesFaintly)
{
    auto image = blank (40, 20);
    {
        juce::Graphics g (image);
        // Doubling puts the lines at pixel columns 10, 20 and 30 and at pixel row 10, the places
        // sampled below.
        g.addTransform (juce::AffineTransform::scale (2.0f));
        drawDisplayGrid (g, { 0, 0, 20, 10 }, 4, 2); // lines at x = 5, 10, 15 and y = 5
    }
    // 0.17 of full alpha is 43.35; the added 1 allows for rounding, so the limit is 44. Row 3
    // keeps clear of the horizontal line, which would add its own alpha.
    const auto faint = juce::uint8 (0.17f * 255.0f + 1.0f);
    for (const auto x : { 10, 20, 30 })
    {
        EXPECT_GT (alphaAt (image, x, 3), 0) << x;
        EXPECT_LE (alphaAt (image, x, 3), faint) << x;
    }
    EXPECT_GT (alphaAt (image, 3, 10), 0);
    EXPECT_EQ (alphaAt (image, 0, 3), 0); // no outer frame
    EXPECT_EQ (alphaAt (image, 5, 3), 0); // inside a cell
    EXPECT_EQ (alphaAt (image, 5, 19), 0);
}

TEST (NativeWidgetLook, AGlowStrokeIsFullInItsCoreAndFaintAroundIt)
{
    auto image = blank (60, 20);
    {
        juce::Graphics g (image);
        juce::Path line;
        line.startNewSubPath (10, 10);
        line.lineTo (50, 10);
        drawGlowStroke (g, line, juce::Colour (kNativeInk), 2.0f);
    }
    EXPECT_EQ (image.getPixelAt (30, 10), juce::Colour (kNativeInk));
    // The stroke is 2 wide around y = 10. A halo of width + 6 = 8 reaches 4 to each side, up to y
    // = 6, so row 7 is inside it and row 2 is well beyond it.
    const auto halo = alphaAt (image, 30, 7); // within width + 6, outside width + 2.2
    EXPECT_GT (halo, 0);
    EXPECT_LT (halo, 0.1f * 255.0f);
    EXPECT_EQ (alphaAt (image, 30, 2), 0);
}

TEST (NativeWidgetLook, FittedTextIsPlacedByItsJustificationFlags)
{
    const auto font = ui::makeFont (8.0f, 1);
    const juce::Rectangle<float> area (10, 20, 200, 12);
    const auto left = fitTextPath ("ABC", font, area, juce::Justification::centredLeft).getBounds();
    const auto right = fitTextPath ("ABC", font, area, juce::Justification::centredRight).getBounds();
    const auto centre = fitTextPath ("ABC", font, area, juce::Justification::centred).getBounds();
    // The edges are those of the glyph outlines, not of the font's advance box, so side bearings
    // must not shift the text away from the area's edge.
    EXPECT_NEAR (left.getX(), area.getX(), 1e-3f);
    EXPECT_NEAR (right.getRight(), area.getRight(), 1e-3f);
    EXPECT_NEAR (centre.getCentreX(), area.getCentreX(), 1e-3f);
    EXPECT_NEAR (left.getHeight(), right.getHeight(), 1e-3f);
    EXPECT_GT (left.getHeight(), 0.0f);
    EXPECT_LT (left.getHeight(), area.getHeight());

    // A text too wide for the area is squeezed to its width.
    const auto squeezed = fitTextPath ("A LONG LONG LONG TEXT", font, { 0, 0, 20, 12 }, juce::Justification::centred);
    EXPECT_NEAR (squeezed.getBounds().getWidth(), 20.0f, 1e-3f);
    EXPECT_TRUE (fitTextPath ({}, font, area, juce::Justification::centred).isEmpty());
    // Spaces have no outline, so there are no bounds to fit; this has to end in an empty path and
    // not in a division by a zero width.
    EXPECT_TRUE (fitTextPath ("   ", font, area, juce::Justification::centred).isEmpty());
}

TEST (NativeWidgetLook, ATrailingDownTriangleBecomesTheChevronBox)
{
    auto image = blank (120, 30);
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (2.0f));
    const DisplayTextContext context { g, juce::Colour (kNativeInk), 1.0f };
    const juce::Rectangle<float> area (0, 0, 60, 15);
    // The escaped bytes are the UTF-8 form of the small down triangle. This call passes false
    // where the plain one passes true, so equal bounds show that the mark is taken out of the text
    // and reserves the same room as the box.
    const auto marked = drawDisplayText (context, juce::String::fromUTF8 ("LFO 1 \xe2\x96\xbe"), area, false, false, 8, false);
    const auto plain = drawDisplayText (context, "LFO 1", area, false, true, 8, false);
    EXPECT_EQ (marked.getBounds(), plain.getBounds());
    EXPECT_LE (marked.getBounds().getRight(), 60.0f - 10.0f - 2.0f + 1e-3f); // left of the box and its gap
    // The box takes 10 and its gap 2 of the 60 units, so the text is centred in the remaining 48,
    // at 24. Bounds are in units before the doubling.
    EXPECT_NEAR (marked.getBounds().getCentreX(), (60.0f - 12.0f) / 2.0f, 1e-3f);
}
} // namespace tarvelo::skin::native
