#include "editor/ClassicPageOverlays.h"

#include "editor/ProductionOverlay.h"
#include "editor/artboard/EditorArtboard.h"
#include "processor/TarveloAudioProcessor.h"

namespace tarvelo::ui
{
namespace
{
constexpr int kMainPageMargin = 12;
} // namespace

ClassicMainOverlay::ClassicMainOverlay (ControlEnvironment& environment) : page (environment)
{
    setComponentID ("main.overlay");
    setOpaque (true);
    addAndMakeVisible (page);
}

void ClassicMainOverlay::resized()
{
    page.setTransform (centredPageTransform (getLocalBounds().reduced (kMainPageMargin), r34::MainPage::kWidth,
                                             r34::MainPage::kHeight));
}

void ClassicMainOverlay::paint (juce::Graphics& g) { g.fillAll (kOverlayBackdrop); }

void ClassicMainOverlay::setMeterLevels (float left, float right)
{
    StandInPage::setMeterLevels (left, right);
    page.setMeterLevels (left, right);
}

void ClassicMainOverlay::setOneNoteStatus (bool enabled, const juce::String& mood, const juce::String& key)
{
    StandInPage::setOneNoteStatus (enabled, mood, key);
    page.setOneNoteStatus (enabled, mood, key);
}

void ClassicMainOverlay::setLfoShape (int lfo, const dsp::mod::EditableShape& shape)
{
    StandInPage::setLfoShape (lfo, shape);
    page.setLfoShape (lfo, shape);
}

void ClassicMainOverlay::setLfoPitchReadout (const ui044::LfoPitchReadout& readout)
{
    StandInPage::setLfoPitchReadout (readout);
    page.setLfoPitchReadout (readout);
}

ClassicEffectsOverlay::ClassicEffectsOverlay (ControlEnvironment& environment, TarveloAudioProcessor& processor)
    : page (environment)
{
    setComponentID ("effects.overlay");
    setOpaque (true);
    page.setRackOrder (processor.getRackOrder());
    page.onRackOrderChanged = [&processor] (const std::array<std::uint8_t, 5>& order) { processor.setRackOrder (order); };
    addAndMakeVisible (page);
}

void ClassicEffectsOverlay::resized()
{
    page.setTransform (centredPageTransform (getLocalBounds(), r30::EffectsPage::kWidth, r30::EffectsPage::kHeight));
}

void ClassicEffectsOverlay::paint (juce::Graphics& g) { g.fillAll (kOverlayBackdrop); }

void installClassicPages (EditorArtboard& artboard, TarveloAudioProcessor& processor)
{
    artboard.setPageFactory (ArtboardPage::classicMain,
                             [&artboard] { return std::make_unique<ClassicMainOverlay> (artboard.getEnvironment()); });
    artboard.setPageFactory (ArtboardPage::classicEffects, [&artboard, &processor] {
        return std::make_unique<ClassicEffectsOverlay> (artboard.getEnvironment(), processor);
    });
}
} // namespace tarvelo::ui
