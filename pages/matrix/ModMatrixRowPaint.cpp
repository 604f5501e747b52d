/*
 * Paints one row of the modulation matrix from its settings, its hover and highlight state and the
 * current source level. paint() lays down the background first, then the number, source, depth,
 * destination, polarity and clear cells from the same column bounds, and the bottom rule last. The
 * production layout takes other colours, insets and accent marks than the standard one, and a row
 * without a source is drawn dimmed in both.
 */
#include "pages/matrix/ModMatrixRow.h"

#include "editor/controls/ModulationDestinationNames.h"
#include "pages/matrix/MatrixCaption.h"
#include "pages/matrix/MatrixColours.h"
#include "pages/matrix/ModMatrixPage.h"
#include "parameters/ModulationDestinations.h"

#include <cmath>

namespace tarvelo::ui
{
using namespace matrixcolours;

namespace
{
constexpr float kCellRadius = 3.0f;
const MatrixCaptionStyle kNumberStyle { 11.0f, 0.7f };
const MatrixCaptionStyle kValueStyle { 10.0f, 0.95f };

// "+25.0 %", "-7.5 %".
juce::String depthText (float depth)
{
    // The sign is picked apart from the magnitude so that zero and positive depths carry a plus: 0
    // gives "+0.0 %".
    return juce::String (depth >= 0.0f ? "+" : "-") + juce::String (std::abs (depth), 1) + " %";
}
} // namespace

void ModMatrixRow::paintBackground (juce::Graphics& g) const
{
    const auto h = (float) getHeight();
    const bool flat = production();
    if (flat)
    {
        // Odd rows take more of the raised colour than even ones, which sets neighbouring rows
        // apart.
        auto fill = kInk.interpolatedWith (kRaised, index % 2 == 1 ? 0.48f : 0.23f);
        if (hasSource())
            fill = fill.interpolatedWith (kAccent, 0.035f);
        g.fillAll (fill);
        g.setColour (juce::Colours::black.withAlpha (0.12f));
        g.fillRect (0.0f, 0.0f, float (kMatrixColumns[kNumberColumn].width), h);
    }
    // These fills lie over the row tint and the number column's shade. A highlight takes
    // precedence over hover, and a drag held over the row is filled last, so it shows whichever of
    // the two came before.
    if (highlightCount >= 1)
        g.fillAll (flat ? kRaised : kStandardPressed);
    else if (hover)
        g.fillAll (flat ? kRaised : kStandardHover);
    if (dropHover)
        g.fillAll (flat ? kRaised : kStandardPressed);
    // Drawn after the state fills, which would otherwise cover it. The mark spans the middle 36 %
    // of the height, from 0.32 h to 0.68 h.
    if (flat && hasSource())
    {
        g.setColour (kAccent.withAlpha (0.8f));
        g.fillRoundedRectangle (1.0f, 0.32f * h, 2.0f, 0.36f * h, 1.0f);
    }
}

void ModMatrixRow::paintTextCell (juce::Graphics& g, int column, const juce::String& text) const
{
    auto& look = page->drawingLook();
    const auto cell = cellBounds (column);
    look.drawPanel (g, cell, kCellRadius, hasSource());
    const bool flat = production();
    if (flat && hasSource())
    {
        g.setColour (kAccent.withAlpha (0.45f));
        g.fillRect (cell.getX() + 2.0f, cell.getY() + 5.0f, 1.0f, cell.getHeight() - 10.0f);
    }
    const auto inset = flat ? 12 : 10;
    const auto area = cell.toNearestInt().withTrimmedLeft (inset).withTrimmedRight (flat ? 12 : 10);
    // "-" is what paint() passes for a row without a valid destination, so that cell is dimmed
    // even when the row has a source.
    const auto dim = text == "-" || ! hasSource();
    drawMatrixCaption (look, g, text, area, { 11.0f, dim ? 0.45f : 1.0f, juce::Justification::centredLeft });
}

void ModMatrixRow::paintDepthCell (juce::Graphics& g) const
{
    auto& look = page->drawingLook();
    const bool flat = production();
    const auto cell = cellBounds (kAmountColumn);
    const auto y0 = cell.getY();
    const auto c = cell.getHeight();
    const auto zero = depthBarZero();
    const auto span = depthBarSpan();
    look.drawPanel (g, cell, kCellRadius, hasSource());

    g.setColour ((flat ? kThumb : kStandardInk).withAlpha (0.55f));
    // The zero line goes down before the bar and the level marker, so both lie over it.
    g.fillRect (zero, y0 + 2.0f, 1.0f, c - 4.0f);

    if (hasSource())
    {
        // The depth is a percentage, limited to -1..1 here so that the bar keeps to its span. With
        // mode set, the bar reaches equally far to both sides of zero: 50 % gives a quarter of the
        // span each way. Otherwise it runs from zero towards the sign: -40 % covers 0.4 of the
        // span to the left, and jmin and jmax keep the left edge below the right one.
        const auto depth = juce::jlimit (-1.0f, 1.0f, settings.depth / 100.0f);
        const auto reach = settings.mode ? span * 0.5f * std::abs (depth) : span * depth;
        const auto left = settings.mode ? zero - reach : juce::jmin (zero, zero + reach);
        const auto right = settings.mode ? zero + reach : juce::jmax (zero, zero + reach);
        const juce::Rectangle<float> bar (left, y0 + 3.0f, right - left, c - 6.0f);
        g.setColour (flat ? kAccent.withAlpha (0.23f) : juce::Colours::black.withAlpha (0.55f));
        g.fillRect (bar);
        if (flat)
        {
            g.setColour (kAccent.withAlpha (0.75f));
            g.fillRect (bar.withTop (bar.getBottom() - 1.5f));
        }

        // With mode set, the level is centred on 0.5 before it is scaled by the depth: level 0.75
        // at 50 % lies 0.125 of the span right of zero, half way along that side of the bar. For
        // levels in 0..1 the marker's centre stays within the bar, and a negative depth mirrors
        // it.
        const auto position = settings.mode ? level - 0.5f : level;
        const auto markerX = zero + position * depth * span;
        g.setColour (flat ? kAccent : juce::Colours::black);
        g.fillRect (markerX - 1.0f, y0 + 1.0f, 2.0f, c - 2.0f);
    }
    drawMatrixCaption (look, g, depthText (settings.depth), cell.toNearestInt(), kValueStyle);
}

void ModMatrixRow::paintPolarityAndClear (juce::Graphics& g) const
{
    auto& look = page->drawingLook();
    const bool active = hasSource();
    look.drawSegmentedSelector (g, cellBounds (kPolarityColumn), { "UNI", "BI" }, settings.mode ? 1 : 0, active);

    const auto clear = cellBounds (kClearColumn);
    look.drawPanel (g, clear, 2.0f, active);
    const auto captionArea = production() ? clear.toNearestInt().reduced (8, 0) : clear.toNearestInt();
    drawMatrixCaption (look, g, "CLEAR", captionArea, { 9.0f, active ? 1.0f : 0.35f });
}

void ModMatrixRow::paint (juce::Graphics& g)
{
    const auto h = getHeight();
    paintBackground (g);
    drawMatrixCaption (page->drawingLook(), g, juce::String (index + 1).paddedLeft ('0', 2),
                       { 0, 0, kMatrixColumns[kNumberColumn].width, h }, kNumberStyle);
    paintTextCell (g, kSourceColumn, modulationSourceName (settings.source, environment->model));
    paintDepthCell (g);
    // Guards the label lookup: a destination outside the known range, or a row without a source,
    // shows "-" instead.
    const bool routed = hasSource() && settings.destination >= 0 && settings.destination < state::kNumModulationDestinations;
    paintTextCell (g, kDestinationColumn, routed ? modulationDestinationLabel (settings.destination) : juce::String ("-"));
    paintPolarityAndClear (g);

    // Drawn last along the bottom pixel row, so the background fills can't hide it.
    g.setColour (production() ? kRule.withAlpha (0.55f) : kStandardRule);
    g.fillRect (0, h - 1, getWidth(), 1);
}
} // namespace tarvelo::ui
