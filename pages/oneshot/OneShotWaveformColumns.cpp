/*
 * Turns the preview's stored minimum and maximum bins into a path of vertical strokes, one per
 * pixel column of the plot. Each column maps its share of the visible range to a run of bins and
 * spans their extremes around the centre line.
 */
#include "pages/oneshot/OneShotWaveformColumns.h"

#include <algorithm>
#include <cmath>

namespace tarvelo::ui
{
namespace
{
constexpr int kBins = preview::OneShotPreview::kDetailColumns;
constexpr float kHeightShare = 0.44f;

int binAt (double fraction)
{
    return int (std::floor (fraction * kBins));
}

// Largest and smallest value of bins first..last - 1, both starting at zero.
juce::Range<float> columnExtent (const preview::OneShotPreview& source, int first, int last)
{
    float hi = 0.0f;
    float lo = 0.0f;
    for (int b = first; b < last; ++b)
    {
        const auto high = source.detailMax[size_t (b)];
        const auto low = source.detailMin[size_t (b)];
        if (high > hi)
            hi = high;
        if (low < lo)
            lo = low;
    }
    return { std::clamp (lo, -1.0f, 1.0f), std::clamp (hi, -1.0f, 1.0f) };
}
} // namespace

juce::Path makeWaveformColumns (const preview::OneShotPreview& source, juce::Range<double> view,
                                juce::Rectangle<float> plot)
{
    const auto columns = std::max (juce::roundToInt (plot.getWidth()), 1);
    const auto span = view.getLength();
    const auto mid = plot.getCentreY();
    // Full scale stays inside the plot: at height 100 the strokes reach from 6 to 94.
    const auto scale = plot.getHeight() * kHeightShare;
    juce::Path path;
    path.preallocateSpace (columns * 6);
    for (int c = 0; c < columns; ++c)
    {
        const auto first = std::min (binAt (c * span / columns + view.getStart()), kBins - 1);
        const auto next = binAt ((c + 1) * span / columns + view.getStart());
        // Zoomed in, neighbouring columns can fall in the same bin; first + 1 still gives each one
        // bin to draw. With 1000 bins, 100 columns and the full view, column 3 covers bins 30 to
        // 39.
        const auto extent = columnExtent (source, first, std::min (std::max (first + 1, next), kBins));
        const auto x = plot.getX() + float (c);
        path.startNewSubPath (x, mid - scale * extent.getEnd());
        path.lineTo (x, mid - scale * extent.getStart());
    }
    return path;
}
} // namespace tarvelo::ui
