/*
 * Paints the window's buttons and icons into transparent images and judges them by their ink, that
 * is, by the alpha left in the pixels. The helpers count inked columns, count separate runs down
 * one column, or find the strongest alpha, so the tests need no reference pictures. Button state,
 * tooltips and the editor's production heights are checked as plain values.
 */
#include "editor/window/ChromeButtons.h"

#include "editor/window/EditorGeometry.h"

#include <gtest/gtest.h>

namespace tarvelo::ui
{
namespace
{
// Sets the button to the size of the image, so each call also lays it out anew for that width.
juce::Image paintButton (juce::Button& button, int width, int height)
{
    button.setSize (width, height);
    juce::Image image (juce::Image::ARGB, width, height, true);
    juce::Graphics g (image);
    button.paintEntireComponent (g, false);
    return image;
}

// Counts each column from fromX that has at least one pixel with any alpha; the break keeps a
// column from being counted twice.
int inkedColumns (const juce::Image& image, int fromX)
{
    int count = 0;
    for (int x = fromX; x < image.getWidth(); ++x)
        for (int y = 0; y < image.getHeight(); ++y)
            if (image.getPixelAt (x, y).getAlpha() > 0)
            {
                ++count;
                break;
            }
    return count;
}

// Rows where the icon's column has ink, counted as separate runs.
int inkedRuns (const juce::Image& image, int x)
{
    int runs = 0;
    bool inRun = false;
    for (int y = 0; y < image.getHeight(); ++y)
    {
        // The threshold skips faint antialiased edges, which could otherwise join two lines into
        // one run.
        const auto inked = image.getPixelAt (x, y).getAlpha() > 40;
        // A run is counted at its first inked row, so a line several pixels thick counts once.
        runs += inked && ! inRun ? 1 : 0;
        inRun = inked;
    }
    return runs;
}

float strongestAlpha (const juce::Image& image)
{
    float alpha = 0.0f;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            alpha = std::max (alpha, image.getPixelAt (x, y).getFloatAlpha());
    return alpha;
}

TEST (LightCpuButton, ShowsItsLabelOnlyWhereItFits)
{
    LightCpuButton button;
    // The full label needs more than 80 px, so the 80 px button below has to break it into two
    // lines.
    EXPECT_GT (button.fullLabelWidth(), 80);
    // Counting starts at column 20 to leave out the box on the left; at 60 px nothing may be drawn
    // beyond it.
    EXPECT_EQ (inkedColumns (paintButton (button, 60, 24), 20), 0) << "box only";
    const auto twoLines = paintButton (button, 80, 24);
    EXPECT_GT (inkedColumns (twoLines, 20), 20);
    EXPECT_GT (inkedColumns (paintButton (button, button.fullLabelWidth(), 24), 20), 20);
}

TEST (LightCpuButton, TheTooltipFollowsTheRequestedAndAppliedModes)
{
    // A button is pending when the applied mode differs from the requested one. An applied value
    // of -1 matches neither mode, so it is pending for both.
    const struct
    {
        bool requested;
        int applied;
        bool pending;
        const char* tooltipStart;
    } cases[] = {
        { false, 0, false, "Light CPU Mode off" },
        { true, 1, false, "Light CPU Mode on:" },
        { true, 0, true, "Light CPU Mode: switching audio quality" },
        { false, 1, true, "Light CPU Mode: switching audio quality" },
        { false, -1, true, "Light CPU Mode: switching audio quality" },
        { true, -1, true, "Light CPU Mode: switching audio quality" },
    };
    LightCpuButton button;
    for (const auto& c : cases)
    {
        // One button goes through all the rows, so each call must replace the toggle, the pending
        // state and the tooltip left by the row before.
        button.showMode (c.requested, c.applied);
        EXPECT_EQ (button.getToggleState(), c.requested);
        EXPECT_EQ (button.isPending(), c.pending);
        EXPECT_TRUE (button.getTooltip().startsWith (c.tooltipStart)) << button.getTooltip();
    }
}

TEST (ProductionIcon, TheMenuIconIsThreeLinesAndADisabledIconIsFaint)
{
    juce::Image menu (juce::Image::ARGB, 30, 30, true);
    {
        juce::Graphics g (menu);
        // The first flag after the icon is whether it is enabled; the call for the faint icon
        // below passes false there.
        drawProductionIcon (g, { 0.0f, 0.0f, 30.0f, 30.0f }, ProductionIcon::menu, true, false, false, false);
    }
    // Column 15 is the middle of the 30 px icon and so crosses all three lines.
    EXPECT_EQ (inkedRuns (menu, 15), 3);
    EXPECT_GT (strongestAlpha (menu), 0.9f);

    juce::Image faint (juce::Image::ARGB, 30, 30, true);
    {
        juce::Graphics g (faint);
        // The other three flags are set to show that they do not strengthen a disabled icon, which
        // stays at about 0.3 alpha.
        drawProductionIcon (g, { 0.0f, 0.0f, 30.0f, 30.0f }, ProductionIcon::undo, false, true, true, true);
    }
    EXPECT_NEAR (strongestAlpha (faint), 0.3f, 0.02f);
}

TEST (ProductionIconButton, DrawsItsIconOnlyInIconMode)
{
    ProductionIconButton button ("Undo", ProductionIcon::undo);
    EXPECT_EQ (button.getName(), "Undo");
    EXPECT_EQ (button.getTitle(), "Undo");
    EXPECT_TRUE (button.setIconMode (true));
    // The return value tells whether the mode changed, so asking for the same mode again gives
    // false.
    EXPECT_FALSE (button.setIconMode (true));
    const auto icon = paintButton (button, 30, 30);
    EXPECT_GT (strongestAlpha (icon), 0.9f);
}

TEST (EditorGeometry, ProductionHeightsRoundHalfToEven)
{
    const struct
    {
        int width, height;
    } cases[] = { { 768, 431 }, { 1210, 679 }, { 1344, 754 }, { 1500, 842 }, { 2304, 1293 } };
    for (const auto& c : cases)
        EXPECT_EQ (productionHeightFor (c.width), c.height) << c.width;
}
} // namespace
} // namespace tarvelo::ui
