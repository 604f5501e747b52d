#include "editor/ClassicPageOverlays.h"

#include "editor/artboard/EditorArtboard.h"

namespace tarvelo::ui
{
ClassicMainOverlay::ClassicMainOverlay (ControlEnvironment& environment) : page (environment)
{
    page.onNavigate = forwardTo (onNavigate);
    page.onOneNoteAction = forwardTo (onOneNoteAction);
    page.onPresetAction = forwardTo (onPresetAction);
    page.onLfoBankChanged = forwardTo (onLfoBankChanged);
    // Written out because this callback returns an answer: false when the slot has no handler. The
    // handler is looked up at each call, so it may be set after construction.
    page.onLfoShapeEditRequest = [this] { return onLfoShapeEditRequest && onLfoShapeEditRequest(); };
    page.onLfoShapeEdited = forwardTo (onLfoShapeEdited);
    page.onLfoPresetMenu = forwardTo (onLfoPresetMenu);
    addAndMakeVisible (page);
}

void ClassicMainOverlay::resized() { page.setBounds (getLocalBounds()); }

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

ClassicEffectsOverlay::ClassicEffectsOverlay (ControlEnvironment& environment) : page (environment)
{
    page.onRackOrderChanged = forwardTo (onRackOrderChanged);
    page.onNavigate = forwardTo (onNavigate);
    addAndMakeVisible (page);
}

void ClassicEffectsOverlay::resized() { page.setBounds (getLocalBounds()); }

void installClassicPages (EditorArtboard& artboard)
{
    // The environment is fetched when the factory runs, and the captured reference requires the
    // artboard to outlive the factory.
    artboard.setPageFactory (ArtboardPage::classicMain,
                             [&artboard] { return std::make_unique<ClassicMainOverlay> (artboard.getEnvironment()); });
    artboard.setPageFactory (ArtboardPage::classicEffects,
                             [&artboard] { return std::make_unique<ClassicEffectsOverlay> (artboard.getEnvironment()); });
}
} // namespace tarvelo::ui
