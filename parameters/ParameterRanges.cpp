/*
 * Builds juce::NormalisableRange objects that map a 0..1 position to a parameter value and back.
 * One range uses JUCE's skew; the others hand over a pair of inverse functions that clamp their
 * input and replace NaN. The two directions must change together, or a stored value would return
 * at another position.
 */
#include "parameters/ParameterRanges.h"

#include <cmath>

namespace tarvelo::state
{
namespace
{
constexpr double kEnvelopeTimeMaxSeconds = 10.0;
constexpr double kEnvelopeTimeRatio = 10000.0;
constexpr float kEnvelopeAmountInterval = 0.1f;

float finiteOrZero (float x) noexcept
{
    return std::isfinite (x) ? x : 0.0f;
}

// Infinities clamp like any other value.
float nanToZero (float x) noexcept
{
    return std::isnan (x) ? 0.0f : x;
}

float clampedPosition (float p) noexcept
{
    return juce::jlimit (0.0f, 1.0f, nanToZero (p));
}
} // namespace

juce::NormalisableRange<float> makeCentredRange (float start, float end, float interval, float centre)
{
    // JUCE raises the proportion to the skew, so this solves proportion^skew = 0.5: a centre of 25
    // in 0..100 has proportion 0.25 and skew 0.5.
    const auto skew = std::log (0.5) / std::log (((double) centre - start) / ((double) end - start));
    return { start, end, interval, (float) skew };
}

juce::NormalisableRange<float> makeEnvelopeTimeRange (float, float)
{
    auto fromPosition = [] (float, float, float p)
    {
        const auto position = (double) juce::jlimit (0.0f, 1.0f, finiteOrZero (p));
        // Position 0.5 gives 10 * 99 / 9999, about 0.099, so half the travel covers the first
        // tenth of a second.
        return (float) (kEnvelopeTimeMaxSeconds * (std::pow (kEnvelopeTimeRatio, position) - 1.0) / (kEnvelopeTimeRatio - 1.0));
    };
    auto toPosition = [] (float, float, float v)
    {
        const auto seconds = (double) juce::jlimit (0.0f, (float) kEnvelopeTimeMaxSeconds, finiteOrZero (v));
        return (float) (std::log (1.0 + seconds * (kEnvelopeTimeRatio - 1.0) / kEnvelopeTimeMaxSeconds) / std::log (kEnvelopeTimeRatio));
    };
    return { 0.0f, (float) kEnvelopeTimeMaxSeconds, fromPosition, toPosition };
}

juce::NormalisableRange<float> makeEnvelopeAmountRange (float minimum, float maximum)
{
    auto fromPosition = [] (float start, float end, float p)
    {
        p = nanToZero (p);
        if (p <= 0.0f)
            return start;
        if (p >= 1.0f)
            return end;
        if (p == 0.5f)
            return 0.0f;
        // The factor 200 fits only -100..100: 0.75 gives 50.
        return (p - 0.5f) * 200.0f;
    };
    auto toPosition = [] (float start, float end, float v)
    {
        v = juce::jlimit (start, end, nanToZero (v));
        if (v <= start)
            return 0.0f;
        if (v >= end)
            return 1.0f;
        if (v == 0.0f)
            return 0.5f;
        return v / 200.0f + 0.5f;
    };
    auto snap = [] (float start, float end, float v)
    {
        v = juce::jlimit (start, end, nanToZero (v));
        // Clamped again because rounding to tenths can step past a bound that is not itself a
        // tenth.
        v = juce::jlimit (start, end, std::round (10.0f * v) / 10.0f);
        // -0.04 rounds to negative zero, which compares equal to 0 and leaves as plain 0.
        return v == 0.0f ? 0.0f : v;
    };
    juce::NormalisableRange<float> range { minimum, maximum, fromPosition, toPosition, snap };
    // Set by hand, since the constructor taking functions has no interval argument.
    range.interval = kEnvelopeAmountInterval;
    return range;
}

juce::NormalisableRange<float> makeLogHzRange (float minimum, float maximum)
{
    auto fromPosition = [] (float start, float end, float p)
    {
        // minimum must be above 0 for the ratio; 20..20000 at 0.5 gives about 632.
        const auto hz = (double) start * std::pow ((double) end / start, (double) clampedPosition (p));
        return juce::jlimit (start, end, (float) hz);
    };
    auto toPosition = [] (float start, float end, float v)
    {
        const auto hz = juce::jlimit (start, end, nanToZero (v));
        return juce::jlimit (0.0f, 1.0f, (float) (std::log ((double) hz / start) / std::log ((double) end / start)));
    };
    return { minimum, maximum, fromPosition, toPosition };
}
} // namespace tarvelo::state
