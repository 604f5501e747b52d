/*
 * Draws what the page itself shows, a background for the current layout with the column headings
 * over it, and the close control. JUCE paints children after their parent, so the palette, list
 * and close control cover whatever lies beneath them. The close control borrows its look and
 * layout from the page, keeps only a hover flag of its own, and closes through the page's onClose.
 */
#include "pages/matrix/ModMatrixPage.h"

#include "pages/matrix/MatrixCaption.h"
#include "pages/matrix/MatrixColours.h"
#include "pages/matrix/MatrixColumns.h"

namespace tarvelo::ui
{
using namespace matrixcolours;

namespace
{
constexpr int kHeadingY = 42;
constexpr int kHeadingHeight = 24;
constexpr float kHeadingHeightPt = 9.0f;
constexpr float kHeadingAlpha = 0.7f;
constexpr int kListX = 288;
// Covers the last unit of the header strip, which ends at 38 + 32 = 70.
const juce::Rectangle<int> kHeadingRule (kListX, 69, kMatrixRowWidth, 1);
const juce::Rectangle<float> kHeaderStrip (284.0f, 38.0f, 1448.0f, 32.0f);

// Places a heading over its column in page coordinates. For a column at x 0 and 100 wide, the
// standard layout gives 298 to 388, production 300 to 376, and a centred production heading the
// full 288 to 388.
juce::Rectangle<int> headingArea (const MatrixColumn& column, bool production)
{
    const juce::Rectangle<int> full (kListX + column.x, kHeadingY, column.width, kHeadingHeight);
    if (! production)
        return full.withTrimmedLeft (10);
    return column.centredHeading ? full : full.reduced (12, 0);
}
} // namespace

void ModMatrixPage::paintProductionBackground (juce::Graphics& g) const
{
    // The page is declared opaque, so each background must first fill every pixel; the rounded
    // panel alone would leave the corners unpainted.
    g.fillAll (kInk);
    paintMatrixPanel (g, getLocalBounds().toFloat().reduced (1.0f), 6.0f, false);
    g.setColour (kRaised.brighter (0.035f));
    g.fillRoundedRectangle (kHeaderStrip, 3.0f);
    g.setColour (kLight.withAlpha (0.05f));
    // Runs along the strip's top edge, 3 units in from each end to clear its rounded corners.
    g.drawHorizontalLine (38, 287.0f, 1729.0f);
    if (viewport != nullptr)
    {
        g.setColour (juce::Colours::black.withAlpha (0.3f));
        // The 2-unit stroke is centred 2 units outside the list, so it covers 1 to 3 units out and
        // the viewport does not paint over it. Taking the live bounds makes the frame follow a
        // resize.
        g.drawRoundedRectangle (viewport->getBounds().toFloat().expanded (2.0f), 3.0f, 2.0f);
    }
}

void ModMatrixPage::paintStandardBackground (juce::Graphics& g) const
{
    g.fillAll (juce::Colours::white);
    g.setColour (kStandardInk);
    g.drawRoundedRectangle (getLocalBounds().toFloat().reduced (1.0f), 6.0f, 2.0f);
}

void ModMatrixPage::paintHeadings (juce::Graphics& g)
{
    auto& look = drawingLook();
    for (const auto& column : kMatrixColumns)
    {
        // A column may have no heading text; it is skipped.
        if (column.heading == nullptr)
            continue;
        const auto justification = production && column.centredHeading ? juce::Justification::centred
                                                                        : juce::Justification::centredLeft;
        drawMatrixCaption (look, g, column.heading, headingArea (column, production),
                           { kHeadingHeightPt, kHeadingAlpha, justification });
    }
    g.setColour (production ? kRule : kStandardRule);
    g.fillRect (kHeadingRule);
}

void ModMatrixPage::paint (juce::Graphics& g)
{
    if (production)
        paintProductionBackground (g);
    else
        paintStandardBackground (g);
    paintHeadings (g);
}

// The page owns this control, so the plain pointer stays valid for the control's life.
ModMatrixPage::CloseWell::CloseWell (ModMatrixPage& owner) : page (&owner) {}

void ModMatrixPage::CloseWell::mouseEnter (const juce::MouseEvent&)
{
    hover = true;
    repaint();
}

void ModMatrixPage::CloseWell::mouseExit (const juce::MouseEvent&)
{
    hover = false;
    repaint();
}

void ModMatrixPage::CloseWell::mouseUp (const juce::MouseEvent& event)
{
    // JUCE sends the release to the component that was pressed, even with the pointer elsewhere,
    // so this test lets a user cancel by dragging off.
    if (getLocalBounds().contains (event.getPosition()) && page->onClose)
        page->onClose();
}

void ModMatrixPage::CloseWell::paint (juce::Graphics& g)
{
    auto& look = page->drawingLook();
    const bool production = page->isProductionLayout();
    look.drawPanel (g, getLocalBounds().toFloat(), 3.0f, true);
    if (hover)
    {
        const auto well = getLocalBounds().toFloat().reduced (2.0f);
        g.setColour (production ? kRaised : kStandardWell);
        g.fillRoundedRectangle (well, 2.0f);
        g.setColour (production ? kAccent : juce::Colours::black);
        g.drawRoundedRectangle (well, 2.0f, 1.0f);
    }
    const auto area = production ? getLocalBounds().reduced (8, 0) : getLocalBounds();
    // Drawn last, so the hover fill does not cover the caption.
    drawMatrixCaption (look, g, "CLOSE", area, { 9.0f, 1.0f });
}
} // namespace tarvelo::ui
