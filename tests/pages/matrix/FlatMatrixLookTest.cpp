/*
 * Paints the flat matrix look into small images in memory and checks single pixels or the columns
 * that text covers. draw starts from a transparent image, so alpha is enough to find text where
 * nothing else is painted. Colours are compared through near, which allows for rounding in
 * blending; a false near with a larger tolerance shows that a colour is clearly absent. Where text
 * size matters, a caption is compared with a reference drawn in the same test, so no font
 * measurements are written down.
 */
#include "editor/text/DefaultTypeface.h"
#include "editor/text/EmbeddedFonts.h"
#include "pages/matrix/FlatMatrixLook.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

namespace tarvelo::ui
{
namespace
{
const juce::Colour kFill = juce::Colour (0xff121211).darker (0.2f);
const juce::Colour kRaised (0xff282726);
const juce::Colour kAccent (0xffef8e84);
const juce::Colour kRule (0xff3c3b3a);

juce::Image draw (int width, int height, const std::function<void (juce::Graphics&)>& paint)
{
    juce::Image image (juce::Image::ARGB, width, height, true);
    juce::Graphics g (image);
    paint (g);
    return image;
}

::testing::AssertionResult near (juce::Colour actual, juce::Colour expected, int tolerance = 2)
{
    // Only red, green and blue are compared; a difference in alpha goes unnoticed.
    const auto off = [] (juce::uint8 a, juce::uint8 b) { return std::abs (int (a) - int (b)); };
    if (off (actual.getRed(), expected.getRed()) <= tolerance && off (actual.getGreen(), expected.getGreen()) <= tolerance
        && off (actual.getBlue(), expected.getBlue()) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual.toDisplayString (true) << " is not " << expected.toDisplayString (true);
}

// Separates text from the selector's other colours: the fills are too dark, and the accent, though
// bright, has a saturation of about 0.45.
bool isText (juce::Colour c) { return c.getAlpha() > 0 && c.getBrightness() > 0.45f && c.getSaturation() < 0.3f; }

struct FlatLookTest : ::testing::Test
{
    // The embedded font becomes the default before each test, so that text widths do not depend on
    // the fonts installed.
    void SetUp() override { useEmbeddedDefaultTypefaceOnDefaultLook(); }
    FlatMatrixLook look;
};

TEST_F (FlatLookTest, ThreeSegmentsStartAtFractionalPositions)
{
    const auto image = draw (100, 32, [this] (juce::Graphics& g)
                             { look.drawSegmentedSelector (g, { 0.0f, 0.0f, 100.0f, 32.0f }, { "", "", "" }, 2, true); });
    // The selected fill starts at 66.67 + 1: column 67 is only partly covered, 68 wholly.
    EXPECT_TRUE (near (image.getPixelAt (66, 16), kFill));
    // A third of column 67 is covered, so it must match neither colour; a fill moved to whole
    // pixels would match one of them.
    EXPECT_FALSE (near (image.getPixelAt (67, 16), kRaised, 4));
    EXPECT_FALSE (near (image.getPixelAt (67, 16), kFill, 4));
    EXPECT_TRUE (near (image.getPixelAt (68, 16), kRaised));
    EXPECT_TRUE (near (image.getPixelAt (97, 16), kRaised));
}

TEST_F (FlatLookTest, TwoSegmentsOf48WithAnAccentLineAndTextsInTheirBoxes)
{
    const auto image = draw (96, 32, [this] (juce::Graphics& g)
                             { look.drawSegmentedSelector (g, { 0.0f, 0.0f, 96.0f, 32.0f }, { "UNIPOLAR", "BIPOLAR" }, 1, true); });
    EXPECT_TRUE (near (image.getPixelAt (47, 16), kFill));
    EXPECT_TRUE (near (image.getPixelAt (50, 16), kRaised));
    EXPECT_EQ (image.getPixelAt (49, 16).getARGB(), kRaised.getARGB());
    EXPECT_TRUE (near (image.getPixelAt (48, 16), kFill)) << "the selected segment's fill starts at l + 1";
    // The accent line starts 3 after the segment's left edge at 48 and ends 3 before its right
    // edge at 96, so it covers columns 51 to 92 of row 30.
    for (const int x : { 51, 70, 92 })
        EXPECT_TRUE (near (image.getPixelAt (x, 30), kAccent)) << x;
    for (const int x : { 50, 93 })
        EXPECT_FALSE (near (image.getPixelAt (x, 30), kAccent, 12)) << x;
    EXPECT_FALSE (near (image.getPixelAt (70, 29), kAccent, 12));

    // Texts shrunk into (8, 2, 32, 28) and (56, 2, 32, 28).
    int inFirst = 0, inSecond = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 96; ++x)
        {
            if (! isText (image.getPixelAt (x, y)))
                continue;
            const bool first = x >= 8 && x < 40 && y >= 2 && y < 30;
            const bool second = x >= 56 && x < 88 && y >= 2 && y < 30;
            EXPECT_TRUE (first || second) << x << ", " << y;
            inFirst += first;
            inSecond += second;
        }
    // Without a least count, a selector that drew no text would pass the loop above.
    EXPECT_GT (inFirst, 10);
    EXPECT_GT (inSecond, 10);
}

// The same two points would show the raised fill and the accent line if segment 1 were drawn as
// selected.
TEST_F (FlatLookTest, ADisabledSelectorShowsNoSelection)
{
    const auto image = draw (96, 32, [this] (juce::Graphics& g)
                             { look.drawSegmentedSelector (g, { 0.0f, 0.0f, 96.0f, 32.0f }, { "", "" }, 1, false); });
    EXPECT_TRUE (near (image.getPixelAt (60, 16), kFill));
    EXPECT_TRUE (near (image.getPixelAt (60, 30), kFill));
}

TEST_F (FlatLookTest, PanelsFillDarkAndTheirOutlineFollowsTheHighlight)
{
    for (const bool highlighted : { true, false })
    {
        const auto image = draw (40, 20, [&] (juce::Graphics& g)
                                 { look.drawPanel (g, { 0.0f, 0.0f, 40.0f, 20.0f }, 3.0f, highlighted); });
        EXPECT_EQ (image.getPixelAt (20, 10).getARGB(), kFill.getARGB());
        // overlaidWith works out the opaque colour that a partly transparent line leaves on the
        // fill. One pixel further in lies a black line at 0.36, the same in both states.
        const auto outline = kFill.overlaidWith (kRule.withAlpha (highlighted ? 0.95f : 0.58f));
        EXPECT_TRUE (near (image.getPixelAt (20, 0), outline)) << highlighted;
        EXPECT_TRUE (near (image.getPixelAt (0, 10), outline)) << highlighted;
        EXPECT_TRUE (near (image.getPixelAt (20, 1), kFill.overlaidWith (juce::Colours::black.withAlpha (0.36f))));
    }
}

// The columns holding text, first and last; -1, -1 when none.
std::pair<int, int> textColumns (const juce::Image& image)
{
    // Faint edge pixels of alpha 40 or less are ignored. One hit settles a column, so the scan
    // moves on to the next.
    int first = -1, last = -1;
    for (int x = 0; x < image.getWidth(); ++x)
        for (int y = 0; y < image.getHeight(); ++y)
            if (image.getPixelAt (x, y).getAlpha() > 40)
            {
                first = first < 0 ? x : first;
                last = x;
                break;
            }
    return { first, last };
}

TEST_F (FlatLookTest, CaptionsPickTheirFontByStyleHeightAndShrinkToFit)
{
    const auto caption = [this] (float styleHeight, int width)
    {
        return draw (width, 24, [&] (juce::Graphics& g)
                     { look.drawCaption (g, "MOD SOURCES", { 0, 0, width, 24 }, styleHeight, 0.0f, 1.0f,
                                         juce::Justification::centredLeft); });
    };
    const auto reference = [] (float fontHeight)
    {
        return draw (200, 24, [&] (juce::Graphics& g)
                     {
                         g.setColour (juce::Colour (0xffdce0de));
                         g.setFont (makeFont (fontHeight, 1));
                         g.drawFittedText ("MOD SOURCES", { 0, 2, 200, 20 }, juce::Justification::centredLeft, 1, 1.0f);
                     });
    };
    const auto width = [] (const juce::Image& image) { return textColumns (image).second - textColumns (image).first; };

    // Style height 9 gives font height 11, 12 gives 12 and 15 gives 14. The last check shows that
    // 11 and 12 differ in width, without which the first two would not tell them apart.
    EXPECT_EQ (width (caption (9.0f, 200)), width (reference (11.0f)));
    EXPECT_EQ (width (caption (12.0f, 200)), width (reference (12.0f)));
    EXPECT_EQ (width (caption (15.0f, 200)), width (reference (14.0f)));
    EXPECT_LT (width (reference (11.0f)), width (reference (12.0f)));

    const auto narrow = caption (9.0f, 40);
    const auto [first, last] = textColumns (narrow);
    // A first column of -1 would mean that no text was drawn at all.
    EXPECT_GE (first, 0);
    EXPECT_LE (last, 39);
    EXPECT_GE (last, 33) << "shrunk, not cut short";
}

TEST_F (FlatLookTest, ControlTextIsACaptionInsetByFive)
{
    const auto text = [this] (bool control)
    {
        return draw (100, 24, [&] (juce::Graphics& g)
                     {
                         if (control)
                             look.drawControlText (g, "AB", { 0, 0, 100, 24 }, 9.0f, 0.0f, 1.0f, juce::Justification::centredLeft);
                         else
                             look.drawCaption (g, "AB", { 5, 0, 90, 24 }, 9.0f, 0.0f, 1.0f, juce::Justification::centredLeft);
                     });
    };
    // Two images without text would also agree, at -1; the check below excludes that.
    EXPECT_EQ (textColumns (text (true)), textColumns (text (false)));
    EXPECT_GE (textColumns (text (true)).first, 5);
}
} // namespace
} // namespace tarvelo::ui
