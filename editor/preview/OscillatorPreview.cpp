/*
 * Draws one oscillator's source from a snapshot, shown, so that painting does not go back to the
 * model. refresh alone replaces the snapshot, and the caption, the waveform path, the click test
 * and the cursor all follow from it. Dropped files go straight to the environment's model; the
 * strip shows their effect once a later refresh reads a source that differs.
 */
#include "editor/preview/OscillatorPreview.h"

#include "editor/preview/AudioFileDrop.h"
#include "editor/preview/OscillatorSource.h"
#include "editor/preview/WaveformPath.h"
#include "editor/text/EmbeddedFonts.h"

namespace tarvelo::ui044
{
namespace
{
const juce::Colour kCaptionColour (0xffaaaaaa);
const juce::Colour kWaveformColour (0xffa5a5a5);
constexpr float kCaptionHeight = 7.0f;
constexpr int kCaptionFace = 0;
constexpr float kStrokeWidth = 1.0f;
} // namespace

OscillatorPreview::OscillatorPreview (ui::ControlEnvironment& env, std::uint16_t index)
    : environment (&env), oscillator (index), bank (dsp::builtInWavetableBank())
{
}

bool OscillatorPreview::refresh()
{
    auto source = ui::readPreviewSource (environment->model, oscillator);
    // The initial snapshot has position -1, which a read does not return, so the first call gets
    // past this test and sets the size. The test must come before the move below, which empties
    // source.
    if (ui::showsSame (source, shown))
        return false;
    shown = std::move (source);
    const auto oneShot = shown.kind == ui::kOneShotSource;
    // In the other kinds clicks fall through to whatever lies behind the strip.
    setInterceptsMouseClicks (oneShot, false);
    setMouseCursor (oneShot ? juce::MouseCursor::PointingHandCursor : juce::MouseCursor::NormalCursor);
    setSize (shown.kind == ui::kWavetableSource ? kWavetableWidth : kWideWidth, kHeight);
    repaint();
    return true;
}

juce::String OscillatorPreview::caption() const { return ui::previewCaption (shown); }

juce::Path OscillatorPreview::createWaveformPath() const
{
    return ui::createWaveformPath (shown, *bank, getLocalBounds().toFloat());
}

void OscillatorPreview::paint (juce::Graphics& g)
{
    // createWaveformPath makes the same caption test, so text and waveform exclude each other.
    if (const auto text = caption(); text.isNotEmpty())
    {
        g.setColour (kCaptionColour);
        g.setFont (ui::makeFont (kCaptionHeight, kCaptionFace));
        g.drawText (text, getLocalBounds(), juce::Justification::centred, false);
        return;
    }
    g.setColour (kWaveformColour);
    g.strokePath (createWaveformPath(), juce::PathStrokeType (kStrokeWidth));
}

void OscillatorPreview::mouseUp (const juce::MouseEvent& event)
{
    // isPopupMenu also covers a ctrl-click on macOS. An unset onLoadRequest makes the click do
    // nothing.
    if (shown.kind == ui::kOneShotSource && ! event.mods.isPopupMenu() && onLoadRequest)
        onLoadRequest (event);
}

bool OscillatorPreview::isInterestedInFileDrag (const juce::StringArray& files)
{
    return environment->model != nullptr && ui::isAudioFileDrop (files);
}

void OscillatorPreview::filesDropped (const juce::StringArray& files, int, int)
{
    ui::dropAudioFilesOnOscillator (environment->model, oscillator, files, {});
}
} // namespace tarvelo::ui044
