/*
 * Turns the several parameters that store one modulation route into a single destination or source
 * index. A route is first resolved to its parameter indices, by table lookup for an LFO and by
 * arithmetic for a matrix row, then the raw atomics at those indices are read and joined. The
 * joins test the parts in a fixed order and fall back to the base choice when no extension is set.
 * Out-of-range routes, null atomics and non-finite values still end in a valid index.
 */
#include "parameters/ModulationRouteJoin.h"

#include "parameters/ModulationDestinations.h"
#include "parameters/ModulationSources.h"
#include "parameters/ParameterIndices.h"

#include <cmath>

namespace tarvelo::state
{
namespace
{
constexpr int kFirstMatrixExtended = 251;   // matrix01.dest.extended
constexpr int kFirstMatrixFilter3 = 347;    // matrix01.dest.filter3
constexpr int kFirstRouteSemitone = 390;    // lfo1.dest.semitone, then lfo2, lfo3, matrix01..24
constexpr int kFirstRouteModulator = 442;   // lfo1.dest.modulator, same order
constexpr int kFirstRouteAftertouch = 476;  // lfo1.dest.aftertouch, same order
constexpr int kFirstMatrixFilterB = 275;    // matrix01.source.filterB
constexpr int kFirstMatrixExtended046 = 321;

// Stored choices are floats, so 0.5 is the point where 0 rounds up to 1; NaN and infinities count
// as not set.
bool isSet (float x) noexcept
{
    return std::isfinite (x) && x >= 0.5f;
}

// An extension value that is set, as the index first + 0..(count - 1).
int extensionIndex (float x, int first, int count) noexcept
{
    if (x <= 1.0f)
        return first;
    if (x >= (float) count)
        return first + count - 1;
    // Choice 0 means not set, so choice 1 lands on first: with first 16 and count 3, 2.4 rounds to
    // 2 and gives 17.
    return (int) (x + 0.5f) + first - 1;
}

int baseIndex (std::optional<float> base, int last) noexcept
{
    // Infinity gives 0 rather than last, because the finite test comes before the upper clamp.
    if (! base.has_value() || ! std::isfinite (*base) || ! (*base > 0.0f))
        return 0;
    if (*base >= (float) last)
        return last;
    return (int) (*base + 0.5f);
}

float read (const RawParameterValues& values, int index) noexcept
{
    // The index is not range-checked; the 0.0f returned for a null entry falls below isSet's
    // threshold.
    const auto* value = values[(size_t) index];
    return value != nullptr ? value->load (std::memory_order_relaxed) : 0.0f;
}

std::optional<float> readBase (const RawParameterValues& values, int index) noexcept
{
    const auto* value = values[(size_t) index];
    if (value == nullptr)
        return std::nullopt;
    return value->load (std::memory_order_relaxed);
}

int clampRow (int row) noexcept
{
    return row < 0 ? 0 : (row >= kNumMatrixRows ? kNumMatrixRows - 1 : row);
}
} // namespace

RouteDestinationParameters lfoDestinationParameters (int lfo) noexcept
{
    const int n = lfo < 0 ? 0 : (lfo >= kNumLfoRoutes ? kNumLfoRoutes - 1 : lfo);
    const auto& parts = kLfoDestinationParameters[(size_t) n];
    return { parts[0], parts[1], parts[2], kFirstRouteSemitone + n, kFirstRouteModulator + n, kFirstRouteAftertouch + n };
}

RouteDestinationParameters matrixDestinationParameters (int row) noexcept
{
    const int r = clampRow (row);
    // The per-route blocks list the three LFOs first, so matrix row 23 is route 26: parameters
    // 416, 468 and 502, next to 202, 274 and 370 from the matrix blocks.
    const int route = kNumLfoRoutes + r;
    return { kFirstMatrixSourceIndex + kMatrixIndexStride * r + 1, kFirstMatrixExtended + r, kFirstMatrixFilter3 + r,
             kFirstRouteSemitone + route, kFirstRouteModulator + route, kFirstRouteAftertouch + route };
}

MatrixSourceParameters matrixSourceParameters (int row) noexcept
{
    const int r = clampRow (row);
    return { kFirstMatrixSourceIndex + kMatrixIndexStride * r, kFirstMatrixFilterB + r, kFirstMatrixExtended046 + r };
}

int combineSplitDestination (std::optional<float> base, float extended, float filter3, float semitone, float modulator) noexcept
{
    // Highest extension first: an older part may still hold a value while a newer one is set, and
    // testing it earlier would hide the newer choice. Each count is the gap to the next block's
    // first index, so the blocks must stay contiguous.
    if (isSet (modulator))
        return extensionIndex (modulator, kFirstModulatorDestination, kAftertouchDestination - kFirstModulatorDestination);
    if (isSet (semitone))
        return extensionIndex (semitone, kFirstSemitoneDestination, kFirstModulatorDestination - kFirstSemitoneDestination);
    if (isSet (filter3))
        return extensionIndex (filter3, kFirstFilterCDestination, kFirstSemitoneDestination - kFirstFilterCDestination);
    if (isSet (extended))
        return extensionIndex (extended, kFirstWavetableDestination, kFirstFilterCDestination - kFirstWavetableDestination);
    return baseIndex (base, kNumBaseDestinations - 1);
}

int combineSplitSource (std::optional<float> base, float filterB, float extended046) noexcept
{
    if (isSet (extended046))
        return extensionIndex (extended046, kFirstExtendedSource, kNumModulationSources - kFirstExtendedSource);
    // This switch stands for one source, so there is no choice number to convert.
    if (filterB >= 0.5f)
        return kFilterEnvelope2Source;
    return baseIndex (base, kNumMatrixSourceLabels - 1);
}

int combinedRouteDestination (const RawParameterValues& values, const RouteDestinationParameters& route) noexcept
{
    // Tested ahead of the join because combineSplitDestination has no aftertouch argument and ends
    // at 108.
    if (isSet (read (values, route.aftertouch)))
        return kAftertouchDestination;
    return combineSplitDestination (readBase (values, route.base),
                                    read (values, route.extended),
                                    read (values, route.filter3),
                                    read (values, route.semitone),
                                    read (values, route.modulator));
}

int combinedDestinationIndex (const RawParameterValues& values, int lfo) noexcept
{
    return combinedRouteDestination (values, lfoDestinationParameters (lfo));
}

int combinedMatrixDestination (const RawParameterValues& values, int row) noexcept
{
    return combinedRouteDestination (values, matrixDestinationParameters (row));
}

int combinedMatrixSource (const RawParameterValues& values, int row) noexcept
{
    const auto parts = matrixSourceParameters (row);
    return combineSplitSource (readBase (values, parts.base), read (values, parts.filterB), read (values, parts.extended046));
}
} // namespace tarvelo::state
