/*
 * Voices each chord by listing its possible voicings and taking the cheapest. The first chord is
 * steered by a drawn preference, each later one by its distance from the chord before, so the
 * contexts have to be handled in order. Both random draws happen before the loop, whatever the
 * number of chords. Costs are whole numbers, which keeps ties and thus the result exact.
 */
#include "phrases/V7Voicing.h"

#include "phrases/GeneratorTexts.h"
#include "phrases/RandomStreams.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <stdexcept>

namespace tarvelo::onenote
{
namespace
{
constexpr int kChordPart = 0;
constexpr std::uint32_t kPreferenceGroups = 5; // q = G + 3 F
constexpr std::uint32_t kPreferenceSteps = 3;

// Costs are counted in twentieths, so that the weights 0.35, 0.4 and 0.5 are exact and equal
// costs compare equal.
constexpr std::int64_t kCostUnit = 20;
constexpr std::int64_t kPreferenceWeight = 7;  // 0.35 per candidate number
constexpr std::int64_t kOuterVoiceWeight = 8;  // 0.4 per semitone of the top and bottom voice
constexpr std::int64_t kWideSpanWeight = 10;   // 0.5 per semitone of span beyond 24
constexpr std::int64_t kLowSemitonePenalty = 12 * kCostUnit;
constexpr std::int64_t kSemitonePenalty = 2 * kCostUnit;
constexpr std::int32_t kMaxVoiceDistance = 100;
constexpr std::int32_t kWideSpan = 24;

// Stacks the classes upwards from the rotation: 0, 3, 7 with rotation 1 and octave 0 gives 3, 7,
// 12. Variant 1 drops the second voice an octave (-5, 3, 12), variant 2 lifts the top one (3, 7,
// 24).
ChordVoicing candidate (const std::array<std::int32_t, 12>& classes, int n, int rotation, int octave, int variant) noexcept
{
    ChordVoicing voicing;
    voicing.count = n;
    for (int l = 0; l < n; ++l)
        voicing.pitches[static_cast<std::size_t> (l)] = classes[static_cast<std::size_t> ((rotation + l) % n)]
                                                      + (rotation + l >= n ? 12 : 0) + 12 * octave;
    if (variant == 1 && n >= 3)
        voicing.pitches[1] -= 12;
    if (variant == 2)
        voicing.pitches[static_cast<std::size_t> (n - 1)] += 12;
    // Dropping a voice can break the order, and lowest, highest and shapeCost all rely on
    // ascending pitches.
    std::sort (voicing.pitches.begin(), voicing.pitches.begin() + n);
    return voicing;
}

std::int32_t lowest (const ChordVoicing& v) noexcept { return v.pitches[0]; }
std::int32_t highest (const ChordVoicing& v) noexcept { return v.pitches[static_cast<std::size_t> (v.count - 1)]; }

// Each voice is measured to its nearest pitch in the previous chord, and several may share one.
// From 0, 3, 7 to 0, 5, 8 the voices cost 20 * (0 + 2 + 1) = 60 and the outer voices 8 * 1, in all
// 68.
std::int64_t leadingCost (const ChordVoicing& voicing, const ChordVoicing& previous) noexcept
{
    std::int64_t cost = 0;
    for (int l = 0; l < voicing.count; ++l)
    {
        std::int32_t nearest = kMaxVoiceDistance;
        for (int p = 0; p < previous.count; ++p)
            nearest = std::min (nearest, std::abs (voicing.pitches[static_cast<std::size_t> (l)]
                                                   - previous.pitches[static_cast<std::size_t> (p)]));
        cost += kCostUnit * nearest;
    }
    return cost + kOuterVoiceWeight * (std::abs (highest (voicing) - highest (previous))
                                       + std::abs (lowest (voicing) - lowest (previous)));
}

std::int64_t shapeCost (const ChordVoicing& voicing) noexcept
{
    std::int64_t cost = 0;
    for (int l = 1; l < voicing.count; ++l)
    {
        const auto upper = voicing.pitches[static_cast<std::size_t> (l)];
        // The upper note decides: the pair -2, -1 costs 240, the pair -1, 0 only 40.
        if (upper - voicing.pitches[static_cast<std::size_t> (l - 1)] == 1)
            cost += upper < 0 ? kLowSemitonePenalty : kSemitonePenalty;
    }
    const auto span = highest (voicing) - lowest (voicing);
    // A span of 26 adds 10 * 2 = 20.
    return cost + (span > kWideSpan ? kWideSpanWeight * (span - kWideSpan) : 0);
}
} // namespace

// Three classes give 3 * 2 * 3 = 18 candidates before the range test. An empty set gives none,
// which the caller sees as kept 0. The order of the loops matters, since the preference counts
// positions in this list.
VoicingCandidates voicingCandidates (std::int32_t pitchClasses) noexcept
{
    std::array<std::int32_t, 12> classes {};
    int n = 0;
    for (std::int32_t pc = 0; pc < 12; ++pc)
        if ((pitchClasses >> pc & 1) != 0)
            classes[static_cast<std::size_t> (n++)] = pc;

    VoicingCandidates candidates;
    for (int rotation = 0; rotation < n; ++rotation)
        for (const int octave : { -1, 0 })
            for (int variant = 0; variant < 3; ++variant)
            {
                ++candidates.generated;
                const auto voicing = candidate (classes, n, rotation, octave, variant);
                if (lowest (voicing) >= kV7VoicingLow && highest (voicing) <= kV7VoicingHigh)
                    candidates.voicings[static_cast<std::size_t> (candidates.kept++)] = voicing;
            }
    return candidates;
}

// Needs at least one kept candidate: with none it still returns 0, which names no voicing.
int cheapestVoicing (const VoicingCandidates& candidates, const ChordVoicing* previous, std::int32_t preferred) noexcept
{
    const auto m = candidates.kept;
    int best = 0;
    auto bestCost = std::numeric_limits<std::int64_t>::max();
    for (int j = 0; j < m; ++j)
    {
        const auto& voicing = candidates.voicings[static_cast<std::size_t> (j)];
        // The preference wraps to the list: with 10 candidates, 13 becomes 3, and candidate 5 then
        // costs 7 * 2 = 14 on top of its shape.
        const auto cost = shapeCost (voicing)
                        + (previous == nullptr ? kPreferenceWeight * std::abs (j - preferred % m)
                                               : leadingCost (voicing, *previous));
        // Strictly less, so the earliest of equal candidates wins.
        if (cost < bestCost)
        {
            best = j;
            bestCost = cost;
        }
    }
    return best;
}

void voiceV7Chords (Scene& scene, std::uint64_t& state)
{
    auto& part = scene.parts[kChordPart];
    part.rangeLow = kV7VoicingLow;
    part.rangeHigh = kV7VoicingHigh;
    part.clearNotes();

    // The order of these two draws is part of the result; swapping them would change the phrases.
    // Together they give a preference of 0..14.
    const auto f = boundedRandom (state, kPreferenceGroups);
    const auto g = boundedRandom (state, kPreferenceSteps);
    const auto preferred = static_cast<std::int32_t> (g + kPreferenceSteps * f);

    ChordVoicing previous;
    for (int i = 0; i < scene.usedContextCount(); ++i)
    {
        const auto& context = scene.contexts[static_cast<std::size_t> (i)];
        const auto candidates = voicingCandidates (context.pitchClasses);
        // The part has already been cleared and may hold earlier chords when this throws.
        if (candidates.kept == 0)
            throw std::runtime_error (texts::kV7NoVoicing);

        const auto& chosen = candidates.voicings[static_cast<std::size_t> (
            cheapestVoicing (candidates, i == 0 ? nullptr : &previous, preferred))];
        for (int l = 0; l < chosen.count; ++l)
            part.appendNote (context.start, context.length, chosen.pitches[static_cast<std::size_t> (l)],
                             kChordVelocity, false);
        // Copied, because chosen refers into a candidate list that ends with this pass of the
        // loop.
        previous = chosen;
    }
    part.sortNotes();
}
} // namespace tarvelo::onenote
