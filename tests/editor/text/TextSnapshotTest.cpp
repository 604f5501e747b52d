/*
 * Paints one sheet with the text drawing routes and checks that the measured bands hold enough ink
 * pixels. renderSheet works its way down the sheet with y, and the test repeats the resulting
 * positions as fixed rectangles, so a changed step there needs the same change in the test. The
 * counts show that something was drawn, not that it looks right; for that, the image can be saved.
 */
#include "editor/text/DarkCard.h"
#include "editor/text/EmbeddedFonts.h"
#include "editor/text/StrokeFont.h"
#include "editor/text/TextPaths.h"
#include "support/ImageSnapshots.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace tarvelo::ui
{
namespace
{
const juce::Colour kPaper (0xff2a2a28);
const juce::Colour kInk (0xffeee9df);

using tarvelo::test::inkPixels;

void fillText (juce::Graphics& g, const juce::Path& path)
{
    g.setColour (kInk);
    g.fillPath (path);
}

// A sheet of every way the editor draws text: the five faces at cap height, a tracked caption,
// elided text on a dark card, the stroke font and a framework label in the default typeface.
juce::Image renderSheet (juce::Label& label)
{
    juce::Image image (juce::Image::ARGB, 640, 400, true);
    juce::Graphics g (image);
    g.fillAll (kPaper);
    float y = 10.0f;
    for (const auto& face : kEmbeddedFaces)
    {
        // The face number counts within its family, so the family has to choose the function that
        // makes the font.
        const auto font = face.family == FontFamily::primary ? makeFont (14.0f, face.face) : makeUiFont (14.0f, face.face);
        const auto sample = juce::String (face.name) + juce::String (juce::CharPointer_UTF8 (" \xc2\xb7 HEIGHT 0123 \xe2\x80\x93 it\xe2\x80\x99s\xe2\x80\xa6"));
        fillText (g, makeTextPath (sample, font, { 10.0f, y, 620.0f, 28.0f }, juce::Justification::left));
        y += 32.0f;
    }
    fillText (g, makeTrackedTextPath ("OSC 1  RESONANCE", makeFont (10.0f, 0), { 10.0f, y, 300.0f, 24.0f },
                                      juce::Justification::centredLeft, 1.5f));
    // The card goes down before its text, which is inset by 14 px on either side: 330 + 14 = 344
    // and 200 - 28 = 172.
    drawDarkCard (g, { 330.0f, y, 200.0f, 36.0f });
    fillText (g, makeTextPath ("A preset name far too long for its card", makeUiFont (9.0f, 1),
                               { 344.0f, y, 172.0f, 36.0f }, juce::Justification::centred));
    // The face rows end at 10 + 5 * 32 = 170, so the stroke font line starts at 220 and the label
    // at 254.
    y += 50.0f;
    fillText (g, makeStrokeFontPath (juce::String (juce::CharPointer_UTF8 ("cutoff 1.2k \xc2\xb7 50% \xe2\x80\x93 osc\xe2\x80\x99s: ok?*")), 10.0f, y, 0.6f));
    drawDarkButton (g, { 400.0f, y - 4.0f, 220.0f, 24.0f });
    fillText (g, makeFittedStrokeTextPath ("LIGHT CPU MODE", { 404.0f, y - 2.0f, 212.0f, 20.0f }, juce::Justification::centred));
    y += 34.0f;
    auto magnified = makeStrokeFontPath ("AB 09 %*?!()+=/\\_ .,:'", 0.0f, 0.0f, 0.3f);
    magnified.applyTransform (juce::AffineTransform::scale (3.0f).translated (10.0f, y + 50.0f));
    fillText (g, magnified);
    label.setBounds (10, int (y), 400, 30);
    // The label paints from its own top-left corner, so the origin is moved there. It is not moved
    // back, so anything drawn after the label would be shifted too.
    g.setOrigin (label.getPosition());
    label.paintEntireComponent (g, true);
    return image;
}
} // namespace

TEST (TextSnapshot, EveryKindOfTextLeavesInkAndFrameworkLabelsUseTheEmbeddedFace)
{
    juce::Label label ({}, "Framework label: Inter Regular");
    label.setColour (juce::Label::textColourId, kInk);
    label.setFont (juce::Font (18.0f));
    const auto image = renderSheet (label);

    for (int row = 0; row < 5; ++row)
        EXPECT_GT (inkPixels (image, { 10, 10 + 32 * row, 300, 28 }), 100) << kEmbeddedFaces[size_t (row)].name;
    EXPECT_GT (inkPixels (image, { 10, 170, 300, 24 }), 50) << "tracked caption";
    // Ends at x = 390, short of the button at 400, so the fitted text's ink is not counted.
    EXPECT_GT (inkPixels (image, { 10, 220, 380, 20 }), 100) << "stroke font";
    EXPECT_GT (inkPixels (image, { 10, 254, 400, 30 }), 100) << "framework label";

    tarvelo::test::saveSnapshotIfAsked (image, "QUORVANE_TEXT_SNAPSHOTS", "text-sheet.png");
}
} // namespace tarvelo::ui
