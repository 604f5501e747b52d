/*
 * Paints the page and its modules from one decoration table, each component drawing the rows that
 * name it. Flux-only rows follow fluxShown, which refresh updates before it asks for a repaint.
 */
#include "editor/looks/QuorvaneLookAndFeel.h"
#include "pages/r30/EffectsPageImpl.h"
#include "pages/r30/EffectsPageTables.h"

#include <algorithm>

namespace tarvelo::ui::r30
{
namespace
{
constexpr juce::uint32 kPageFill = 0xffe5e1d7;
constexpr float kGripDotsWidth = 12.0f;
constexpr float kGripDotsHeight = 18.0f;

void paintPanel (juce::Graphics& g, const geometry::Decoration& row, juce::Rectangle<float> area)
{
    g.setColour (juce::Colour (row.fill));
    g.fillRoundedRectangle (area, row.cornerRadius);
    // A stroke is centred on its path, so the outline is inset by half the stroke width to stay
    // inside the area. With a stroke of 2, a panel 100 wide gets an outline from 1 to 99; the max
    // keeps a panel narrower than its stroke from a negative size.
    const auto half = row.strokeWidth * 0.5f;
    const juce::Rectangle<float> outline (area.getX() + half, area.getY() + half,
                                          std::max (0.0f, area.getWidth() - row.strokeWidth),
                                          std::max (0.0f, area.getHeight() - row.strokeWidth));
    g.setColour (juce::Colour (row.stroke));
    g.drawRoundedRectangle (outline, row.cornerRadius, row.strokeWidth);
}
} // namespace

void EffectsPage::Impl::paintDecorations (juce::Graphics& g, int module)
{
    const auto origin = geometry::moduleOrigin (module);
    for (const auto& row : geometry::kDecorations)
    {
        if (row.module != module || (row.fluxOnly != 0 && ! fluxShown))
            continue;
        const juce::Rectangle<int> area (row.x - origin.x, row.y - origin.y, row.w, row.h);
        if (row.panel != 0)
            paintPanel (g, row, area.toFloat());
        else
            look().drawCaption (g, juce::String (row.text), area, row.size, 0.0f, 1.0f,
                                juce::Justification::centredLeft);
    }
}

void EffectsPage::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (kPageFill));
    impl->paintDecorations (g, geometry::kOnPage);
}

void EffectsPage::Impl::Module::paint (juce::Graphics& g) { impl.paintDecorations (g, effect); }

void EffectsPage::Impl::Grip::paint (juce::Graphics& g)
{
    // Centred in the grip: at 24 by 30 the dots start at (6, 6).
    const juce::Rectangle<float> dots ((getWidth() - kGripDotsWidth) / 2.0f, (getHeight() - kGripDotsHeight) / 2.0f,
                                       kGripDotsWidth, kGripDotsHeight);
    impl.look().drawGripDots (g, dots, impl.isDragging (effect));
}
} // namespace tarvelo::ui::r30
