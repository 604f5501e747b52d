/*
 * Computes waveform values from a phase alone, without stored state, so equal arguments give equal
 * results. The editable shape finds the span around the phase, bends the position within it by the
 * span's curve and interpolates between the two points, either directly or as an offset added to a
 * baseline waveform. That baseline comes from the same built-in functions, while sample-and-hold
 * depends on the cycle number instead of the phase.
 */
#include "engine/modulation/LfoShapes.h"

#include "engine/MathConstants.h"
#include "engine/modulation/LfoPhase.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tarvelo::dsp
{
namespace
{
float clampUnit (double value) noexcept
{
    return static_cast<float> (std::clamp (value, -1.0, 1.0));
}

// sin (2 pi p) as -sin (pi x) with x = 2p - 1, by an odd polynomial.
double sine (double p) noexcept
{
    // p = 0.25 gives x = -0.5, where -sin (pi x) is 1, the peak of the sine.
    const double x = 2.0 * p - 1.0;
    const double x2 = x * x;
    return -x * (kPi - x2 * (5.16771278004997 - x2 * (2.5501640398773455 - x2 * (0.5992645293207921 - x2 * (0.08214588661112825 - 0.007370430945714351 * x2)))));
}

double triangle (double p) noexcept
{
    if (p < 0.25)
        return 4.0 * p;
    if (p < 0.75)
        return 2.0 - 4.0 * p;
    return 4.0 * p - 4.0;
}

// Square with edges of width w, so that the jumps take a finite time.
double square (double p, double w) noexcept
{
    // With w = 0.02, p = 0.005 lies on the rising edge and gives -0.5. A width of 0 makes both
    // edge branches unreachable, so nothing is divided by zero.
    if (p < w)
        return 2.0 * p / w - 1.0;
    if (p < 0.5)
        return 1.0;
    if (p < 0.5 + w)
        return 1.0 - 2.0 * (p - 0.5) / w;
    return -1.0;
}

// One seed per LFO, so that the three hold different values in the same cycle. Each must be
// non-zero because it also replaces a zero state.
constexpr std::array<std::uint32_t, 3> kHoldSeeds { 0x9E3779B9u, 0x85EBCA6Bu, 0xC2B2AE35u };

// The largest i with points[i].x <= x; points[0].x is 0.
std::uint32_t findSegment (const mod::EditableShape& shape, std::uint32_t n, double x) noexcept
{
    std::uint32_t low = 0, high = n - 1;
    while (low < high)
    {
        const std::uint32_t mid = (low + high + 1) / 2;
        if (static_cast<double> (shape.points[mid].x) <= x)
            low = mid;
        else
            high = mid - 1;
    }
    return low;
}

// Bends t by curve c in -1..1: c > 0 rises late, c < 0 early.
double curved (double t, double c) noexcept
{
    if (c == 0.0 || t == 0.0 || t == 1.0)
        return t;
    // At t = 0.5, c = 1 gives k = 5 and 0.5 / 3 = 0.167, while c = -1 gives k = 0.2 and 0.833. The
    // divisor stays between k and 1, hence above zero.
    const double k = c >= 0.0 ? 1.0 + 4.0 * c : 1.0 / (1.0 - 4.0 * c);
    return t / (k + (1.0 - k) * t);
}

double finiteOrZero (double value) noexcept
{
    return std::isfinite (value) ? value : 0.0;
}
} // namespace

float builtInShapeValue (int shape, double phase, double squareWidth) noexcept
{
    const double p = std::clamp (phase, 0.0, 1.0);
    switch (shape)
    {
        case kLfoSine: return p >= 1.0 ? 0.0f : clampUnit (sine (p));
        case kLfoTriangle: return clampUnit (triangle (p));
        case kLfoSaw: return clampUnit (1.0 - 2.0 * p);
        case kLfoRamp: return clampUnit (2.0 * p - 1.0);
        case kLfoSquare: return clampUnit (square (p, squareWidth));
        // Sample-and-hold also lands here, since its value needs the cycle counter and comes from
        // sampleAndHoldValue().
        default: return 0.0f;
    }
}

float sampleAndHoldValue (int lfo, std::int64_t cycle) noexcept
{
    const std::uint32_t seed = kHoldSeeds[static_cast<std::size_t> (std::clamp (lfo, 0, 2))];
    const std::uint64_t h = static_cast<std::uint64_t> (cycle) * 0x9E3779B97F4A7C15ull;
    std::uint32_t st = seed ^ static_cast<std::uint32_t> (h >> 32) ^ static_cast<std::uint32_t> (h);
    // The xor-shift steps below would turn a zero state into zero again.
    if (st == 0)
        st = seed;
    st ^= st << 13;
    st ^= st >> 17;
    // Leaves 24 bits, so the scaled result runs from -1 for 0 through 0 for 8388608 to just below
    // 1.
    const std::uint32_t bits = ((st & 0x7FFFFF8u) ^ (st >> 5)) >> 3;
    return clampUnit (static_cast<double> (bits) * 0x1p-23 - 1.0);
}

float evaluateLfoShape (const mod::EditableShape& shape, double phase) noexcept
{
    const double p = std::clamp (finiteOrZero (phase), 0.0, 1.0);
    if (shape.baselineShape >= 1 && shape.baselineShape <= 5)
        return builtInShapeValue (shape.baselineShape - 1, p, static_cast<double> (shape.smoothing));
    if (shape.baselineShape == 6)
        return clampUnit (static_cast<double> (shape.baselineValue));
    return 0.0f;
}

float evaluateEditableShape (const mod::EditableShape& shape, double phase) noexcept
{
    const std::uint32_t n = std::clamp (shape.count, mod::EditableShape::kMinPoints, mod::EditableShape::kMaxPoints);
    const double x = std::clamp (finiteOrZero (phase), 0.0, 1.0);
    if (x >= 1.0)
        return shape.points[n - 1].y;

    // The cap at n - 2 keeps i + 1 a valid point; a phase beyond the last point's x then uses the
    // last span with t clamped to 1.
    const std::uint32_t i = std::min (findSegment (shape, n, x), n - 2);
    const auto& a = shape.points[i];
    const auto& b = shape.points[i + 1];
    if (a.kind == 1)
        return a.y;
    const double dx = static_cast<double> (b.x) - static_cast<double> (a.x);
    // With ascending points, this is reached when the last two share an x; it also keeps dx out of
    // the division below.
    if (dx <= 0.0)
        return b.y;

    const double c = std::clamp (finiteOrZero (static_cast<double> (a.curve)), -1.0, 1.0);
    const double t = curved (std::clamp (finiteOrZero ((x - static_cast<double> (a.x)) / dx), 0.0, 1.0), c);
    if (shape.baselineShape == 0)
        return static_cast<float> (static_cast<double> (a.y) + (static_cast<double> (b.y) - static_cast<double> (a.y)) * t);

    // The baseline is read at the bent position, so that it follows the same curve as the offset.
    const double xBent = c != 0.0 ? static_cast<double> (a.x) + t * dx : x;
    const double d0 = static_cast<double> (a.y) - evaluateLfoShape (shape, a.x);
    const double d1 = static_cast<double> (b.y) - evaluateLfoShape (shape, b.x);
    // The offsets make the result meet both points. On a triangle baseline from (0, 0.5) to (0.25,
    // 1) without curve, d0 is 0.5 and d1 is 0; halfway, 0.5 + 0.5 - 0.25 gives 0.75.
    return clampUnit (evaluateLfoShape (shape, xBent) + d0 + (d1 - d0) * t);
}

float editableShapeAfter (const mod::EditableShape& shape, double periodPhase, double samples, double increment) noexcept
{
    // The period phase is unwrapped: 0.95 plus 10 samples at 0.01 is 1.05 and reads the shape at
    // 0.05.
    return evaluateEditableShape (shape, LfoPhase::fraction (samples * increment + periodPhase));
}
} // namespace tarvelo::dsp
