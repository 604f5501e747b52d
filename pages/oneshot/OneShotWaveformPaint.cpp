// The waveform editor's painting: frame, prompt, range and loop bands, waveform, play line and
// markers, in that order.
#include "pages/oneshot/OneShotWaveformEditor.h"

#include "editor/looks/DarkColours.h"
#include "editor/looks/UiPalette.h"
#include "editor/text/EmbeddedFonts.h"
#include "pages/oneshot/HairlineBox.h"
#include "pages/oneshot/OneShotRangeRules.h"
#include "pages/oneshot/OneShotWaveformColumns.h"
#include "pages/oneshot/OneShotWaveformTexts.h"

#include <algorithm>
#include <array>

namespace tarvelo::ui
{
namespace
{
// Colours and sizes of the painting. The knobs and labels lie in the 23 high strips that plotArea
// leaves above and below the plot.
const juce::Colour kBackground (0xff101211);
const juce::Colour kLoopColour (0xff8fc3be);
const juce::Colour kPlayLine (0xffffffff);
constexpr float kCorner = 4.0f;
constexpr float kOutline = 1.0f;
constexpr float kPromptHeight = 9.0f;
constexpr float kRangeBandAlpha = 0.07f;
constexpr float kLoopBandAlpha = 0.15f;
constexpr float kWaveformStroke = 1.0f;
constexpr float kKnobDiameter = 8.0f;
constexpr float kKnobOffset = 7.0f;
constexpr float kLabelHeight = 8.0f;
constexpr float kLabelWidth = 58.0f;
constexpr float kLabelBoxHeight = 14.0f;
constexpr float kLabelMargin = 1.0f;
constexpr float kLoopLabelFromBottom = 17.0f;

// One marker's look; paintMarkers walks these rows, so the marker drawing needs no case of its own
// for each.
struct MarkerRow
{
    OneShotMarker marker;
    const char* label;
    bool loop; // loop colour, knob below the plot, shown only with a loop mode
};

// Drawn in this order, so where markers coincide the later row covers the earlier one.
constexpr std::array<MarkerRow, 4> kMarkers { {
    { OneShotMarker::start, "START", false },
    { OneShotMarker::end, "END", false },
    { OneShotMarker::loopIn, "LOOP IN", true },
    { OneShotMarker::loopOut, "LOOP OUT", true },
} };

// The band from x0 to x1 inside the plot's width, over its height; empty when they do not meet.
juce::Rectangle<float> bandInPlot (float x0, float x1, juce::Rectangle<float> plot)
{
    // For a plot from x 10 to 410, a band from -50 to 200 is cut to 10..200. A band whose ends are
    // swapped comes out empty too.
    const auto left = std::max (x0, plot.getX());
    const auto right = std::min (x1, plot.getRight());
    return right > left ? juce::Rectangle<float> (left, plot.getY(), right - left, plot.getHeight())
                        : juce::Rectangle<float>();
}

// 58 x 14 over the marker, kept 1 inside the left edge and 1 inside the right.
juce::Rectangle<float> labelBox (float width, float height, float x, bool loop)
{
    const auto centred = x - kLabelWidth / 2.0f;
    // In a component 420 wide, a marker at x 10 would put the box at -19, so it goes to 1; one at
    // x 410 would put it at 381, so it goes to 361.
    const auto left = centred < kLabelMargin ? kLabelMargin : std::min (width - kLabelWidth - kLabelMargin, centred);
    return { left, loop ? height - kLoopLabelFromBottom : kLabelMargin, kLabelWidth, kLabelBoxHeight };
}
} // namespace

const preview::OneShotPreview& OneShotWaveformEditor::waveformSource() const
{
    // During a marker drag the set's own waveform is shown even while another sample plays. The
    // other branch dereferences preview without a test, so callers must have ruled out null, as
    // paint does before it gets here.
    const auto showsPlaying = playPosition >= 0.0 && playingPreview != nullptr && draggedMarker < 0;
    return showsPlaying ? *playingPreview : *preview;
}

void OneShotWaveformEditor::paintBands (juce::Graphics& g, juce::Rectangle<float> plot) const
{
    // Both bands are translucent, so the range still shows through where the loop lies over it.
    // xOf may return positions far outside the plot when zoomed in; bandInPlot cuts them.
    g.setColour (uiPalette().menuAccent.withAlpha (kRangeBandAlpha));
    g.fillRect (bandInPlot (xOf (settings.start), xOf (settings.end), plot));
    if (settings.loopMode == Settings::noLoop)
        return;
    g.setColour (kLoopColour.withAlpha (kLoopBandAlpha));
    g.fillRect (bandInPlot (xOf (settings.loopStart), xOf (settings.loopEnd), plot));
}

void OneShotWaveformEditor::paintPlayLine (juce::Graphics& g, juce::Rectangle<float> plot) const
{
    // viewStart is never below 0, so the -1 for "nothing plays" fails this test without a check of
    // its own.
    if (playPosition < viewStart || playPosition > viewEnd)
        return;
    g.setColour (kPlayLine);
    g.drawVerticalLine (juce::roundToInt (xOf (playPosition)), plot.getY(), plot.getBottom());
}

void OneShotWaveformEditor::paintMarkers (juce::Graphics& g, juce::Rectangle<float> plot) const
{
    const auto accent = uiPalette().menuAccent;
    g.setFont (makeFont (kLabelHeight, 0));
    for (const auto& row : kMarkers)
    {
        const auto x = xOf (markerValue (settings, row.marker));
        // A marker outside the visible part is dropped whole, with its knob and label, rather than
        // held at the edge. One exactly on the edge is still drawn.
        if ((row.loop && settings.loopMode == Settings::noLoop) || x < plot.getX() || x > plot.getRight())
            continue;
        g.setColour (row.loop ? kLoopColour : accent);
        g.drawVerticalLine (juce::roundToInt (x), plot.getY(), plot.getBottom());
        // Start and end have their knobs above the plot and the loop pair below it, matching the
        // halves in which nearerMarker looks for them. The knob centres are 7 outside the plot, so
        // a knob of 8 leaves a gap of 3.
        const auto knobY = row.loop ? plot.getBottom() + kKnobOffset : plot.getY() - kKnobOffset;
        g.fillEllipse (juce::Rectangle<float> (kKnobDiameter, kKnobDiameter).withCentre ({ x, knobY }));
        // The box is fitted to the component's full size, not the plot's, because the labels stand
        // outside the plot.
        g.drawText (row.label, labelBox (float (getWidth()), float (getHeight()), x, row.loop), juce::Justification::centred, true);
    }
}

void OneShotWaveformEditor::paint (juce::Graphics& g)
{
    g.setColour (kBackground);
    g.fillRoundedRectangle (getLocalBounds().toFloat(), kCorner);
    g.setColour (dark::line);
    g.drawRoundedRectangle (hairlineBox (getLocalBounds()), kCorner, kOutline);
    // Must come before waveformSource is called, which relies on a record being held. With no
    // sample only the frame and the prompt appear, without bands or markers.
    if (preview == nullptr || ! preview->hasSample)
    {
        g.setColour (dark::headerText);
        g.setFont (makeUiFont (kPromptHeight, 0));
        g.drawText (kWaveformPrompt, getLocalBounds(), juce::Justification::centred, true);
        return;
    }
    const auto plot = plotArea();
    paintBands (g, plot);
    g.setColour (dark::text);
    // The waveform gets the same view and plot that xOf uses, so it lines up with the bands and
    // markers. Its segments are one pixel apart, and a stroke of 1 makes neighbouring columns
    // meet.
    g.strokePath (makeWaveformColumns (waveformSource(), getView(), plot), juce::PathStrokeType (kWaveformStroke));
    paintPlayLine (g, plot);
    paintMarkers (g, plot);
}
} // namespace tarvelo::ui
