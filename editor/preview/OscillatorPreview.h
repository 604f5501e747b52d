#pragma once

#include "editor/controls/ControlEnvironment.h"
#include "editor/preview/PreviewSource.h"
#include "engine/voice/WavetableBank.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <functional>
#include <memory>

// The strip under an oscillator that shows the waveform it plays (the analog shape, one cycle of
// its wavetable at the current position, or the overview of its one-shot sample), or a caption
// where there is nothing to draw. In one-shot kind it is the button that asks its owner to load a
// sample; audio files dropped on it load as the oscillator's one-shot set. The owner sets the
// component id and calls refresh every tick. [message]
namespace tarvelo::ui044
{
class OscillatorPreview final : public juce::Component, public juce::FileDragAndDropTarget
{
public:
    static constexpr int kWavetableWidth = 128;
    static constexpr int kWideWidth = 208; // analog and one-shot sources
    static constexpr int kHeight = 34;

    // Oscillator 0..2. The environment must outlive the preview. Nothing is shown and the size is
    // not set until the first refresh, which always finds a change.
    OscillatorPreview (ui::ControlEnvironment& environment, std::uint16_t oscillator);

    // Called on a left click in one-shot kind.
    std::function<void (const juce::MouseEvent&)> onLoadRequest;

    // Reads the oscillator's source from the environment's model. When what is shown changes, keeps
    // it, intercepts clicks and shows the pointing hand only in one-shot kind, resizes (128 x 34
    // for a wavetable, else 208 x 34) and repaints; returns whether it changed.
    bool refresh();

    // ui::kAnalogSource, ui::kWavetableSource or ui::kOneShotSource, as last refreshed.
    [[nodiscard]] int sourceKind() const noexcept { return shown.kind; }
    // The caption paint draws, empty while it draws the waveform.
    [[nodiscard]] juce::String caption() const;
    // The waveform paint strokes, in local coordinates; empty while a caption is drawn.
    [[nodiscard]] juce::Path createWaveformPath() const;

    void paint (juce::Graphics& g) override;
    void mouseUp (const juce::MouseEvent& event) override;

    // A model is bound and the files pass ui::isAudioFileDrop.
    bool isInterestedInFileDrag (const juce::StringArray& files) override;
    // Loads the files as the oscillator's one-shot set with the default playback settings.
    void filesDropped (const juce::StringArray& files, int x, int y) override;

private:
    ui::ControlEnvironment* const environment;
    const std::uint16_t oscillator;
    const std::shared_ptr<const dsp::WavetableBank> bank;
    ui::PreviewSource shown;
};
} // namespace tarvelo::ui044
