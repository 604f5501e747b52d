#pragma once

#include "phrases/SceneLimits.h"

#include <array>
#include <cstdint>
#include <tuple>

// One chord of a scene's harmonic timeline. Pitch-class sets are 12-bit masks, bit n standing
// for pitch class n above the tonic.
namespace tarvelo::onenote
{
struct HarmonyContext
{
    std::int32_t start = 0;        // first tick
    std::int32_t length = 0;       // ticks, at least 1 in a used entry
    std::int32_t degree = 0;       // scale degree 0..6 of the root in natural minor
    std::int32_t pitchClasses = 0; // pitch-class set of the chord
    std::int32_t root = -1;        // semitones above the tonic; -1 when the entry has none

    [[nodiscard]] auto fields() const noexcept { return std::tie (start, length, degree, pitchClasses, root); }
};

using HarmonyTimeline = std::array<HarmonyContext, kMaxHarmonyContexts>;

inline bool operator== (const HarmonyContext& a, const HarmonyContext& b) noexcept { return a.fields() == b.fields(); }
inline bool operator!= (const HarmonyContext& a, const HarmonyContext& b) noexcept { return ! (a == b); }

// ((pitch mod 12) + 12) mod 12.
[[nodiscard]] std::int32_t pitchClassOf (std::int32_t pitch) noexcept;
// The number of set bits among bits 0..11.
[[nodiscard]] std::int32_t pitchClassCount (std::int32_t mask) noexcept;
// Whether two timelines are equal in every field of every entry, unused entries included.
[[nodiscard]] bool sameHarmony (const HarmonyTimeline& a, const HarmonyTimeline& b) noexcept;
} // namespace tarvelo::onenote
