/*
 * Turns a snapshot of output samples into a flat array of fields: resampled channels, levels, peak
 * and display gain. Samples are made finite and bounded on the way in, so one bad sample cannot
 * spoil a sum. clampAnalysisFrame is a separate step over a finished frame, and it is the one that
 * bounds the gain, which analyseSnapshot stores as given.
 */
#include "editor/scope/AnalysisFrame.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cmath>

namespace tarvelo::ui044
{
namespace
{
constexpr float kSampleLimit = 16.0f;

struct FieldRange
{
    int first, end;
    float low, high, rest;
};

// The ranges are half-open and join without gaps from field 0 to kFieldCount, so the clamp reaches
// each field once. A field added or moved in the header must keep this order. The second range
// takes in the RMS fields along with the spectrum, as both run from 0 to 1.
constexpr std::array<FieldRange, 5> kFieldRanges { {
    { AnalysisFrame::kLeft, AnalysisFrame::kSpectrum, -kSampleLimit, kSampleLimit, 0.0f },
    { AnalysisFrame::kSpectrum, AnalysisFrame::kGain, 0.0f, 1.0f, 0.0f },
    { AnalysisFrame::kGain, AnalysisFrame::kPeak, 0.0f, 64.0f, 1.0f },
    { AnalysisFrame::kPeak, AnalysisFrame::kFirstDecibels, 0.0f, 1.0f, 0.0f },
    { AnalysisFrame::kFirstDecibels, AnalysisFrame::kFieldCount, AnalysisFrame::kSilentDecibels, 24.0f,
      AnalysisFrame::kSilentDecibels },
} };

std::size_t validCount (const dsp::ScopeFrame& snapshot)
{
    return std::size_t (std::min (snapshot.count, dsp::ScopeFrame::kCapacity));
}

float analysedSample (float sample)
{
    return std::isfinite (sample) ? juce::jlimit (-kSampleLimit, kSampleLimit, sample) : 0.0f;
}

double sumOfSquares (const std::array<float, dsp::ScopeFrame::kCapacity>& channel, std::size_t count)
{
    double sum = 0.0;
    for (std::size_t i = 0; i < count; ++i)
    {
        const double sample = analysedSample (channel[i]);
        sum += sample * sample;
    }
    return sum;
}

// Spreads the points evenly from the first sample to the last and interpolates between neighbours.
// With 1025 samples, point 1 sits at 1024 / 2047, about 0.5, halfway between samples 0 and 1.
// Needs a count of at least 1, as count - 1 is unsigned.
void resample (const std::array<float, dsp::ScopeFrame::kCapacity>& channel, std::size_t count, float* points)
{
    const double last = double (count - 1);
    for (int j = 0; j < AnalysisFrame::kPoints; ++j)
    {
        const double t = last * j / double (AnalysisFrame::kPoints - 1);
        const auto below = std::size_t (t);
        // The last point falls exactly on the last sample, where below + 1 would be past the valid
        // ones.
        const auto above = std::min (below + 1, count - 1);
        const double a = analysedSample (channel[below]), b = analysedSample (channel[above]);
        points[j] = float (a + (b - a) * (t - double (below)));
    }
}
} // namespace

float scopePeak (const dsp::ScopeFrame& snapshot)
{
    float peak = 0.0f;
    const auto count = validCount (snapshot);
    for (const auto* channel : { &snapshot.left, &snapshot.right })
        for (std::size_t i = 0; i < count; ++i)
            if (const auto sample = (*channel)[i]; std::isfinite (sample))
                peak = std::max (peak, std::min (std::abs (sample), kSampleLimit));
    return peak;
}

AnalysisFrame analyseSnapshot (const dsp::ScopeFrame& snapshot, float displayGain)
{
    AnalysisFrame frame;
    std::fill (frame.fields.begin() + AnalysisFrame::kFirstDecibels, frame.fields.end(), AnalysisFrame::kSilentDecibels);
    frame.fields[AnalysisFrame::kGain] = displayGain;
    const auto count = validCount (snapshot);
    // Too few samples to interpolate: the frame keeps zero channels and levels, silent decibels
    // and the given gain.
    if (count < 2)
        return frame;

    const double left = sumOfSquares (snapshot.left, count), right = sumOfSquares (snapshot.right, count);
    frame.fields[AnalysisFrame::kRmsLeft] = float (std::min (std::sqrt (left / double (count)), 1.0));
    frame.fields[AnalysisFrame::kRmsRight] = float (std::min (std::sqrt (right / double (count)), 1.0));
    // The joint level is three times the RMS of both channels, so it is full from an RMS of 1/3;
    // 0.2 in both channels gives 0.6.
    frame.fields[AnalysisFrame::kRmsBoth] = float (std::min (3.0 * std::sqrt ((left + right) / double (2 * count)), 1.0));
    frame.fields[AnalysisFrame::kPeak] = std::min (scopePeak (snapshot), 1.0f);
    resample (snapshot.left, count, frame.fields.data() + AnalysisFrame::kLeft);
    resample (snapshot.right, count, frame.fields.data() + AnalysisFrame::kRight);
    return frame;
}

void clampAnalysisFrame (AnalysisFrame& frame)
{
    for (const auto& range : kFieldRanges)
        for (int i = range.first; i < range.end; ++i)
        {
            auto& field = frame.fields[std::size_t (i)];
            // The finite test comes first because a NaN passes through limit comparisons
            // unchanged. An infinity also takes the rest value, not the nearer limit.
            field = std::isfinite (field) ? juce::jlimit (range.low, range.high, field) : range.rest;
        }
}
} // namespace tarvelo::ui044
