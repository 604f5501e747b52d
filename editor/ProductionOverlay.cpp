#include "editor/ProductionOverlay.h"

#include "editor/artboard/EditorArtboard.h"

namespace tarvelo::ui
{
ProductionOverlay::ProductionOverlay (ControlEnvironment& environment) : page (environment)
{
    page.onPitchWheel = forwardTo (onPitchWheel);
    page.onModWheel = forwardTo (onModWheel);
    page.onArpeggiatorChange = forwardTo (onArpeggiatorChange);
    page.onArpeggiatorRate = forwardTo (onArpeggiatorRate);
    page.onArpeggiatorRateGesture = forwardTo (onArpeggiatorRateGesture);
    page.onArtworkAction = forwardTo (onArtworkAction);
    page.onOneNoteAction = forwardTo (onOneNoteAction);
    page.onPresetAction = forwardTo (onPresetAction);
    page.onLfoBankChanged = forwardTo (onLfoBankChanged);
    page.onEnvelopeViewChanged = forwardTo (onEnvelopeViewChanged);
    // Answers a question instead of forwarding an event, so it needs a return value when the slot
    // has no handler: editing is then refused. The slot's handler is read on each call, so it may
    // be set after construction.
    page.canEditLfoShape = [this] { return canEditLfoShape && canEditLfoShape(); };
    page.onLfoShapeEdited = forwardTo (onLfoShapeEdited);
    page.onLfoShapeMenu = forwardTo (onLfoShapeMenu);
    addAndMakeVisible (page);
}

void ProductionOverlay::setArpeggiatorState (const ArpeggiatorDisplayState& state)
{
    StandInPage::setArpeggiatorState (state);
    page.setArpeggiatorState (state);
}

// Local bounds start at 0, 0, so the page fills the overlay wherever the overlay itself is placed.
void ProductionOverlay::resized() { page.setBounds (getLocalBounds()); }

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

// Compared with the main overlay, the rack order callback takes the place of the arpeggiator, LFO
// and envelope ones.
ProductionEffectsOverlay::ProductionEffectsOverlay (ControlEnvironment& environment) : page (environment)
{
    page.onPitchWheel = forwardTo (onPitchWheel);
    page.onModWheel = forwardTo (onModWheel);
    page.onRackOrderChanged = forwardTo (onRackOrderChanged);
    page.onArtworkAction = forwardTo (onArtworkAction);
    page.onOneNoteAction = forwardTo (onOneNoteAction);
    page.onPresetAction = forwardTo (onPresetAction);
    addAndMakeVisible (page);
}

void ProductionEffectsOverlay::setOneNoteStatus (bool enabled, const juce::String& mood, const juce::String& key)
{
    StandInPage::setOneNoteStatus (enabled, mood, key);
    page.setOneNoteStatus (enabled, mood, key);
}

void ProductionEffectsOverlay::resized() { page.setBounds (getLocalBounds()); }

void installProductionEffectsPage (EditorArtboard& artboard)
{
    // The overlay is built when the factory runs, and the environment is fetched at that moment.
    // The artboard is captured by reference and must therefore outlive the factory.
    artboard.setPageFactory (ArtboardPage::productionEffects,
                             [&artboard] { return std::make_unique<ProductionEffectsOverlay> (artboard.getEnvironment()); });
}

void installProductionMainPage (EditorArtboard& artboard)
{
    artboard.setPageFactory (ArtboardPage::productionMain,
                             [&artboard] { return std::make_unique<ProductionOverlay> (artboard.getEnvironment()); });
}
} // namespace tarvelo::ui
