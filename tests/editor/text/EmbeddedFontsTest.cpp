/*
 * Measures glyph outlines to check that a font made for a given height draws the word "HEIGHT"
 * that tall in each embedded face. Each face has a factor that turns the requested height into a
 * font size, and the tests compare the resulting outlines, the factors and the typeface chosen for
 * an index. The last test checks that a look and feel can be made to use the embedded regular face
 * by default.
 */
#include "editor/text/DefaultTypeface.h"
#include "editor/text/EmbeddedFonts.h"
#include "editor/text/TypefaceFont.h"
#include "editor/text/TextTestSupport.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace tarvelo::ui
{
namespace
{
juce::Font fontFor (const EmbeddedFace& face, float height, int index)
{
    // The two families have separate functions, each with its own range of indices.
    return face.family == FontFamily::primary ? makeFont (height, index) : makeUiFont (height, index);
}

// "H" against "HEIGHT" in the raw typeface, at a size where rounding does not show.
float flatToRoundCapitals (const EmbeddedFace& face)
{
    // Uses the typeface directly, without the height factor, so the ratio describes the outlines
    // alone.
    const auto font = fontWithHeight (embeddedTypeface (face.family, face.face), 1000.0f);
    return test::pathHeight ("H", font) / test::pathHeight ("HEIGHT", font);
}
} // namespace

TEST (EmbeddedFonts, HeightOfHeightIsTheRequestedHeightInEveryFace)
{
    for (const auto& face : kEmbeddedFaces)
    {
        const auto ratio = flatToRoundCapitals (face);
        for (const auto height : { 6.0f, 9.0f, 10.0f, 24.0f })
        {
            SCOPED_TRACE (juce::String (face.name) + " at " + juce::String (height));
            const auto font = fontFor (face, height, face.face);
            EXPECT_NEAR (test::pathHeight ("HEIGHT", font), height, 0.05f);
            // "H" has no round strokes and may be shorter than the whole word, so it is expected
            // at the face's own ratio of the requested height.
            EXPECT_NEAR (test::pathHeight ("H", font), height * ratio, 0.05f);
        }
    }
}

TEST (EmbeddedFonts, MichromaRoundCapitalsOvershootTheFlatOnes)
{
    // "H" spans 1536 font units, "HEIGHT" 1600: normalising on "H" would make "HEIGHT" too tall.
    EXPECT_NEAR (flatToRoundCapitals (kEmbeddedFaces[0]), 1536.0f / 1600.0f, 0.002f);
    // 24 × 1536 / 1600 = 23.04.
    EXPECT_NEAR (test::pathHeight ("H", makeFont (24.0f, 0)), 23.04f, 0.05f);
}

TEST (EmbeddedFonts, FacesAreDistinctAndAnIndexOutOfRangeReadsAsFaceZero)
{
    juce::StringArray names;
    for (const auto& face : kEmbeddedFaces)
        names.addIfNotAlreadyThere (embeddedTypeface (face.family, face.face)->getName() + "/"
                                    + embeddedTypeface (face.family, face.face)->getStyle());
    // Three primary faces and two secondary ones. A face that failed to load and fell back to
    // another would repeat a name and lower the count.
    EXPECT_EQ (names.size(), 5) << names.joinIntoString (", ").toStdString();

    // The primary indices run from 0 to 2, so 3 is the first one past the end; for the secondary
    // family it is 2.
    for (const auto face : { -1, 3, 99 })
        EXPECT_EQ (makeFont (10.0f, face).getTypefacePtr(), makeFont (10.0f, 0).getTypefacePtr()) << face;
    for (const auto face : { -1, 2, 99 })
        EXPECT_EQ (makeUiFont (10.0f, face).getTypefacePtr(), makeUiFont (10.0f, 0).getTypefacePtr()) << face;
    EXPECT_EQ (makeFont (10.0f, 2).getTypefacePtr(), embeddedTypeface (FontFamily::primary, 2));
    EXPECT_EQ (makeUiFont (10.0f, 1).getTypefacePtr(), embeddedTypeface (FontFamily::secondary, 1));
}

TEST (EmbeddedFonts, FactorsAreTheMeasuredOnes)
{
    const std::array<juce::Typeface::Ptr, 2> secondary { embeddedTypeface (FontFamily::secondary, 0),
                                                         embeddedTypeface (FontFamily::secondary, 1) };
    const auto factors = secondaryCapHeightFactors (secondary);
    // Compared exactly, because both sides must come from the same measurement and not from a
    // rounded constant.
    EXPECT_EQ (factors[0], embeddedCapHeightFactor (FontFamily::secondary, 0));
    EXPECT_EQ (factors[1], embeddedCapHeightFactor (FontFamily::secondary, 1));
    for (const auto& face : kEmbeddedFaces)
        EXPECT_GT (embeddedCapHeightFactor (face.family, face.face), 1.0f) << face.name;

    // A typeface whose "HEIGHT" has no outline gets the factor 1.
    juce::Typeface::Ptr blank (new juce::CustomTypeface());
    // These are the distinct letters of "HEIGHT", each with an empty path. The height measured is
    // zero, and the fallback to 1 avoids dividing by it.
    for (const auto* c = "HEIGT"; *c != 0; ++c)
        static_cast<juce::CustomTypeface&> (*blank).addGlyph (juce::juce_wchar (*c), {}, 0.6f);
    EXPECT_EQ (capHeightFactor (blank), 1.0f);
}

TEST (EmbeddedFonts, UiFontCapitalHIsTheRequestedHeightWithinTheOvershoot)
{
    const auto height = test::pathHeight ("H", makeUiFont (10.0f, 0));
    // The whole word is what gets scaled to 10, so the flat "H" may fall slightly short of that
    // but never exceed it.
    EXPECT_LE (height, 10.0f);
    EXPECT_GT (height, 9.7f);
}

TEST (DefaultTypeface, DefaultLookDrawsDefaultFontsInEmbeddedInterRegular)
{
    // The test main set the default look up as the product does.
    const auto inter = embeddedTypeface (FontFamily::secondary, 0);
    auto& look = juce::LookAndFeel::getDefaultLookAndFeel();
    EXPECT_EQ (look.getTypefaceForFont (juce::Font (12.0f)), inter);
    EXPECT_EQ (juce::Font (15.0f).getTypefacePtr()->getName(), inter->getName());

    // A new look and feel does not inherit the setting made on the default one, so it shows the
    // state before the call.
    juce::LookAndFeel_V4 fresh;
    const auto system = fresh.getTypefaceForFont (juce::Font (12.0f));
    // A machine without a usable sans-serif font has nothing to compare, so the check is skipped
    // there.
    if (system != nullptr && system->getName().isNotEmpty())
        EXPECT_NE (system->getName(), inter->getName()) << "a system sans-serif face is installed";
    useEmbeddedDefaultTypeface (fresh);
    EXPECT_EQ (fresh.getTypefaceForFont (juce::Font (12.0f)), inter);
    EXPECT_EQ (inter->getName(), "Inter");
}
} // namespace tarvelo::ui
