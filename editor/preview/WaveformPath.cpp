/*
 * Turns a preview source into a stroke path. createWaveformPath first rules out sources that show
 * a caption, then draws either the bars of a one-shot overview or a single cycle sampled point by
 * point through cycleValue. Both go through Plot, which alone knows the inset and the vertical
 * scale. Values that are not finite become 0 before they reach the path.
 */
#include "editor/preview/WaveformPath.h"

#include "editor/preview/OscillatorSource.h"
#include "engine/voice/OscillatorShape.h"
#include "presets/format/OneShotPreview.h"

#include <cmath>

namespace tarvelo::ui
{
namespace
{
constexpr float kInset = 4.0f;
constexpr float kUnitHeight = 0.4f; // of the inner height
constexpr int kCyclePoints = 201;
constexpr int kLastBuiltInFrame = dsp::WavetableBank::kNumFrames - 1;

float finiteOrZero (float v) { return std::isfinite (v) ? v : 0.0f; }

// The edge itself belongs to the low part: at width 0.5, phase 0.5 gives -1.
float pulse (double phase, double width) { return phase < width ? 1.0f : -1.0f; }

float analogValue (int shape, double u)
{
    switch (dsp::OscillatorShape (shape))
    {
        case dsp::OscillatorShape::sine: return float (std::sin (juce::MathConstants<double>::twoPi * u));
        // Starts at the bottom, unlike the sine: u = 0 gives -1, 0.25 gives 0, 0.5 gives 1, and u
        // = 1 is back at -1.
        case dsp::OscillatorShape::triangle: return float (1.0 - 4.0 * std::abs (u - 0.5));
        case dsp::OscillatorShape::saw: return float (1.0 - 2.0 * u);
        case dsp::OscillatorShape::square: return pulse (u, 0.5);
        case dsp::OscillatorShape::wide: return pulse (u, 0.29);
        case dsp::OscillatorShape::narrow: return pulse (u, 0.15);
        case dsp::OscillatorShape::whiteNoise:
        case dsp::OscillatorShape::pinkNoise: break;
    }
    return 0.0f;
}

// Blends linearly between two neighbouring frames. With the last frame at 4, position 0.6 gives m
// = 2.4: frames 2 and 3 are read and the result is a plus 0.4 of the difference. At position 1
// both reads use frame 4, so the difference is 0 and no frame past the end is touched.
float builtInValue (const dsp::WavetableBank& bank, int table, float position, double u)
{
    const auto m = float (kLastBuiltInFrame) * juce::jlimit (0.0f, 1.0f, position);
    const auto frame = std::min (int (m), kLastBuiltInFrame);
    const auto a = bank.readSample (table, frame, 0, u);
    const auto b = bank.readSample (table, std::min (frame + 1, kLastBuiltInFrame), 0, u);
    return a + (b - a) * (m - float (frame));
}

// Places values of -1..1 in the inner area of the bounds.
struct Plot
{
    explicit Plot (juce::Rectangle<float> bounds) : inner (bounds.reduced (kInset)) {}

    [[nodiscard]] float x (double fraction) const { return inner.getX() + float (fraction) * inner.getWidth(); }
    // Screen y grows downwards, hence the minus. In a strip 34 high the inner height is 26 and the
    // centre 17, so v = 1 lies at 17 - 10.4 = 6.6 and v = -1 at 27.4.
    [[nodiscard]] float y (float v) const { return inner.getCentreY() - inner.getHeight() * v * kUnitHeight; }

    juce::Rectangle<float> inner;
};

juce::Path overviewBars (const preview::OneShotPreview& record, const Plot& plot)
{
    constexpr int columns = preview::OneShotPreview::kOverviewColumns;
    // finiteOrZero comes first because a limit does not reliably remove a NaN.
    const auto clamped = [] (float v) { return juce::jlimit (-1.0f, 1.0f, finiteOrZero (v)); };
    juce::Path path;
    for (int i = 0; i < columns; ++i)
    {
        // Dividing by columns - 1 puts the first bar on the left edge of the inner area and the
        // last on its right edge.
        const auto x = plot.x (double (i) / (columns - 1));
        path.startNewSubPath (x, plot.y (clamped (record.overviewMax[size_t (i)])));
        path.lineTo (x, plot.y (clamped (record.overviewMin[size_t (i)])));
    }
    return path;
}

juce::Path cycle (const PreviewSource& source, const dsp::WavetableBank& bank, const Plot& plot)
{
    juce::Path path;
    for (int i = 0; i < kCyclePoints; ++i)
    {
        // i runs from 0 to 200, so both phase 0 and phase 1 are drawn and the line spans the full
        // inner width.
        const auto u = double (i) / (kCyclePoints - 1);
        const juce::Point<float> point (plot.x (u), plot.y (cycleValue (source, bank, u)));
        if (i == 0)
            path.startNewSubPath (point);
        else
            path.lineTo (point);
    }
    return path;
}
} // namespace

float cycleValue (const PreviewSource& source, const dsp::WavetableBank& bank, double phase)
{
    if (source.kind == kAnalogSource)
        return analogValue (source.analogShape, phase);
    // A custom table takes precedence; a null or invalid one falls back to the built-in table.
    // One-shot sources do not come here from createWaveformPath, which draws them as bars.
    if (source.wavetable != nullptr && source.wavetable->isValid())
        return finiteOrZero (source.wavetable->sampleAt (source.position, 0, phase));
    return finiteOrZero (builtInValue (bank, source.table, source.position, phase));
}

juce::Path createWaveformPath (const PreviewSource& source, const dsp::WavetableBank& bank,
                               juce::Rectangle<float> bounds)
{
    // This also guards the dereference below: a one-shot source has an empty caption only when its
    // record exists and holds a sample.
    if (previewCaption (source).isNotEmpty())
        return {};
    const Plot plot (bounds);
    if (source.kind == kOneShotSource)
        return overviewBars (*source.oneShot, plot);
    return cycle (source, bank, plot);
}
} // namespace tarvelo::ui
