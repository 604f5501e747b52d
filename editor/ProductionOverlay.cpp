#include "editor/ProductionOverlay.h"

#include "editor/artboard/EditorArtboard.h"

#include <algorithm>

namespace tarvelo::ui
{
ProductionOverlay::ProductionOverlay (ControlEnvironment& environment) : page (environment)
{
    setComponentID ("production.overlay");
    setOpaque (true);
    addAndMakeVisible (page);
}

void ProductionOverlay::resized()
{
    page.setTransform (centredPageTransform (getLocalBounds(), r73::MainPage::kWidth, r73::MainPage::kHeight));
}

void ProductionOverlay::paint (juce::Graphics& g) { g.fillAll (kOverlayBackdrop); }

juce::AffineTransform centredPageTransform (juce::Rectangle<int> area, int pageWidth, int pageHeight)
{
    const auto scale = std::min ((float) area.getHeight() / (float) pageHeight, (float) area.getWidth() / (float) pageWidth);
    const auto x = (float) area.getX() + ((float) area.getWidth() - (float) pageWidth * scale) * 0.5f;
    const auto y = (float) area.getY() + ((float) area.getHeight() - (float) pageHeight * scale) * 0.5f;
    return juce::AffineTransform::scale (scale).translated (x, y);
}

void installProductionMainPage (EditorArtboard& artboard)
{
    artboard.setPageFactory (ArtboardPage::productionMain,
                             [&artboard] { return std::make_unique<ProductionOverlay> (artboard.getEnvironment()); });
}
} // namespace tarvelo::ui
