/*
 * Maps a sample of the current block to a segment, and from there to an LFO's value or to the
 * number of samples before its course may change. begin() comes first in a block and stores the
 * increments and shape kinds that the readers use later; the shapes themselves are passed in on
 * each read. Once a retrigger is marked, segment lengths are irregular and the lookup switches
 * from arithmetic to a search.
 */
#include "engine/modulation/LfoSegmentList.h"

#include "engine/modulation/LfoPhase.h"
#include "engine/modulation/LfoShapes.h"

#include <algorithm>
#include <cmath>

namespace tarvelo::dsp
{
namespace
{
constexpr std::uint64_t kControlPeriod = 16;
} // namespace

void LfoSegmentList::begin (const std::array<double, kNumLfos>& blockIncrements, const std::array<int, kNumLfos>& shapes) noexcept
{
    count = 0;
    retriggered = false;
    increments = blockIncrements;
    shapeKinds = shapes;
}

float LfoSegmentList::valueAt (std::size_t k, std::uint64_t sample, const Shapes& shapes) const noexcept
{
    const std::size_t i = indexOf (sample);
    const auto& seg = segments[i];
    const std::uint64_t offset = offsetOf (i, sample);
    if (shapeKinds[k] == kLfoEditable)
        return editableShapeAfter (shapes[k], periodPhases[i][k], static_cast<double> (offset), increments[k]);
    // base belongs to the control period's start, so offset has to include the segment's
    // periodPosition as well as the distance from its first sample.
    return seg.base[k] + static_cast<float> (offset) * seg.increment[k];
}

std::uint64_t LfoSegmentList::samplesToNextControlPoint (std::uint64_t sample, const Shapes& shapes, std::uint32_t voiceMask) const noexcept
{
    std::uint64_t limit = kControlPeriod;
    const auto& first = segments[0];
    // A first segment of 5 samples puts the next control point at 21: sample 9 is 4 samples into
    // its period, so 12 remain.
    if (! retriggered)
        limit = sample < first.length ? first.length - sample : kControlPeriod - ((sample - first.length) & (kControlPeriod - 1));
    else
    {
        const auto& seg = segments[indexOf (sample)];
        const std::uint64_t end = static_cast<std::uint64_t> (seg.start) + seg.length;
        limit = sample < end ? end - sample : kControlPeriod;
    }
    for (std::size_t k = 0; k < static_cast<std::size_t> (kNumLfos); ++k)
        if (shapeKinds[k] == kLfoEditable && (voiceMask & (1u << k)) != 0)
            limit = limitByPoints (k, sample, limit, shapes[k]);
    return limit;
}

std::size_t LfoSegmentList::indexOf (std::uint64_t sample) const noexcept
{
    if (! retriggered)
    {
        const std::uint64_t firstLength = segments[0].length;
        if (sample < firstLength)
            return 0;
        // The shift by 4 divides by kControlPeriod and must change with it. After a first segment
        // of 5, sample 20 gives index 1 and sample 21 index 2; samples past the block fall to the
        // last segment.
        return static_cast<std::size_t> (std::min<std::uint64_t> (((sample - firstLength) >> 4) + 1, count - 1));
    }
    std::size_t low = 0, high = count - 1;
    while (low < high)
    {
        // Rounding up keeps low = mid advancing when two candidates are left; rounding down would
        // loop forever.
        const std::size_t mid = (low + high + 1) / 2;
        if (segments[mid].start <= sample)
            low = mid;
        else
            high = mid - 1;
    }
    return low;
}

std::uint64_t LfoSegmentList::offsetOf (std::size_t i, std::uint64_t sample) const noexcept
{
    const auto& seg = segments[i];
    const std::uint64_t local = sample < seg.start ? 0 : std::min<std::uint64_t> (sample - seg.start, seg.length - 1);
    return local + seg.periodPosition;
}

// An editable shape changes course at its points: stop where the phase leaves the interval
// from its position to the next point.
std::uint64_t LfoSegmentList::limitByPoints (std::size_t k, std::uint64_t sample, std::uint64_t limit, const mod::EditableShape& shape) const noexcept
{
    const double increment = increments[k];
    if (! (increment > 0.0))
        return limit;
    const std::size_t i = indexOf (sample);
    const double phase = periodPhases[i][k] + static_cast<double> (offsetOf (i, sample)) * increment;
    const double start = LfoPhase::fraction (phase);
    double nextX = 1.0;
    for (std::uint32_t p = 0; p < std::min (shape.count, mod::EditableShape::kMaxPoints); ++p)
        if (static_cast<double> (shape.points[p].x) >= start)
        {
            nextX = shape.points[p].x;
            break;
        }

    const auto leaves = [&] (std::uint64_t step) {
        const double f = LfoPhase::fraction (phase + static_cast<double> (step) * increment);
        // A wrap into the next cycle shows as a fraction below start.
        return f < start || f >= nextX;
    };
    // Found by division, then checked against the rule itself.
    const double estimate = std::ceil ((nextX - start) / increment);
    // With start 0.20, nextX 0.25 and increment 0.02 the estimate is 3: two steps reach 0.24,
    // three reach 0.26. An estimate not below limit is never cast, and the minimum of 1 covers a
    // phase exactly on a point.
    std::uint64_t step = estimate < static_cast<double> (limit) ? static_cast<std::uint64_t> (std::max (estimate, 1.0)) : limit;
    while (step > 1 && leaves (step - 1))
        --step;
    while (step < limit && ! leaves (step))
        ++step;
    return std::min (limit, step);
}
} // namespace tarvelo::dsp
