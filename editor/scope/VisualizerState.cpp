/*
 * Advances one visualiser's animation and composites its image. ingest stores a clamped analysis,
 * moves the phase on and raises the frame number; renderVisualizer compares that number and the
 * look with the last drawing and redraws only on a difference. A redraw fades the trail, paints
 * the mode into it, then layers black, grid, glow and trail in the output. The trail carries the
 * picture from one drawing to the next, while the output is rebuilt each time.
 */
#include "editor/scope/VisualizerState.h"

#include "editor/scope/GlowBlur.h"
#include "editor/scope/VisualizerModePainter.h"
#include "editor/scope/VisualizerModes.h"

#include <cmath>

namespace tarvelo::ui044
{
namespace
{
constexpr int kWidestImage = 1536, kTallestImage = 864;
constexpr double kPeakHoldSeconds = 0.09, kRiseSeconds = 0.025, kFallSeconds = 0.16;
constexpr double kLongestDelta = 0.1;
constexpr double kFastestSpeed = 4.0;
constexpr juce::uint32 kDefaultAccent = 0xffec352b;
constexpr int kGridColumns = 12, kGridRows = 6;
constexpr float kGridOpacity = 0.16f;
constexpr float kFaintestGlow = 0.001f;

float clampedGlow (float glow)
{
    return std::isfinite (glow) ? juce::jlimit (0.0f, 1.0f, glow) : 0.0f;
}
constexpr int kLargestSide = 16384;
} // namespace

juce::Point<int> fittedImageSize (int width, int height, int widest, int tallest)
{
    const double w = juce::jlimit (1, kLargestSide, width), h = juce::jlimit (1, kLargestSide, height);
    // Both factors are real divisions, and the 1.0 prevents enlarging. 1000 x 1000 into 512 x 256
    // scales by 0.256 to 256 x 256.
    const double scale = std::min ({ 1.0, widest / w, tallest / h });
    // A very flat size can round to zero: 16384 x 1 into 1536 x 864 gives a height of 0.09, which
    // is raised to 1.
    return { std::max (int (std::lround (w * scale)), 1), std::max (int (std::lround (h * scale)), 1) };
}

void VisualizerState::ingest (const AnalysisFrame& analysed, double dtSeconds, double speed, float persistenceAmount)
{
    frame = analysed;
    clampAnalysisFrame (frame);
    // The cap keeps a long pause between frames from making the animation jump; a non-finite step
    // leaves it standing still.
    const double dt = std::isfinite (dtSeconds) ? juce::jlimit (0.0, kLongestDelta, dtSeconds) : 0.0;
    lastDelta = dt;
    const auto peak = frame.fields[AnalysisFrame::kPeak];
    peakHold = std::max (float (peakHold * std::exp (-dt / kPeakHoldSeconds)), peak);
    const auto target = std::max (peak, frame.fields[AnalysisFrame::kRmsBoth]);
    const double tau = target > smoothedLevel ? kRiseSeconds : kFallSeconds;
    smoothedLevel += float ((1.0 - std::exp (-dt / tau)) * (target - smoothedLevel));
    // The speed is limited to 4, so one call moves the phase by at most 0.4.
    phaseSeconds += juce::jlimit (0.0, kFastestSpeed, speed) * dt;
    persistence = juce::jlimit (0.0f, 1.0f, persistenceAmount);
    // The new number is what makes the next renderVisualizer call draw again.
    ++frameCount;
}

juce::Image VisualizerState::renderVisualizer (int width, int height, const VisualizerLook& look)
{
    const auto size = fittedImageSize (width, height, kWidestImage, kTallestImage);
    const int mode = visualizerModeIndex (look.modeName);
    // Made opaque before the comparison below, so looks that differ only in the colour's alpha
    // count as the same.
    const auto colour = look.colour.withAlpha (1.0f);
    const auto glow = clampedGlow (look.glow);
    // Modes other than targeting get a fixed accent, so a changed accent does not cause a redraw
    // there.
    const auto accent = mode == kTargetingMode && ! look.accent.isTransparent() ? look.accent : juce::Colour (kDefaultAccent);
    const Rendered now { frameCount, mode, colour, accent, look.useModeColours, look.painterFlag, look.grid, glow };

    const bool sameSize = output.isValid() && output.getWidth() == size.x && output.getHeight() == size.y;
    // Returning early also protects the trail, which would otherwise fade and be painted once more
    // for an unchanged frame.
    if (sameSize && now.frame == last.frame && now.mode == last.mode && now.colour == last.colour
        && now.accent == last.accent && now.useModeColours == last.useModeColours
        && now.painterFlag == last.painterFlag && now.grid == last.grid && now.glow == last.glow)
        return output;

    const bool sameMode = mode == last.mode;
    // Without this the previous mode's traces would shine through the new mode. last.mode starts
    // at -1, so the first call counts as a change, but there is no trail to clear yet.
    if (! sameMode && trail.isValid())
        trail.clear (trail.getBounds());
    // Must come before the fading and painting, because the trail does not exist until the first
    // resize.
    if (! sameSize)
        resizeImages (size.x, size.y, sameMode);

    fadeTrail (mode);
    {
        // The block ends this context before the trail is read for the glow and the output.
        juce::Graphics trailGraphics (trail);
        const auto drawn = look.useModeColours ? visualizerModeColour (mode) : colour;
        paintVisualizerMode (*this, trailGraphics, float (size.x), float (size.y), mode, drawn, look.useModeColours,
                             look.painterFlag, accent);
    }

    juce::Graphics g (output);
    g.fillAll (juce::Colours::black);
    if (look.grid)
        drawGrid (g, colour);
    if (glow > kFaintestGlow)
        addGlow (glow);
    // The trail goes on last so that the sharp trace lies over its own glow.
    g.setOpacity (trailOpacity (glow));
    g.drawImageAt (trail, 0, 0);

    last = now;
    ++renders;
    // A juce::Image shares its pixels when copied, so a later redraw at the same size changes the
    // image the caller holds.
    return output;
}

void VisualizerState::resizeImages (int width, int height, bool keepTrail)
{
    juce::Image resized (juce::Image::ARGB, width, height, true);
    if (keepTrail && trail.isValid())
    {
        juce::Graphics g (resized);
        // The old trail is stretched to the new size, so the trace does not vanish while a view is
        // resized.
        g.drawImage (trail, resized.getBounds().toFloat());
    }
    trail = resized;
    // Left uncleared, since every redraw starts by filling the output with black.
    output = juce::Image (juce::Image::RGB, width, height, false);
    // The glow is made at a quarter of the size, 128 x 64 for 512 x 256, which leaves a sixteenth
    // of the pixels to blur. Sides under 4 px still get 1.
    const int glowWidth = std::max (width / 4, 1), glowHeight = std::max (height / 4, 1);
    glowImage = juce::Image (juce::Image::ARGB, glowWidth, glowHeight, true);
    glowScratch = juce::Image (juce::Image::ARGB, glowWidth, glowHeight, true);
}

void VisualizerState::fadeTrail (int mode)
{
    // The exponent counts sixtieths of a second, so the fade depends on time and not on the frame
    // rate. Persistence 0.35 keeps 0.28 of the alpha after 1/60 s and about 0.078 after 1/30 s.
    // The minimum of 0.001 avoids pow (0, 0), which is 1 and would stop a persistence of 0 from
    // clearing the trail.
    if (isPersistentVisualizerMode (mode))
        trail.multiplyAllAlphas (float (std::pow (persistence * 0.8, std::max (lastDelta * 60.0, 0.001))));
    else
        trail.clear (trail.getBounds());
}

void VisualizerState::drawGrid (juce::Graphics& g, juce::Colour colour) const
{
    // Lines 1 px wide, as rectangles centred on their positions.
    const float w = float (output.getWidth()), h = float (output.getHeight());
    g.setColour (colour.withAlpha (kGridOpacity));
    // Starting at 1 leaves out the border: 11 vertical and 5 horizontal lines. At a width of 480
    // the first covers x 39.5 to 40.5.
    for (int k = 1; k < kGridColumns; ++k)
        g.fillRect (float (k) * (w / kGridColumns) - 0.5f, 0.0f, 1.0f, h);
    for (int k = 1; k < kGridRows; ++k)
        g.fillRect (0.0f, float (k) * (h / kGridRows) - 0.5f, w, 1.0f);
}

void VisualizerState::addGlow (float glow)
{
    // drawImage blends over what is there, so the last frame's glow would build up without this.
    glowImage.clear (glowImage.getBounds());
    {
        juce::Graphics shrink (glowImage);
        shrink.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
        shrink.drawImage (trail, glowImage.getBounds().toFloat());
    }
    boxBlurThreeTimes (glowImage, glowScratch, glowRadius (output.getWidth(), output.getHeight(), glow));
    // The factor grows faster than the glow itself: 0.45 gives 1.26 and 0.65 gives 2.34.
    scaleAllChannels (glowImage, (4.0f * glow + 1.0f) * glow);
    drawGlowStretched (output, glowImage);
}

} // namespace tarvelo::ui044
