#pragma once

#include "parameters/ParameterTable.h"

#include <array>
#include <atomic>
#include <optional>

// Where a route's destination and a matrix row's source live among the parameters, and how the
// parts join into one destination (0..109) or source (0..18) index. Destinations and sources
// grew release by release, so one destination is spread over six parameters and one source over
// three; the part of highest precedence that is set decides. Lock-free and allocation-free:
// the joins run on the audio thread and the message thread alike. [any]
namespace tarvelo::state
{
constexpr int kNumLfoRoutes = 3;
constexpr int kNumMatrixRows = 24;

// Parameter indices of one route's destination parts.
struct RouteDestinationParameters
{
    int base, extended, filter3, semitone, modulator, aftertouch;
};

// Parameter indices of one matrix row's source parts.
struct MatrixSourceParameters
{
    int base, filterB, extended046;
};

// For LFO 1, 2 and 3: the .dest, .dest.extended and .dest.filter3 parameter indices.
constexpr std::array<std::array<int, 3>, kNumLfoRoutes> kLfoDestinationParameters { {
    { 81, 249, 345 }, { 87, 250, 346 }, { 312, 319, 320 }
} };

// Atomic parameter values by parameter index; a null entry reads as absent (base) or not set.
using RawParameterValues = std::array<std::atomic<float>*, kNumParameters>;

// lfo 0..2; above 2 means LFO 3, below 0 LFO 1.
RouteDestinationParameters lfoDestinationParameters (int lfo) noexcept;
// row 0..23 (matrix01..matrix24), clamped.
RouteDestinationParameters matrixDestinationParameters (int row) noexcept;
MatrixSourceParameters matrixSourceParameters (int row) noexcept;

// Raw values in choice-index units; returns the destination 0..108 (the aftertouch switch is the caller's).
int combineSplitDestination (std::optional<float> base, float extended, float filter3, float semitone, float modulator) noexcept;
// Returns the source 0..18.
int combineSplitSource (std::optional<float> base, float filterB, float extended046) noexcept;

// The destination 0..109 of a route, 109 when its aftertouch switch is on.
int combinedRouteDestination (const RawParameterValues& values, const RouteDestinationParameters& route) noexcept;
// The destination 0..109 of LFO 0..2 (above 2 means LFO 3).
int combinedDestinationIndex (const RawParameterValues& values, int lfo) noexcept;
int combinedMatrixDestination (const RawParameterValues& values, int row) noexcept;
int combinedMatrixSource (const RawParameterValues& values, int row) noexcept;
} // namespace tarvelo::state
