/*
 * Finds a pitch for a new note that fits the chord and bass sounding around it. buildRegisterCells
 * cuts the scene's time wherever a chord or bass note starts or ends, so the harmony is constant
 * inside a cell, and tabulates for each pitch whether it is allowed, clashes and what it costs.
 * choosePitchInCells then adds up those costs over the cells a note spans. The cells are a
 * snapshot: after a change to the chord or bass part they must be built again.
 */
#include "phrases/RegisterCell.h"

#include "phrases/PatternPartNotes.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace tarvelo::onenote
{
namespace
{
constexpr int kChordPart = 0;
constexpr int kBassPart = 1;
constexpr std::uint32_t kMinorScaleClasses = 0b0101'1010'1101; // 0, 2, 3, 5, 7, 8, 10
constexpr std::int32_t kCrowdingSpan = 3;
constexpr std::int32_t kOutsideChordCost = 8;
constexpr std::int64_t kReferenceCostPerTick = 5;

std::int64_t endOf (const SceneNote& note) noexcept
{
    return static_cast<std::int64_t> (note.start) + note.length;
}

bool holdsClass (std::uint32_t set, std::int32_t pitch) noexcept
{
    return (set >> pitchClassOf (pitch) & 1u) != 0;
}

// Bit k of the result stands for pitch class k. Root 2 gives the classes 0, 2, 4, 5, 7, 9 and 10.
std::uint32_t rotatedScale (std::int32_t root) noexcept
{
    std::uint32_t set = 0;
    for (std::int32_t pc = 0; pc < 12; ++pc)
        if ((kMinorScaleClasses >> pc & 1u) != 0)
            set |= 1u << pitchClassOf (pc + root);
    return set;
}

std::vector<std::int32_t> cellBoundaries (const Scene& scene)
{
    std::vector<std::int32_t> ticks { 0, scene.bars * kTicksPerBar };
    for (const int index : { kChordPart, kBassPart })
    {
        const auto& part = scene.parts[static_cast<std::size_t> (index)];
        for (int i = 0; i < part.usedNoteCount(); ++i)
        {
            ticks.push_back (part.notes[static_cast<std::size_t> (i)].start);
            ticks.push_back (static_cast<std::int32_t> (endOf (part.notes[static_cast<std::size_t> (i)])));
        }
    }
    std::sort (ticks.begin(), ticks.end());
    // Removing duplicates means no cell is empty. Notes at 0..960 and 480..960 in a scene ending
    // at 3840 give the cells 0..480, 480..960 and 960..3840.
    ticks.erase (std::unique (ticks.begin(), ticks.end()), ticks.end());
    return ticks;
}

std::vector<std::int32_t> pitchesThrough (const ScenePart& part, std::int32_t start, std::int32_t end)
{
    std::vector<std::int32_t> pitches;
    for (int i = 0; i < part.usedNoteCount(); ++i)
    {
        const auto& note = part.notes[static_cast<std::size_t> (i)];
        // Cells are cut at each note edge, so a chord or bass note covers a cell completely or not
        // at all.
        if (note.start <= start && endOf (note) >= end)
            pitches.push_back (note.pitch);
    }
    return pitches;
}

// Without overflow: the validator builds cells of scenes with any pitches.
std::int64_t semitonesBetween (std::int32_t a, std::int32_t b) noexcept
{
    return std::abs (static_cast<std::int64_t> (a) - b);
}

bool semitoneOrNinthFrom (const std::vector<std::int32_t>& pitches, std::int32_t pitch) noexcept
{
    return std::any_of (pitches.begin(), pitches.end(), [pitch] (std::int32_t other) {
        const auto distance = semitonesBetween (other, pitch);
        // Counts in both directions: against 60, the pitches 59, 61, 47 and 73 clash, while 71, a
        // major seventh away, does not.
        return distance == 1 || distance == 13;
    });
}

RegisterCell makeCell (const Scene& scene, std::int32_t start, std::int32_t end, std::uint32_t scale)
{
    RegisterCell cell;
    cell.start = start;
    cell.end = end;
    const auto chord = pitchesThrough (scene.parts[kChordPart], start, end);
    const auto bass = pitchesThrough (scene.parts[kBassPart], start, end);
    for (const auto pitch : chord)
        cell.chordClasses |= 1u << pitchClassOf (pitch);

    for (auto pitch = kCellLowestPitch; pitch <= kCellHighestPitch; ++pitch)
    {
        const auto entry = cellEntry (pitch);
        const bool chordTone = holdsClass (cell.chordClasses, pitch);
        // A chord tone is allowed even when it lies outside the scale.
        cell.allowed[entry] = chordTone || holdsClass (scale, pitch);
        // A semitone or minor ninth from the bass clashes in any case; from a chord note it
        // clashes only if the pitch is not itself a chord tone.
        cell.clash[entry] = semitoneOrNinthFrom (bass, pitch) || (! chordTone && semitoneOrNinthFrom (chord, pitch));
        const auto crowding = std::count_if (chord.begin(), chord.end(),
                                             [pitch] (std::int32_t other) { return semitonesBetween (other, pitch) <= kCrowdingSpan; });
        // Over the chord 60, 63, 67 the pitch 65 has two notes within three semitones and is no
        // chord tone, so it costs 2 + 8 = 10. Without a chord the cost is 0.
        cell.cost[entry] = static_cast<std::int32_t> (crowding) + (! chord.empty() && ! chordTone ? kOutsideChordCost : 0);
    }
    return cell;
}

bool cellRefuses (const RegisterCell& cell, std::int32_t pitch) noexcept
{
    // This range test must come first, because the tables hold only the pitches between the two
    // limits.
    if (pitch < kCellLowestPitch || pitch > kCellHighestPitch)
        return true;
    return ! cell.allowed[cellEntry (pitch)] || cell.clash[cellEntry (pitch)];
}
} // namespace

std::vector<RegisterCell> buildRegisterCells (const Scene& scene, std::int32_t scaleRoot)
{
    const auto scale = rotatedScale (scaleRoot);
    const auto ticks = cellBoundaries (scene);
    std::vector<RegisterCell> cells;
    cells.reserve (ticks.size());
    for (std::size_t i = 0; i + 1 < ticks.size(); ++i)
        cells.push_back (makeCell (scene, ticks[i], ticks[i + 1], scale));
    return cells;
}

// Tries each pitch of the part's range and returns the cheapest, or kNoCellPitch when each one is
// occupied or refused. A single refusing cell under the note rules a pitch out.
std::int32_t ScenePart::choosePitchInCells (const std::vector<RegisterCell>& cells, std::int32_t start, std::int32_t end,
                                            std::int32_t reference) const noexcept
{
    auto best = kNoCellPitch;
    auto bestSum = std::numeric_limits<std::int64_t>::max();
    for (auto pitch = rangeLow; pitch <= rangeHigh; ++pitch)
    {
        if (pitchOccupied (*this, pitch, start, end))
            continue;
        std::int64_t sum = 0;
        bool refused = false;
        for (const auto& cell : cells)
        {
            // Spans are half open: a cell that ends exactly where the note starts doesn't count.
            if (! (cell.start < end && start < cell.end))
                continue;
            if (cellRefuses (cell, pitch))
            {
                refused = true;
                break;
            }
            const auto overlap = static_cast<std::int64_t> (std::min (cell.end, end)) - std::max (cell.start, start);
            sum += overlap * cell.cost[cellEntry (pitch)];
        }
        if (refused)
            continue;
        // Negative pitches count one semitone farther away, so around reference 0 the pitch 1 has
        // distance 1 and -1 has distance 2.
        const auto distance = std::abs (static_cast<std::int64_t> (reference) - pitch) + (pitch < 0 ? 1 : 0);
        // Both costs are weighted by ticks and so comparable. Over 480 ticks a semitone from the
        // reference adds 2400 and leaving the chord 3840.
        sum += (static_cast<std::int64_t> (end) - start) * kReferenceCostPerTick * distance;
        // The strict comparison keeps the lower pitch on a tie, since the scan goes upward.
        if (sum < bestSum)
        {
            bestSum = sum;
            best = pitch;
        }
    }
    return best;
}
} // namespace tarvelo::onenote
