#pragma once

#include "editor/scope/VisualizerRenderer.h"
#include "editor/settings/VisualizerPreference.h"
#include "engine/output/ScopeFrame.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <memory>

// The small scope of the plug-in's output: the light oscilloscope for the waveform visualiser,
// else the renderer's lissajous or ribbon image stretched over the area inside an 8 px margin.
// Follows the shared visualiser preference; takes no clicks. Message thread only.
namespace tarvelo::ui044
{
class OutputScopeView : public juce::Component, public juce::ChangeListener
{
public:
    OutputScopeView();
    ~OutputScopeView() override;

    // Holds a copy of the snapshot. Empty snapshots are ignored until the 4th in a row, which
    // blanks a view that holds data.
    void pushFrame (const dsp::ScopeFrame& snapshot);

    // Draws the visualiser stretched into the area for a skin with its own scope: false in the
    // waveform visualiser, which the skin draws itself; true without drawing for an empty area.
    bool paintScope (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour colour);

    void paint (juce::Graphics& g) override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

    // Read access for the skins' own scope drawing.
    [[nodiscard]] int visualizerSelection() const noexcept { return renderer.mode(); }
    [[nodiscard]] std::uint64_t visualizerFrame() const noexcept { return frameCounter; }
    [[nodiscard]] std::uint64_t sampleCount() const noexcept { return held.count; }
    [[nodiscard]] float gain() const noexcept { return displayGain; }
    [[nodiscard]] const float* left() const noexcept { return held.left.data(); }
    [[nodiscard]] const float* right() const noexcept { return held.right.data(); }

    [[nodiscard]] const VisualizerRenderer& visualizerRenderer() const noexcept { return renderer; }

private:
    void takeFrame (const dsp::ScopeFrame& snapshot);
    void drawVisualizer (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour colour);

    std::shared_ptr<ui::lunavist::Preference> preference;
    VisualizerRenderer renderer;
    float displayGain = 20.0f;
    dsp::ScopeFrame held;
    std::uint64_t frameCounter = 1;
    int emptyFrames = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OutputScopeView)
};
} // namespace tarvelo::ui044
