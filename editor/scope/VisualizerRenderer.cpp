/*
 * Turns scope snapshots into visualiser images for one view. Each rendering first updates the
 * level that sets the display gain, then feeds a new frame to a VisualizerState created on demand,
 * and finally asks that state for an image in the look of the current mode. Level and animation
 * keep separate frame numbers and times, so measuring the level on its own does not use up a frame
 * that still has to be analysed.
 */
#include "editor/scope/VisualizerRenderer.h"

#include <cmath>

namespace tarvelo::ui044
{
namespace
{
constexpr double kLevelFallSeconds = 1.5;
constexpr double kLongestDelta = 0.1, kUnknownDelta = 1.0 / 30.0;
constexpr float kQuietestLevel = 0.05f;
constexpr int kWidestImage = 512, kTallestImage = 256;
constexpr double kSpeed = 1.0;
constexpr float kPersistence = 0.35f;
constexpr float kLissajousGlow = 0.45f, kRibbonGlow = 0.65f, kRibbonBrightening = 0.18f;

// Seconds since the previous time, 0..0.1; the interval of a 30 Hz tick when there is none.
double secondsSince (double previousMs, double nowMs)
{
    // A previous time of 0 means there is none, as after a mode change or a non-finite clock
    // value. Otherwise a clock that runs backwards gives 0 and a gap of 5 s gives 0.1.
    if (previousMs == 0.0 || ! std::isfinite (nowMs))
        return kUnknownDelta;
    return juce::jlimit (0.0, kLongestDelta, (nowMs - previousMs) / 1000.0);
}

float gainOf (float level)
{
    // A level of 0.5 gives a gain of 2; silence gives 20 instead of a division by zero.
    return 1.0f / std::max (kQuietestLevel, level);
}

VisualizerLook lookFor (int mode, juce::Colour colour)
{
    VisualizerLook look;
    const bool ribbon = mode == VisualizerRenderer::kRibbon;
    look.modeName = ribbon ? "ribbon" : "lissajous";
    look.colour = ribbon ? colour.brighter (kRibbonBrightening) : colour;
    look.glow = ribbon ? kRibbonGlow : kLissajousGlow;
    look.accent = colour;
    look.useModeColours = false;
    look.painterFlag = true;
    look.grid = true;
    return look;
}
} // namespace

void VisualizerRenderer::setMode (int visualizerId)
{
    // The id is mapped before the comparison, so going from 2 to 7 stays on ribbon and keeps the
    // trail and the level.
    const int mode = visualizerId == kWaveform || visualizerId == kLissajous ? visualizerId : kRibbon;
    if (mode == currentMode)
        return;
    currentMode = mode;
    state.reset();
    lastFrame = 0;
    lastTime = 0.0;
    levelValue = 0.0f;
    levelFrame = 0;
    levelTime = 0.0;
}

float VisualizerRenderer::measureLevel (const dsp::ScopeFrame& snapshot, std::uint64_t frame, double nowMs)
{
    // Repeated calls for one frame must not let the level fall twice. Since levelFrame starts at
    // 0, frame numbers have to start above 0 for the first snapshot to be measured.
    if (frame == levelFrame)
        return gainOf (levelValue);
    const double dt = secondsSince (levelTime, nowMs);
    const float peak = scopePeak (snapshot);
    // From level 1.0 with a peak of 0 and a step of 0.1 s, the level falls to about 0.936.
    levelValue = peak >= levelValue ? peak : float (peak + (levelValue - peak) * std::exp (-dt / kLevelFallSeconds));
    levelFrame = frame;
    levelTime = std::isfinite (nowMs) ? nowMs : 0.0;
    return gainOf (levelValue);
}

juce::Image VisualizerRenderer::renderVisualizerImage (const dsp::ScopeFrame& snapshot, std::uint64_t frame, int width,
                                                       int height, juce::Colour colour, double nowMs)
{
    // Placed before the mode test so that the level also follows the signal in waveform mode.
    const float displayGain = measureLevel (snapshot, frame, nowMs);
    if (currentMode == kWaveform)
        return empty;
    if (state == nullptr)
        state = std::make_unique<VisualizerState>();
    // A repaint of the same frame skips the analysis. A new state has frame number 1 until its
    // first ingest, so it takes the snapshot even when the frame equals lastFrame.
    if (frame != lastFrame || state->frameNumber() == 1)
    {
        const double dt = secondsSince (lastTime, nowMs);
        state->ingest (analyseSnapshot (snapshot, displayGain), dt, kSpeed, kPersistence);
        lastFrame = frame;
        lastTime = std::isfinite (nowMs) ? nowMs : 0.0;
    }
    const auto size = fittedImageSize (width, height, kWidestImage, kTallestImage);
    return state->renderVisualizer (size.x, size.y, lookFor (currentMode, colour));
}
} // namespace tarvelo::ui044
