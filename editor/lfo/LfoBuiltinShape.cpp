/*
 * Builds the two-point shape that stands for a built-in LFO waveform and works out the edge
 * smoothing that goes with a given rate.
 */
#include "editor/lfo/LfoBuiltinShape.h"

#include "engine/modulation/LfoShapes.h"

#include <algorithm>
#include <cmath>

namespace tarvelo::ui044
{
namespace
{
using Shape = dsp::mod::EditableShape;

float clampedOr (float value, float fallback, float low, float high)
{
    // The finite check comes first because std::clamp would let a NaN through.
    return std::clamp (std::isfinite (value) ? value : fallback, low, high);
}
} // namespace

dsp::mod::EditableShape makeBuiltinShape (int shapeIndex, float smoothing, float baseline)
{
    Shape shape;
    shape.baselineShape = std::clamp (shapeIndex + 1, 1, Shape::kNumBaselineShapes);
    shape.smoothing = clampedOr (smoothing, Shape::kMinSmoothing, Shape::kMinSmoothing, Shape::kMaxSmoothing);
    shape.baselineValue = clampedOr (baseline, 0.0f, -1.0f, 1.0f);
    shape.points = {};
    shape.count = 2;
    // The evaluator reads the shape itself, so mode, smoothing and baseline value must be set
    // before this.
    shape.points[0] = { 0.0f, dsp::evaluateLfoShape (shape, 0.0), 0.0f, 0 };
    shape.points[1] = { 1.0f, dsp::evaluateLfoShape (shape, 1.0), 0.0f, 0 };
    return shape;
}

float builtinEdgeSmoothing (double rateHz, double sampleRate)
{
    // Written as a negated comparison so that a NaN sample rate is caught too.
    if (! (sampleRate > 0.0) || ! std::isfinite (rateHz))
        return Shape::kMinSmoothing;
    // At 48000 Hz and 2 Hz the edge is 48 samples, giving 48 * 2 / 48000 = 0.002 of a cycle.
    const double fraction = std::max (sampleRate * 0.001, 1.0) * rateHz / sampleRate;
    return static_cast<float> (std::clamp (fraction, static_cast<double> (Shape::kMinSmoothing),
                                           static_cast<double> (Shape::kMaxSmoothing)));
}
} // namespace tarvelo::ui044
