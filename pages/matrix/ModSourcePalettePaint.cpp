/*
 * Paints what lies behind the palette's child controls: the panel or outline, the three headings
 * and the source tiles. paint() makes one Placement and hands it to the helpers, so the parts
 * share one scale. The background goes first, then headings, then tiles; JUCE paints the child
 * knobs, captions and actions on top afterwards.
 */
#include "pages/matrix/ModSourcePalette.h"

#include "pages/matrix/MatrixCaption.h"
#include "pages/matrix/MatrixColours.h"
#include "pages/matrix/ModMatrixPage.h"

namespace tarvelo::ui
{
using namespace matrixcolours;

namespace
{
constexpr float kPanelCorner = 3.0f;
constexpr float kSelectionCorner = 2.0f;
constexpr float kSelectionAccent = 0.08f;
constexpr float kSelectionOutlineAlpha = 0.72f;
constexpr float kTileCaptionHeight = 9.0f;
const juce::Colour kStandardOutline (0xff8a8a8a);

struct HeadingStyle
{
    // Kept as a pointer because the headings are defined in another source file, and the order in
    // which globals of different files are initialised isn't fixed. The address is valid from the
    // start, while the text and rectangle are read during painting.
    const palette::Heading* heading;
    MatrixCaptionStyle standard;
    MatrixCaptionStyle production;
};

const std::array<HeadingStyle, 3> kHeadings { {
    { &palette::kSourcesHeading, { 13.0f, 1.0f, juce::Justification::centredLeft }, { 15.0f, 0.96f, juce::Justification::centredLeft } },
    { &palette::kPerformanceHeading, { 9.0f, 0.7f, juce::Justification::centredLeft }, { 9.0f, 0.72f, juce::Justification::centredLeft } },
    { &palette::kMacrosHeading, { 9.0f, 0.7f, juce::Justification::centredLeft }, { 9.0f, 0.72f, juce::Justification::centredLeft } },
} };

void paintDoubleRule (juce::Graphics& g, juce::Rectangle<int> heading)
{
    const auto left = (float) heading.getX();
    const auto right = (float) heading.getRight();
    // A dark line with a faint light one right below it reads as a groove. At scale 1 the
    // performance heading is at y 180, so the lines fall on 171 and 172, between the tiles above
    // and the heading.
    g.setColour (juce::Colours::black.withAlpha (0.32f));
    g.drawHorizontalLine (heading.getY() - 9, left, right);
    g.setColour (kLight.withAlpha (0.07f));
    g.drawHorizontalLine (heading.getY() - 8, left, right);
}
} // namespace

void ModSourcePalette::paintProductionPanel (juce::Graphics& g, const palette::Placement& at) const
{
    page->paintMatrixPanel (g, getLocalBounds().toFloat().reduced (0.5f), kPanelCorner, true);
    g.setColour (juce::Colours::black.withAlpha (0.16f));
    // Darkens a band behind the top heading; at scale 1 it covers x 10 to 238 and y 5 to 35.
    g.fillRoundedRectangle (at.place (palette::kSourcesHeading.design).expanded (6, 5).toFloat(), 2.0f);
    paintDoubleRule (g, at.place (palette::kPerformanceHeading.design));
    paintDoubleRule (g, at.place (palette::kMacrosHeading.design));
}

void ModSourcePalette::paintHeadings (juce::Graphics& g, const palette::Placement& at) const
{
    const bool production = page->isProductionLayout();
    auto& look = page->drawingLook();
    // The binding named flat is the production style of the entry.
    for (const auto& [heading, standard, flat] : kHeadings)
    {
        const auto area = at.place (heading->design);
        drawMatrixCaption (look, g, heading->text, production ? area.reduced (8, 0) : area, production ? flat : standard);
    }
}

void ModSourcePalette::paintTiles (juce::Graphics& g, const palette::Placement& at) const
{
    const bool production = page->isProductionLayout();
    auto& look = page->drawingLook();
    for (int i = 0; i < (int) palette::kItems.size(); ++i)
    {
        // The caption components draw the macro names in these rectangles, so a tile here would be
        // painted underneath them.
        if (i >= palette::kFirstMacroItem && i < palette::kFirstMacroItem + palette::kMacros)
            continue;
        const auto& item = palette::kItems[(size_t) i];
        const auto area = at.item (i);
        look.drawPanel (g, area.toFloat(), kPanelCorner, true);
        // The selection is a source number, not an item index: "FILTER ENV 2" is item 5 but source
        // 15.
        if (item.source == page->getSelectedSource())
        {
            // Two pixels in, so the edge of the tile's panel stays visible around the selection.
            const auto well = area.toFloat().reduced (2.0f);
            g.setColour (production ? kRaised.interpolatedWith (kAccent, kSelectionAccent) : kStandardWell);
            g.fillRoundedRectangle (well, kSelectionCorner);
            g.setColour (production ? kAccent.withAlpha (kSelectionOutlineAlpha) : juce::Colours::black);
            g.drawRoundedRectangle (well, kSelectionCorner, 1.0f);
        }
        // Trims both sides, leaving 88 of a tile's 104 pixels for the label in production and 98
        // otherwise.
        drawMatrixCaption (look, g, item.label, area.reduced (production ? 8 : 3, 0),
                           { kTileCaptionHeight, 1.0f, juce::Justification::centredLeft });
    }
}

void ModSourcePalette::paint (juce::Graphics& g)
{
    const auto at = placement();
    if (page->isProductionLayout())
        paintProductionPanel (g, at);
    else
    {
        g.setColour (kStandardOutline);
        // Half a pixel in, so that the one-pixel stroke falls on whole pixels and isn't cut off at
        // the component's edge.
        g.drawRoundedRectangle (getLocalBounds().toFloat().reduced (0.5f), kPanelCorner, 1.0f);
    }
    paintHeadings (g, at);
    paintTiles (g, at);
}
} // namespace tarvelo::ui
