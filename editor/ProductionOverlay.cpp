#include "editor/ProductionOverlay.h"

#include "editor/artboard/EditorArtboard.h"
#include "processor/TarveloAudioProcessor.h"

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

void ProductionOverlay::setSampleRate (double sampleRate) { page.setSampleRate (sampleRate); }
void ProductionOverlay::setWheelPositions (float pitch, float mod) { page.setWheelPositions (pitch, mod); }

void ProductionOverlay::setMeterLevels (float left, float right)
{
    StandInPage::setMeterLevels (left, right);
    page.setMeterLevels (left, right);
}

void ProductionOverlay::setOneNoteStatus (bool enabled, const juce::String& mood, const juce::String& key)
{
    StandInPage::setOneNoteStatus (enabled, mood, key);
    page.setOneNoteStatus (enabled, mood, key);
}

void ProductionOverlay::setOutputScopeSnapshot (const dsp::ScopeFrame& frame) { page.setOutputScopeSnapshot (frame); }
void ProductionOverlay::setPresetName (const juce::String& name) { page.setPresetName (name); }

void ProductionOverlay::setLfoShape (int lfo, const dsp::mod::EditableShape& shape)
{
    StandInPage::setLfoShape (lfo, shape);
    page.setLfoShape (lfo, shape);
}

void ProductionOverlay::setLfoPitchReadout (const ui044::LfoPitchReadout& readout)
{
    StandInPage::setLfoPitchReadout (readout);
    page.setLfoPitchReadout (readout);
}

void ProductionOverlay::paint (juce::Graphics& g) { g.fillAll (kOverlayBackdrop); }

ProductionEffectsOverlay::ProductionEffectsOverlay (ControlEnvironment& environment, TarveloAudioProcessor& processor,
                                                    juce::Component& menuLayer)
    : page (environment)
{
    setComponentID ("production.effects.overlay");
    setOpaque (true);
    page.setRackOrder (processor.getRackOrder());
    page.onRackOrderChanged = [&processor] (const r73::RackOrder& order) { processor.setRackOrder (order); };
    page.setMenuLayer (&menuLayer);
    addAndMakeVisible (page);
}

void ProductionEffectsOverlay::setOneNoteStatus (bool enabled, const juce::String& mood, const juce::String& key)
{
    StandInPage::setOneNoteStatus (enabled, mood, key);
    page.setOneNoteStatus (enabled, mood, key);
}

void ProductionEffectsOverlay::resized()
{
    page.setTransform (centredPageTransform (getLocalBounds(), r73::EffectsPage::kWidth, r73::EffectsPage::kHeight));
}

void ProductionEffectsOverlay::paint (juce::Graphics& g) { g.fillAll (kOverlayBackdrop); }

juce::AffineTransform centredPageTransform (juce::Rectangle<int> area, int pageWidth, int pageHeight)
{
    const auto scale = std::min ((float) area.getHeight() / (float) pageHeight, (float) area.getWidth() / (float) pageWidth);
    const auto x = (float) area.getX() + ((float) area.getWidth() - (float) pageWidth * scale) * 0.5f;
    const auto y = (float) area.getY() + ((float) area.getHeight() - (float) pageHeight * scale) * 0.5f;
    return juce::AffineTransform::scale (scale).translated (x, y);
}

void installProductionEffectsPage (EditorArtboard& artboard, TarveloAudioProcessor& processor)
{
    artboard.setPageFactory (ArtboardPage::productionEffects, [&artboard, &processor] {
        return std::make_unique<ProductionEffectsOverlay> (artboard.getEnvironment(), processor, artboard.getMenuLayer());
    });
}

void installProductionMainPage (EditorArtboard& artboard)
{
    artboard.setPageFactory (ArtboardPage::productionMain,
                             [&artboard] { return std::make_unique<ProductionOverlay> (artboard.getEnvironment()); });
}
} // namespace tarvelo::ui
