#pragma once

#include "editor/scope/AnalysisFrame.h"

#include <juce_graphics/juce_graphics.h>

#include <cstdint>

// The persistent state of one visualiser mode: the last ingested analysis, the animation timing,
// the fading trail and the images the frame is composited in. Built once per mode. [message]
namespace tarvelo::ui044
{
struct VisualizerLook
{
    juce::String modeName;
    juce::Colour colour;
    bool useModeColours = false;
    float glow = 0.0f; // 0..1
    bool painterFlag = false;
    juce::Colour accent;
    bool grid = true;
};

// A size of width x height (each taken as 1..16384) scaled down, keeping its shape, to fit
// widest x tallest; at least 1 x 1.
juce::Point<int> fittedImageSize (int width, int height, int widest, int tallest);

class VisualizerState
{
public:
    // Takes a new analysis, clamped, and advances the animation by dtSeconds (0..0.1).
    void ingest (const AnalysisFrame& frame, double dtSeconds, double speed, float persistenceAmount);

    // The composited image at width x height, capped at 1536 x 864; the previous image when
    // nothing changed since the last call.
    juce::Image renderVisualizer (int width, int height, const VisualizerLook& look);

    [[nodiscard]] const AnalysisFrame& analysis() const noexcept { return frame; }
    [[nodiscard]] double phase() const noexcept { return phaseSeconds; }
    [[nodiscard]] std::uint64_t frameNumber() const noexcept { return frameCount; }
    // How many times a frame was drawn rather than returned as it was.
    [[nodiscard]] std::uint64_t renderCount() const noexcept { return renders; }

private:
    struct Rendered
    {
        std::uint64_t frame = 0;
        int mode = -1;
        juce::Colour colour, accent;
        bool useModeColours = false, painterFlag = false, grid = false;
        float glow = -1.0f;
    };

    void resizeImages (int width, int height, bool keepTrail);
    void fadeTrail (int mode);
    void drawGrid (juce::Graphics& g, juce::Colour colour) const;
    void addGlow (float glow);

    AnalysisFrame frame;
    double phaseSeconds = 0.0;
    double lastDelta = 1.0 / 30.0;
    float persistence = 0.35f;
    float peakHold = 0.0f;
    float smoothedLevel = 0.0f;
    std::uint64_t frameCount = 1;
    std::uint64_t renders = 0;
    Rendered last;
    juce::Image trail, output, glowImage, glowScratch;
};
} // namespace tarvelo::ui044
