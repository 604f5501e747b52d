/*
 * Shows the latest output snapshot, either as the plain light scope or as an image from the
 * renderer, depending on the mode in the shared preference. A pushed frame is held, numbered and
 * measured at once, and paint works from that held state, so repainting needs no new audio. Frame
 * data, counter and gain must change together, which takeFrame and the preference callback see to.
 */
#include "editor/scope/OutputScopeView.h"

#include "editor/looks/UiPalette.h"
#include "editor/scope/LightOscilloscope.h"

namespace tarvelo::ui044
{
namespace
{
constexpr int kEmptyFramesToBlank = 4;
constexpr float kMargin = 8.0f;
constexpr juce::uint32 kDefaultTrace = 0xffef8b61;

double nowMs()
{
    return juce::Time::getMillisecondCounterHiRes();
}

juce::Colour visualizerColour()
{
    const auto& palette = ui::uiPalette();
    return palette.hasVisualizerColour ? palette.visualizerColour : juce::Colour (kDefaultTrace);
}
} // namespace

OutputScopeView::OutputScopeView() : preference (ui::lunavist::Preference::shared())
{
    setComponentID ("output.scope");
    setInterceptsMouseClicks (false, false);
    renderer.setMode (preference->visualizerId());
    preference->addChangeListener (this);
}

OutputScopeView::~OutputScopeView()
{
    // Leaves the broadcaster without a pointer to a destroyed view.
    preference->removeChangeListener (this);
}

void OutputScopeView::pushFrame (const dsp::ScopeFrame& snapshot)
{
    if (snapshot.count > 0)
    {
        emptyFrames = 0;
        takeFrame (snapshot);
        return;
    }
    // Up to three empty frames in a row keep the last picture, so brief gaps don't flicker; the
    // fourth clears it. The counter stops at 4, and the held.count test skips the clearing when
    // nothing is held.
    emptyFrames = std::min (emptyFrames + 1, kEmptyFramesToBlank);
    if (emptyFrames == kEmptyFramesToBlank && held.count > 0)
        takeFrame (dsp::ScopeFrame {});
}

void OutputScopeView::takeFrame (const dsp::ScopeFrame& snapshot)
{
    held = snapshot;
    // Counted up before measuring, so the level and all later paints of this frame carry the same
    // number.
    ++frameCounter;
    displayGain = renderer.measureLevel (held, frameCounter, nowMs());
    repaint();
}

void OutputScopeView::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source != preference.get())
        return;
    // Compares the renderer's own mode before and after, so a preference change that leaves it
    // alone costs no repaint.
    const int before = renderer.mode();
    renderer.setMode (preference->visualizerId());
    if (renderer.mode() == before)
        return;
    // The samples are the same, but the gain was measured under the previous mode, so the held
    // frame is numbered and measured afresh.
    ++frameCounter;
    displayGain = renderer.measureLevel (held, frameCounter, nowMs());
    repaint();
}

// False means waveform mode with nothing drawn, leaving that to the caller. An empty area still
// returns true.
bool OutputScopeView::paintScope (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour colour)
{
    if (renderer.mode() == VisualizerRenderer::kWaveform)
        return false;
    if (! area.isEmpty())
        drawVisualizer (g, area, colour);
    return true;
}

void OutputScopeView::paint (juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();
    if (renderer.mode() == VisualizerRenderer::kWaveform)
    {
        paintLightOscilloscope (g, bounds, held, displayGain);
        return;
    }
    const auto area = bounds.reduced (kMargin);
    if (area.getWidth() > 0.0f && area.getHeight() > 0.0f)
        drawVisualizer (g, area, visualizerColour());
}

void OutputScopeView::drawVisualizer (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour colour)
{
    const auto image = renderer.renderVisualizerImage (held, frameCounter, juce::roundToInt (area.getWidth()),
                                                       juce::roundToInt (area.getHeight()), colour, nowMs());
    // The image has whole-pixel sides, so an area 200.4 wide gets a 200 pixel image stretched to
    // fit. The saved state undoes the clip for whatever is painted next.
    const juce::Graphics::ScopedSaveState saved (g);
    g.reduceClipRegion (area.getSmallestIntegerContainer());
    g.drawImage (image, area, juce::RectanglePlacement::stretchToFit);
}
} // namespace tarvelo::ui044
