/*
 * Paints the main page's decorations and embedded images into memory and checks single pixels,
 * column coverage and image sizes. Some tests paint the whole page background, others a single
 * decoration on a transparent canvas, where whatever is not transparent was drawn by that row. The
 * last two tests decode the Base64 pieces of the images, first intact and then deliberately
 * damaged, and compare the error texts.
 */
#include "pages/artwork/EmbeddedArtwork.h"
#include "pages/r34/MainPageRig.h"
#include "pages/r34/MainPageTables.h"
#include "pages/r34/PageArtwork.h"
#include "support/ImageSnapshots.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace tarvelo::ui::r34
{
namespace
{
namespace geometry = r35::geometry;

constexpr juce::uint32 kPageFill = 0xffe5e1d7;

// The reference has to exist in the table, because the search result is used directly.
const geometry::Decoration& decoration (std::string_view ref)
{
    return *std::find_if (geometry::kDecorations.begin(), geometry::kDecorations.end(),
                          [ref] (const auto& row) { return ref == row.sourceRef; });
}

// Calls paint alone, so the child components are missing from the image and cannot cover the
// pixels being checked.
juce::Image paintedPage (MainPage& page)
{
    juce::Image image (juce::Image::ARGB, MainPage::kWidth, MainPage::kHeight, true);
    juce::Graphics g (image);
    page.paint (g);
    return image;
}

juce::Image drawnAlone (const geometry::Decoration& row)
{
    juce::Image image (juce::Image::ARGB, MainPage::kWidth, MainPage::kHeight, true);
    juce::Graphics g (image);
    paintDecoration (g, row);
    return image;
}

// Adds up the coverage in one column, with toY excluded. For an opaque line the sum is its
// thickness, wherever it falls on the pixel grid: two rows covered by half give 0.5 + 0.5 = 1.
float alphaDownColumn (const juce::Image& image, int x, int fromY, int toY)
{
    float sum = 0.0f;
    for (int y = fromY; y < toY; ++y)
        sum += image.getPixelAt (x, y).getFloatAlpha();
    return sum;
}

// The columns of the area in which some pixel differs from the colour.
juce::Range<int> touchedColumns (const juce::Image& image, juce::Rectangle<int> area, juce::uint32 colour)
{
    int first = -1, last = -1;
    for (int x = area.getX(); x < area.getRight(); ++x)
        for (int y = area.getY(); y < area.getBottom(); ++y)
            if (image.getPixelAt (x, y).getARGB() != colour)
            {
                first = first < 0 ? x : first;
                last = x;
                break;
            }
    // The end is exclusive: if columns 3 to 7 were touched, the range is 3 to 8 with length 5. An
    // untouched area gives an empty range.
    return first < 0 ? juce::Range<int>() : juce::Range<int> (first, last + 1);
}

// Makes copies that a test can damage without touching the embedded data.
std::vector<std::string> piecesOf (const artwork::Base64Pieces& pieces)
{
    return { pieces.pieces, pieces.pieces + pieces.count };
}

// Returns the message of the failure, or an empty string when decoding succeeds. The pointers
// refer to the strings in pieces, which outlive the call.
std::string decodingError (const std::vector<std::string>& pieces)
{
    std::vector<const char*> pointers;
    for (const auto& piece : pieces)
        pointers.push_back (piece.c_str());
    try
    {
        (void) decodeEmbeddedImage (pointers.data(), pointers.size());
    }
    catch (const std::runtime_error& error)
    {
        return error.what();
    }
    return "";
}
} // namespace

TEST (R34PageArtwork, PageAtChosenPixels)
{
    test::MainPageRig rig;
    const auto image = paintedPage (*rig.page);
    tarvelo::test::saveSnapshotIfAsked (image, "QUORVANE_SNAPSHOT_DIR", "r34-main-page-artwork.png");
    juce::Image whole (juce::Image::ARGB, MainPage::kWidth, MainPage::kHeight, true);
    {
        juce::Graphics g (whole);
        rig.page->paintEntireComponent (g, false);
    }
    tarvelo::test::saveSnapshotIfAsked (whole, "QUORVANE_SNAPSHOT_DIR", "r34-main-page.png");

    EXPECT_EQ (image.getPixelAt (4, 760).getARGB(), kPageFill);
    EXPECT_EQ (image.getPixelAt (1530, 4).getARGB(), kPageFill);

    // PN-030: radius 0, the 1-unit outline inset by half a unit covers the edge pixels exactly.
    const auto& panel = decoration ("PN-030");
    ASSERT_EQ (panel.cornerRadius, 0.0f);
    EXPECT_EQ (image.getPixelAt (panel.x, panel.y).getARGB(), panel.stroke) << "a square corner";
    // One pixel further in both directions is already fill, so the outline is one pixel thick.
    EXPECT_EQ (image.getPixelAt (panel.x + 1, panel.y + 1).getARGB(), panel.fill);
    EXPECT_EQ (image.getPixelAt (panel.x + panel.w - 1, panel.y + 60).getARGB(), panel.stroke);
    EXPECT_EQ (image.getPixelAt (panel.x + 40, panel.y + panel.h - 1).getARGB(), panel.stroke);

    // TXT-082 "SRC 1": text drawn in the current font, centred in its row.
    const auto& caption = decoration ("TXT-082");
    const juce::Rectangle<int> area (caption.x, caption.y, caption.w, caption.h);
    // The colour is the ground behind the caption; whatever differs from it counts as text,
    // including the softened edges of the letters.
    const auto columns = touchedColumns (image, area, 0xffe6e1d3);
    ASSERT_FALSE (columns.isEmpty()) << "no text drawn";
    EXPECT_NEAR ((columns.getStart() + columns.getEnd()) * 0.5, area.getCentreX(), 2.0);
}

TEST (R34PageArtwork, ThinLineStrokesOneUnit)
{
    const auto& line = decoration ("LN-046");
    ASSERT_FLOAT_EQ (line.strokeWidth, 0.7f);
    ASSERT_EQ (line.h, 0);
    const auto image = drawnAlone (line);
    // The row asks for 0.7 units, yet the coverage adds up to about 1, so thin lines are widened
    // to one unit when drawn.
    EXPECT_NEAR (alphaDownColumn (image, line.x + 300, line.y - 4, line.y + 4), 1.0f, 0.05f);
    // Two pixels before the start nothing is drawn, so the stroke does not run on past its end.
    EXPECT_EQ (image.getPixelAt (line.x - 2, line.y).getAlpha(), 0);
    EXPECT_NEAR (alphaDownColumn (drawnAlone (decoration ("LN-045")), 400, 10, 18), 1.0f, 0.05f);
}

TEST (R34PageArtwork, EmptyTextLeavesItsRectangleUnchanged)
{
    const auto& text = decoration ("TXT-130");
    ASSERT_STREQ (text.text, "");
    const auto image = drawnAlone (text);
    // Colour 0 is the transparent canvas, so an empty range means that not a single pixel was
    // drawn.
    EXPECT_TRUE (touchedColumns (image, { text.x, text.y, text.w, text.h }, 0).isEmpty());
}

TEST (R34PageArtwork, ImagesKeepTheirProportionsCentred)
{
    // An opaque stand-in of the badge's size shows where the page's image lands.
    juce::Image badge (juce::Image::ARGB, 1000, 429, false);
    // The image was created without clearing its memory, so it has to be filled completely before
    // use.
    badge.clear (badge.getBounds(), juce::Colours::red);
    juce::Image canvas (juce::Image::ARGB, 200, 100, true);
    {
        juce::Graphics g (canvas);
        g.setColour (juce::Colours::blue);
        paintImage (g, badge, { 10, 20, 144, 47 });
    }
    const auto drawn = touchedColumns (canvas, { 0, 0, 200, 100 }, 0);
    // The height limits the size: 47 / 429 is about 0.1096, and 1000 times that is about 109.6
    // columns. Fitting to the width would need a height of about 62.
    EXPECT_NEAR (drawn.getLength(), 109.5, 1.5);
    EXPECT_NEAR ((drawn.getStart() + drawn.getEnd()) * 0.5, 10 + 72, 1.0);
    EXPECT_EQ (canvas.getPixelAt (50, 20).getARGB(), 0xffff0000u);
    // Row 66 is the last inside the rectangle, as 20 + 47 = 67 is the first below it.
    EXPECT_EQ (canvas.getPixelAt (50, 66).getARGB(), 0xffff0000u);
    EXPECT_EQ (canvas.getPixelAt (50, 67).getAlpha(), 0) << "47 high";

    // On the page, IMG-004 leaves the columns beside it on its rectangle as the frame painted them.
    test::MainPageRig rig;
    const auto page = paintedPage (*rig.page);
    const auto& node = geometry::imageNodes()[1];
    ASSERT_STREQ (node.sourceRef, "IMG-004");
    const auto frame = decoration ("PN-025").fill;
    const juce::Rectangle<int> area (node.x, node.y, node.w, node.h);
    const auto touched = touchedColumns (page, area, frame);
    ASSERT_FALSE (touched.isEmpty());
    // In a rectangle of 144 by 47 the badge leaves (144 - 109.6) / 2, about 17.2 columns on each
    // side, so 17 whole columns stay clear.
    EXPECT_GE (touched.getStart(), node.x + 17);
    EXPECT_LE (touched.getEnd(), node.x + node.w - 17);
}

TEST (R34PageArtwork, EmbeddedPiecesDecode)
{
    const auto& nameplate = geometry::imageNodes()[0];
    const auto& badge = geometry::imageNodes()[1];
    for (const auto& node : geometry::imageNodes())
        for (std::uint64_t i = 0; i < node.pieceCount; ++i)
        {
            const auto length = std::strlen (node.pieces[i]);
            EXPECT_LE (length, artwork::kMaxBase64Piece);
            // Four Base64 characters hold three bytes, so a length divisible by 4 means that no
            // group is split between two pieces.
            EXPECT_EQ (length % 4, 0u);
        }
    const auto a = decodeEmbeddedImage (nameplate.pieces, nameplate.pieceCount);
    const auto b = decodeEmbeddedImage (badge.pieces, badge.pieceCount);
    EXPECT_EQ (a.getBounds(), juce::Rectangle<int> (0, 0, 474, 49));
    EXPECT_EQ (b.getBounds(), juce::Rectangle<int> (0, 0, 1000, 429));
}

TEST (R34PageArtwork, DecodingFailuresNameTheirCause)
{
    auto pieces = piecesOf (artwork::r34NameplatePieces());
    // The intact pieces must decode first; otherwise the failures below would say nothing about
    // the damage.
    ASSERT_EQ (decodingError (pieces), "");

    auto badCharacter = pieces;
    // An asterisk is not in the Base64 alphabet, so this fails before there are bytes to read as
    // an image and gives a different message.
    badCharacter[1][8] = '*';
    EXPECT_EQ (decodingError (badCharacter), "Invalid embedded R35 Ost logo");

    // "bm90IGFuIGltYWdl" is the Base64 of "not an image".
    EXPECT_EQ (decodingError ({ "bm90IGFuIGltYWdl" }), "R35 Ost logo decoding failed");
    EXPECT_EQ (decodingError ({}), "R35 Ost logo decoding failed");
    EXPECT_EQ (decodingError ({ pieces[0] }), "R35 Ost logo decoding failed") << "a truncated PNG";
    auto damaged = pieces;
    // Swaps one valid Base64 character for another, so the text still decodes and only the image
    // data is wrong. The choice between A and B makes sure that the character really changes.
    damaged[0][400] = damaged[0][400] == 'A' ? 'B' : 'A';
    EXPECT_EQ (decodingError (damaged), "R35 Ost logo decoding failed") << "a PNG with a bad checksum";
}
} // namespace tarvelo::ui::r34
