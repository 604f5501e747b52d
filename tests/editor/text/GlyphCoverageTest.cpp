/*
 * Checks the coverage table against the embedded typefaces themselves. A character counts as
 * covered when its outline at 100 px is not empty and differs from what is drawn for a code point
 * the face lacks. The table's face mask picks the faces a row applies to, and its drawing kind
 * says whether those faces must have the glyph.
 */
#include "editor/text/EmbeddedFonts.h"
#include "editor/text/GlyphCoverage.h"
#include "editor/text/TypefaceFont.h"
#include "editor/text/TextTestSupport.h"

#include <gtest/gtest.h>

namespace tarvelo::ui
{
namespace
{
// What JUCE draws for a code point the face has not: compared with it, a covered character has
// its own outline.
constexpr juce::juce_wchar kSurelyMissing = 0x10fffd;

// Appends the advance, so two characters with the same shape but different widths still compare as
// different.
juce::String outlineOf (juce::juce_wchar c, const juce::Font& font)
{
    return test::glyphPath (juce::String::charToString (c), font).toString()
           + "/" + juce::String (font.getStringWidthFloat (juce::String::charToString (c)));
}

bool covers (const EmbeddedFace& face, juce::juce_wchar c)
{
    const auto font = fontWithHeight (embeddedTypeface (face.family, face.face), 100.0f);
    return ! test::glyphPath (juce::String::charToString (c), font).isEmpty()
           && outlineOf (c, font) != outlineOf (kSurelyMissing, font);
}
} // namespace

TEST (GlyphCoverage, EveryFaceHasTheGlyphsItDrawsAndNoneOfThoseDrawnAsPaths)
{
    for (size_t i = 0; i < kEmbeddedFaces.size(); ++i)
    {
        const auto& face = kEmbeddedFaces[i];
        EXPECT_TRUE (covers (face, 'H')) << face.name;
        for (const auto& row : kGlyphCoverage)
        {
            // Bit i of the mask stands for kEmbeddedFaces[i], so a mask of 5 checks faces 0 and 2
            // for this row.
            if ((row.faces >> i) & 1u)
                EXPECT_EQ (covers (face, juce::juce_wchar (row.character)), row.drawing == GlyphDrawing::glyph)
                    << face.name << " U+" << juce::String::toHexString (int (row.character)).toUpperCase() << " (" << row.use << ")";
        }
    }
}

TEST (GlyphCoverage, TheMenuMarkIsDrawnByPath)
{
    const auto mark = std::find_if (kGlyphCoverage.begin(), kGlyphCoverage.end(),
                                    [] (const CoveredCharacter& row) { return row.character == U'\u25be'; });
    // Stops here when the row is gone, as the next lines dereference the iterator.
    ASSERT_NE (mark, kGlyphCoverage.end());
    EXPECT_EQ (mark->drawing, GlyphDrawing::path);
    EXPECT_EQ (mark->faces, kAllEmbeddedFaces);
}
} // namespace tarvelo::ui
