/*
 * Paints the page background, then the design table's panels and captions in table order, so later
 * entries cover earlier ones. Each entry is drawn either as a rounded panel or as a line of text.
 * Macro captions are left out, since separate components placed under the knobs show them.
 */
#include "editor/text/EmbeddedFonts.h"
#include "editor/text/TypefaceFont.h"
#include "pages/r73/MainPage.h"
#include "pages/r73/MainPageRows.h"
#include "pages/r73/MainPageTables.h"

#include <algorithm>

namespace tarvelo::ui::r73
{
namespace
{
constexpr juce::uint32 kPageFill = 0xffe5e1d7;

bool isMacroCaption (const geometry::PanelSpec& panel)
{
    return std::find (geometry::kMacroCaptionRefs.begin(), geometry::kMacroCaptionRefs.end(), panel.sourceRef)
           != geometry::kMacroCaptionRefs.end();
}

juce::Rectangle<float> areaOf (const geometry::PanelSpec& panel)
{
    return toRectangle (panel.bounds).toFloat();
}

void paintPanel (juce::Graphics& g, const geometry::PanelSpec& panel)
{
    const auto area = areaOf (panel);
    g.setColour (juce::Colour (panel.fill));
    g.fillRoundedRectangle (area, panel.cornerRadius);
    const auto stroke = panel.strokeWidth;
    // Without this return, a panel with no outline would go on to draw a stroke of zero width.
    if (stroke <= 0.0f)
        return;
    // A stroke is centred on its path, so the path moves in by half the width to keep the outline
    // inside the panel. With width 100 and stroke 2, it starts 1 unit in and is 98 wide. The clamp
    // stops a panel thinner than its stroke from getting a negative size.
    const auto inset = juce::Rectangle<float> (area.getX() + stroke * 0.5f, area.getY() + stroke * 0.5f,
                                               std::max (0.0f, area.getWidth() - stroke),
                                               std::max (0.0f, area.getHeight() - stroke));
    g.setColour (juce::Colour (panel.strokeOrText));
    g.drawRoundedRectangle (inset, panel.cornerRadius, stroke);
}

void paintText (juce::Graphics& g, const geometry::PanelSpec& panel)
{
    g.setColour (juce::Colour (panel.strokeOrText));
    g.setFont (fontWithHeight (embeddedTypeface (FontFamily::secondary, 1), panel.fontHeight));
    // Only the value 1 centres the text; anything else aligns it left.
    const auto justification = panel.centred == 1 ? juce::Justification::centred : juce::Justification::centredLeft;
    g.drawText (juce::String::fromUTF8 (panel.text), areaOf (panel), justification, true);
}
} // namespace

void MainPage::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (kPageFill));
    for (const auto& panel : geometry::kPanels)
    {
        if (isMacroCaption (panel))
            continue;
        if (panel.kind == geometry::PanelKind::panel)
            paintPanel (g, panel);
        else
            paintText (g, panel);
    }
}
} // namespace tarvelo::ui::r73
