/*
 * Renders a real preset browser into an image and judges the drawing by single pixels and small
 * areas. Each test builds a RenderRig, which opens a browser on three presets and selects a row by
 * name, then takes a snapshot and samples it. Flat fills are compared through expectColour, while
 * text, outlines and the glyph are judged by their red excess or an ink count. The sample
 * positions are worked out by hand from the layout, so a layout change has to be carried over into
 * them.
 */
#include "pages/presets/PresetBrowserLayout.h"

#include "support/ImageSnapshots.h"
#include "support/MessagePump.h"
#include "support/PresetBrowserRig.h"

#include <gtest/gtest.h>

namespace tarvelo::ui
{
namespace
{
using namespace browser;
using test::child;
using test::preset;

// The card sits at (37, 37.8) in a browser of 1130 x 600; the list's x 0 at the card's x 204.
constexpr float kCardTop = 37.8f;
constexpr int kListLeft = 37 + 204;
constexpr float kListTop = kCardTop + 142.0f;

// An opaque white ground, so the see-through backdrop blends with a known colour and the result
// can be computed.
struct White : juce::Component
{
    void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::white); }
};

// A browser of 1130 x 600 over a white parent, the first row of the name selected, Amber Pad a
// favourite and Chord Bloom a signature preset.
struct RenderRig
{
    explicit RenderRig (const juce::String& selectedName)
    {
        // The favourite is stored before the browser is opened, so the first render can already
        // show its star filled.
        EXPECT_TRUE (FavoriteStore (rig.favorites).setFavorite (rig.identityOf ("Amber Pad"), true));
        browser = rig.open();
        parent.setBounds (0, 0, 1130, 600);
        parent.addAndMakeVisible (*browser);
        browser->setBounds (parent.getLocalBounds());
        // Looking the row up by name spares the tests any assumption about the sort order.
        auto names = rig.names (*browser);
        test::resultsOf (*browser).selectRow (names.indexOf (selectedName));
    }

    // At scale 1 one image pixel is one component pixel, so layout positions serve directly as
    // image coordinates.
    juce::Image render() { return parent.createComponentSnapshot (parent.getLocalBounds(), true, 1.0f); }
    int rowOf (const juce::String& name) { return rig.names (*browser).indexOf (name); }
    // Middle of a 32 pixel row, cut to a whole pixel: the list starts at 37.8 + 142 = 179.8, so
    // row 0 gives 195 and row 1 gives 227. It holds while the list is not scrolled.
    static int rowY (int row) { return int (kListTop + 32.0f * float (row) + 16.0f); }

    test::BrowserRig rig { { preset ("Amber Pad", "PAD", "Night", "Ann"), preset ("Bright Bass", "BASS", "Night") },
                           { preset ("Chord Bloom", "PAD", "Contemporary", "Corvo Audio") } };
    White parent;
    // Declared last so that it is destroyed first, while its parent and the rig that opened it
    // still exist.
    std::unique_ptr<PresetBrowser> browser;
};

// Compares red, green and blue separately and ignores alpha. With tolerance 2, an expected 140
// accepts 138 to 142.
void expectColour (juce::Colour actual, juce::Colour expected, int tolerance, const char* what)
{
    const auto near = [&] (juce::uint8 a, juce::uint8 b) { return std::abs (int (a) - int (b)) <= tolerance; };
    EXPECT_TRUE (near (actual.getRed(), expected.getRed()) && near (actual.getGreen(), expected.getGreen())
                 && near (actual.getBlue(), expected.getBlue()))
        << what << ": " << actual.toDisplayString (false) << " instead of " << expected.toDisplayString (false);
}

// The greatest red-over-green excess in the area: the accent ink shows as a large one.
int reddest (const juce::Image& image, juce::Rectangle<int> area)
{
    // The lowest difference two channels can have, so any pixel can replace it; an empty area
    // returns it unchanged.
    int most = -255;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto c = image.getPixelAt (x, y);
            most = std::max (most, int (c.getRed()) - int (c.getGreen()));
        }
    return most;
}

