/*
 * Paints the logo, nameplate and scope badge from plain shapes, and the logo's wordmark from a
 * text path. Each drawing function takes a cleared image from blankImage, paints it through its
 * own Graphics and returns it, so the drawings share only the colours and helpers above them.
 * Shapes are painted back to front and later ones cover earlier ones, so the order of calls is
 * part of the picture.
 */
#include "PageArtworkDrawing.h"

#include "editor/text/EmbeddedFonts.h"
#include "editor/text/TextPaths.h"

#include <cmath>

namespace tarvelo::tools::artwork
{
namespace
{
// Colours of the r34 page's panels, lines and texts.
const juce::Colour kWood { 0xff9e6845 };
const juce::Colour kPaper { 0xffeae5d6 };
const juce::Colour kInk { 0xff171a19 };
const juce::Colour kRule { 0xff65757c };
const juce::Colour kPanelEdge { 0xff8b8b81 };
const juce::Colour kScreen { 0xff242b2b };
const juce::Colour kScreenDeep { 0xff141819 };
const juce::Colour kScreenEdge { 0xff777e79 };
const juce::Colour kTrace { 0xffeff0e7 };
// The bar fills the logo's alpha with its own colour; this one only shows in the review PNG.
const juce::Colour kLogoInk { 0xff182425 };

constexpr float kPi = juce::MathConstants<float>::pi;

juce::Image blankImage (int width, int height)
{
    // The image starts fully transparent, so whatever a drawing leaves unpainted keeps zero alpha.
    // The software type keeps the pixels in ordinary memory instead of a native platform image.
    return juce::Image (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
}

// A trace across the area: y = centre - amplitude * shape (phase), phase 0..1 over the width.
template <typename Shape>
juce::Path tracePath (juce::Rectangle<float> area, float amplitude, int steps, Shape&& shape)
{
    juce::Path path;
    // Runs to steps inclusive, so steps + 1 points reach both edges of the area; steps must be
    // above zero because the phase divides by it.
    for (int i = 0; i <= steps; ++i)
    {
        const float phase = float (i) / float (steps);
        // Subtracting makes positive shape values rise, as y grows downwards.
        const juce::Point<float> p { area.getX() + phase * area.getWidth(), area.getCentreY() - amplitude * shape (phase) };
        if (i == 0)
            path.startNewSubPath (p);
        else
            path.lineTo (p);
    }
    return path;
}
} // namespace

juce::Image drawPresetBarLogo()
{
    auto image = blankImage (kLogoWidth, kLogoHeight);
    juce::Graphics g (image);
    g.setColour (kLogoInk);

    // With the 18 wide stroke the ring covers distances 61 to 79 from this centre. The tail runs
    // diagonally from about 54 to 104, so it starts inside the ring and ends outside it.
    const juce::Point<float> centre { 104.0f, 100.0f };
    const float radius = 70.0f;
    juce::Path ring;
    ring.addCentredArc (centre.x, centre.y, radius, radius, 0.0f, 0.0f, 2.0f * kPi, true);
    g.strokePath (ring, juce::PathStrokeType (18.0f));
    // The tail that turns the ring into a Q.
    g.drawLine ({ centre.translated (radius * 0.55f, radius * 0.55f), centre.translated (radius * 1.05f, radius * 1.05f) }, 20.0f);
    // Three bars of a level meter inside the ring.
    const float barHeights[] = { 46.0f, 88.0f, 60.0f };
    for (int i = 0; i < 3; ++i)
    {
        const float h = barHeights[i];
        // Left edges fall at 58, 88 and 118. The tallest bar spans y 56 to 144, and all three stay
        // within the ring's inner edge. A corner radius of half the width gives round ends.
        g.fillRoundedRectangle (centre.x - 38.0f + 30.0f * float (i) - 8.0f, centre.y - h * 0.5f, 16.0f, h, 8.0f);
    }

    // The text box is centred on y 100, level with the ring, and begins to the right of the tail.
    const auto wordmark = ui::makeTrackedTextPath ("QUORVANE", ui::makeFont (60.0f, 2), { 212.0f, 40.0f, 572.0f, 120.0f },
                                                   juce::Justification::centredLeft, 1.0f);
    g.fillPath (wordmark);
    return image;
}

juce::Image drawR34Nameplate()
{
    auto image = blankImage (kNameplateWidth, kNameplateHeight);
    juce::Graphics g (image);

    // The badge's centre lies at y 24.5, the line on which the slots, the rule and the squares are
    // centred too.
    const juce::Rectangle<float> badge { 6.0f, 6.0f, 37.0f, 37.0f };
    g.setColour (kWood);
    g.fillEllipse (badge);
    g.setColour (kInk);
    // Insetting by half the stroke keeps the outline's outer edge on the filled disc's edge.
    g.drawEllipse (badge.reduced (1.5f), 3.0f);
    g.setColour (kPaper);
    g.fillEllipse (badge.withSizeKeepingCentre (11.0f, 11.0f));

    g.setColour (kInk);
    constexpr int slots = 14;
    for (int i = 0; i < slots; ++i)
    {
        // The half step samples the sine at slot middles, making the row symmetric: heights go
        // from about 14.5 at both ends to 33.9 at the two middle slots.
        const float h = 12.0f + 22.0f * std::sin (kPi * (float (i) + 0.5f) / float (slots));
        g.fillRoundedRectangle (58.0f + 17.0f * float (i), 24.5f - h * 0.5f, 9.0f, h, 4.5f);
    }

    g.setColour (kRule);
    g.drawLine (302.0f, 24.5f, 420.0f, 24.5f, 2.0f);
    g.setColour (kPanelEdge);
    for (int i = 0; i < 3; ++i)
        g.fillRoundedRectangle (430.0f + 14.0f * float (i), 19.5f, 10.0f, 10.0f, 2.0f);
    return image;
}

juce::Image drawR34ScopeBadge()
{
    auto image = blankImage (kScopeBadgeWidth, kScopeBadgeHeight);
    juce::Graphics g (image);

    // The inset equals half of the 8 wide edge stroke, so the outline reaches the image border
    // without being clipped.
    const auto bezel = image.getBounds().toFloat().reduced (4.0f);
    g.setColour (kScreen);
    g.fillRoundedRectangle (bezel, 40.0f);
    g.setColour (kPanelEdge);
    g.drawRoundedRectangle (bezel, 40.0f, 8.0f);

    const auto screen = bezel.reduced (44.0f);
    g.setColour (kScreenDeep);
    g.fillRoundedRectangle (screen, 18.0f);
    g.setColour (kScreenEdge);
    g.drawRoundedRectangle (screen, 18.0f, 4.0f);

    g.setColour (kRule.withAlpha (0.55f));
    constexpr int columns = 10;
    constexpr int rows = 4;
    // Starting at 1 and stopping before the count draws inner divisions only: nine vertical lines,
    // and three horizontal ones below.
    for (int i = 1; i < columns; ++i)
    {
        const float x = screen.getX() + screen.getWidth() * float (i) / float (columns);
        g.drawLine (x, screen.getY() + 6.0f, x, screen.getBottom() - 6.0f, 2.0f);
    }
    for (int i = 1; i < rows; ++i)
    {
        const float y = screen.getY() + screen.getHeight() * float (i) / float (rows);
        // The middle line, i = 2 of 4, is thicker; it lies at the height the traces swing around.
        g.drawLine (screen.getX() + 6.0f, y, screen.getRight() - 6.0f, y, i == rows / 2 ? 3.0f : 2.0f);
    }

    // Both amplitudes stay under half of this area's height, so the margins are left for the
    // stroke widths.
    const auto traces = screen.reduced (24.0f, 30.0f);
    g.setColour (kWood);
    // A sawtooth of three cycles between -1 and 1: phase 0.1 gives 0.6, and phase 0.2, past the
    // first jump at 1/6, gives -0.8.
    g.strokePath (tracePath (traces, traces.getHeight() * 0.3f, 240,
                             [] (float phase) { return 2.0f * (phase * 3.0f - std::floor (phase * 3.0f + 0.5f)); }),
                  juce::PathStrokeType (8.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    g.setColour (kTrace);
    // Two sine cycles, with the first peak at phase 1/8. Drawn last, this trace covers the
    // sawtooth where they cross.
    g.strokePath (tracePath (traces, traces.getHeight() * 0.45f, 480,
                             [] (float phase) { return std::sin (2.0f * kPi * 2.0f * phase); }),
                  juce::PathStrokeType (10.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    return image;
}
} // namespace tarvelo::tools::artwork
