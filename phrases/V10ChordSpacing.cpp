/*
 * Voices the chord part in two stages. The version 9 search voices every chord first; if the
 * harmony recorded an explicit voicing, the part is then emptied and rewritten chord by chord,
 * with the table's pitches on the coloured chord and the searched pitches on the others. The
 * harmony must therefore be complete before this runs. Only the search draws from the stream, so
 * the second stage never shifts later draws.
 */
#include "phrases/V10ChordSpacing.h"

#include "phrases/FourBarHarmonyTables.h"
#include "phrases/V7Voicing.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <vector>

namespace tarvelo::onenote
{
namespace
{
constexpr int kChordPart = 0;
// Caps the cost of one pitch, and is also its cost when there is no searched pitch to compare
// with.
constexpr std::int32_t kMaxPitchDistance = 100;
constexpr std::array<std::int32_t, 9> kOctaveShifts { -48, -36, -24, -12, 0, 12, 24, 36, 48 };

std::vector<std::int32_t> pitchesStartingAt (const std::vector<SceneNote>& notes, std::int32_t start)
{
    std::vector<std::int32_t> pitches;
    for (const auto& note : notes)
        if (note.start == start)
            pitches.push_back (note.pitch);
    return pitches;
}

std::int32_t distanceToNearest (std::int32_t pitch, const std::vector<std::int32_t>& others) noexcept
{
    std::int32_t nearest = kMaxPitchDistance;
    for (const auto other : others)
        nearest = std::min (nearest, std::abs (pitch - other));
    return nearest;
}

// The voicing's pitches at the qualifying octave nearest the searched chord; empty when no
// octave keeps them inside the part's range.
std::vector<std::int32_t> placeExplicitVoicing (const ExplicitVoicing& voicing, const ScenePart& part,
                                                const std::vector<std::int32_t>& searched)
{
    std::vector<std::int32_t> pitches (voicing.pitches.begin(),
                                       voicing.pitches.begin() + std::clamp (voicing.count, 0, kExplicitVoicingPitches));
    // Sorted, so that front and back are the extremes the range test needs.
    std::sort (pitches.begin(), pitches.end());
    if (pitches.empty())
        return pitches;

    std::int32_t bestShift = 0;
    auto bestCost = std::numeric_limits<std::int64_t>::max();
    for (const auto shift : kOctaveShifts)
    {
        // In a range of -12..28, pitches 0, 7, 16 fit at shifts -12, 0 and 12; shift 24 would put
        // the top at 40.
        if (pitches.front() + shift < part.rangeLow || pitches.back() + shift > part.rangeHigh)
            continue;
        std::int64_t cost = 0;
        for (const auto pitch : pitches)
            cost += distanceToNearest (pitch + shift, searched);
        // Strictly less, so of equal costs the lower octave wins.
        if (cost < bestCost)
        {
            bestShift = shift;
            bestCost = cost;
        }
    }
    if (bestCost == std::numeric_limits<std::int64_t>::max())
        return {};
    for (auto& pitch : pitches)
        pitch += bestShift;
    return pitches;
}
} // namespace

void spaceV10Chords (Scene& scene, std::uint64_t& state)
{
    voiceV7Chords (scene, state);
    if (scene.harmonyVariant < 1 || scene.harmonyVariant > kExplicitVoicingCount)
        return;

    auto& part = scene.parts[kChordPart];
    // A copy, because clearNotes empties the part before the chords are written back.
    const std::vector<SceneNote> searched (part.notes.begin(), part.notes.begin() + part.usedNoteCount());
    part.clearNotes();
    // Raised before the loop, since placeExplicitVoicing reads the range from the part.
    part.rangeHigh = kV10SpacedHigh;
    const auto& voicing = kExplicitVoicings[static_cast<std::size_t> (scene.harmonyVariant - 1)];

    for (int i = 0; i < scene.usedContextCount(); ++i)
    {
        const auto& context = scene.contexts[static_cast<std::size_t> (i)];
        auto pitches = pitchesStartingAt (searched, context.start);
        // If no octave fits, the searched pitches stay and the chord is not lost.
        if (i == scene.colourContext && voicing.root == context.root && voicing.pitchClasses == context.pitchClasses)
            if (auto placed = placeExplicitVoicing (voicing, part, pitches); ! placed.empty())
                pitches = std::move (placed);
        for (const auto pitch : pitches)
            part.appendNote (context.start, context.length, pitch, kChordVelocity, false);
    }
    part.sortNotes();
}
} // namespace tarvelo::onenote
