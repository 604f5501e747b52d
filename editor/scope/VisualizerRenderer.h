#pragma once

#include "editor/scope/VisualizerState.h"

#include <juce_graphics/juce_graphics.h>

#include <cstdint>
#include <memory>

// One view's visualiser: the mode, the level that scales the traces and the state that renders
// lissajous and ribbon frames. The waveform mode renders nothing here: the view draws it. Times
// are in milliseconds. [message]
namespace tarvelo::ui044
{
class VisualizerRenderer
{
public:
    static constexpr int kWaveform = 0, kLissajous = 1, kRibbon = 2;

    // 0 waveform, 1 lissajous, anything else ribbon; a change releases the state and its images
    // and resets the timing and the level.
    void setMode (int visualizerId);
    [[nodiscard]] int mode() const noexcept { return currentMode; }

    // The display gain 1 / max(0.05, level), at most 20; the level follows a rising peak at once
    // and falls with a 1.5 s time constant, once per frame number.
    float measureLevel (const dsp::ScopeFrame& snapshot, std::uint64_t frame, double nowMs);
    [[nodiscard]] float level() const noexcept { return levelValue; }

    // The frame rendered at width x height, capped at 512 x 256; an empty image in waveform mode.
    juce::Image renderVisualizerImage (const dsp::ScopeFrame& snapshot, std::uint64_t frame, int width, int height,
                                       juce::Colour colour, double nowMs);

    // The state of the current mode, null before the first rendering.
    [[nodiscard]] const VisualizerState* visualizerState() const noexcept { return state.get(); }

private:
    int currentMode = kWaveform;
    std::unique_ptr<VisualizerState> state;
    juce::Image empty;
    std::uint64_t lastFrame = 0;
    double lastTime = 0.0;
    float levelValue = 0.0f;
    std::uint64_t levelFrame = 0;
    double levelTime = 0.0;
};
} // namespace tarvelo::ui044