TEST (PresetBrowserDrawing, TheBackdropSelectionStarsAndAccentButtonsShowTheirColours)
{
    RenderRig r ("Amber Pad");
    const auto image = r.render();
    test::saveSnapshotIfAsked (image, "QUORVANE_BROWSER_SNAPSHOTS", "preset-browser.png");
    const auto accent = accentColour();

    // This point lies outside the card, which starts at x 37. White under 45 % black leaves 255 x
    // 0.55, about 140 in each channel.
    expectColour (image.getPixelAt (10, 10), juce::Colours::white.overlaidWith (juce::Colours::black.withAlpha (0.45f)), 2,
                  "backdrop");

    const auto amber = RenderRig::rowY (r.rowOf ("Amber Pad"));
    const auto bass = RenderRig::rowY (r.rowOf ("Bright Bass"));
    // Both rows are sampled 515 pixels into the list, left of the star's area that starts at 530,
    // so the star does not disturb the fill.
    const auto selectedFill = juce::Colour (kDarkFillColour).overlaidWith (accent.withAlpha (0.16f));
    expectColour (image.getPixelAt (kListLeft + 515, amber), selectedFill, 2, "selected row");
    expectColour (image.getPixelAt (kListLeft + 515, bass), juce::Colour (kDarkFillColour), 2, "row at rest");
    EXPECT_GT (reddest (image, { kListLeft + 10, amber - 8, 120, 16 }), 60) << "a selected name in the accent";
    EXPECT_LT (reddest (image, { kListLeft + 10, bass - 8, 120, 16 }), 20) << "a name at rest in the text colour";

    // One x tells the two kinds of star apart: a filled one shows the accent at its middle, an
    // outlined one the row's fill. The ink count then proves that an outline exists, as a missing
    // star would pass the middle check too.
    expectColour (image.getPixelAt (kListLeft + 538, amber), accent.withAlpha (1.0f), 40, "a favourite's filled star");
    expectColour (image.getPixelAt (kListLeft + 538, bass), juce::Colour (kDarkFillColour), 8, "an outlined star's middle");
    EXPECT_GT (test::inkPixels (image, { kListLeft + 530, bass - 8, 16, 16 }, 0.3f), 8) << "its outline";

    const auto closeMiddle = int (kCardTop + 16.0f + 14.0f);
    expectColour (image.getPixelAt (37 + 1004, closeMiddle), accent, 12, "close button outline");

    // All Presets, toggled: bank panel (24, 54) in the card, the button at y 30 in the panel.
    const auto filterTop = int (kCardTop + 54.0f + 30.0f);
    // The panel colour is read from the picture just above the button, and the tint is laid over
    // it by calculation. filterTop is 121.8 cut to 121, so the samples lie at y 119 and 127.
    const auto under = image.getPixelAt (37 + 24 + 6, filterTop - 2);
    expectColour (image.getPixelAt (37 + 24 + 6, filterTop + 6), under.overlaidWith (accent.withAlpha (0.18f)), 4,
                  "toggled filter fill");
}

TEST (PresetBrowserDrawing, ASelectedSignatureRowKeepsItsNameInkInsideItsOutline)
{
    RenderRig r ("Chord Bloom");
    const auto image = r.render();
    const auto row = r.rowOf ("Chord Bloom");
    const auto y = RenderRig::rowY (row);
    // A selected ordinary row turns its name to the accent; here the limit is that of a name at
    // rest. The ink count keeps a row without any name from passing.
    EXPECT_LT (reddest (image, { kListLeft + 10, y - 8, 120, 16 }), 20) << "the name stays 0xffdce0de";
    EXPECT_GT (test::inkPixels (image, { kListLeft + 10, y - 8, 120, 16 }, 0.6f), 10);
    // The selection tint carries some red of its own, so the outline is measured against the fill
    // of the same row and must exceed its red excess by more than 5.
    const auto fill = image.getPixelAt (kListLeft + 515, y);
    EXPECT_GT (reddest (image, { kListLeft, y, 2, 1 }), int (fill.getRed()) - int (fill.getGreen()) + 5)
        << "the accent outline over the selection fill";
}

TEST (PresetBrowserDrawing, TheShuffleGlyphIsMutedWhenNothingCanBeShuffled)
{
    RenderRig r ("Amber Pad");
    auto& shuffle = child (*r.browser, "preset.browser.shuffle");
    // Given in the button's own coordinates, because the button is snapshotted alone.
    const auto glyph = juce::Rectangle<int> (9, 10, 7, 4);
    EXPECT_GT (reddest (shuffle.createComponentSnapshot (shuffle.getLocalBounds()), glyph), 40) << "accent when enabled";

    // Passing true sends the change notification, so the browser filters as it would for typed
    // text. The button's state follows through the message loop, hence the pumping; the ASSERT
    // ends the test if the button stays enabled, since the muted picture would then mean nothing.
    child<juce::TextEditor> (*r.browser, "preset.browser.search").setText ("no such preset", true);
    ASSERT_TRUE (test::pumpMessagesUntil ([&] { return ! shuffle.isEnabled(); }, 5000));
    const auto muted = shuffle.createComponentSnapshot (shuffle.getLocalBounds());
    EXPECT_LT (reddest (muted, glyph), 2) << "muted text";
    // Low redness would also fit an empty button, so some ink must remain where the glyph is.
    EXPECT_GT (test::inkPixels (muted, glyph, 0.3f), 2);
}
} // namespace
} // namespace tarvelo::ui
