/*
 * Pitch-class arithmetic for the timeline: the second modulo brings negative pitches into 0..11,
 * so -1 gives 11, and bits above 11 are masked off before counting.
 */
#include "phrases/HarmonyContext.h"

#include <bitset>

namespace tarvelo::onenote
{
std::int32_t pitchClassOf (std::int32_t pitch) noexcept
{
    return ((pitch % 12) + 12) % 12;
}

std::int32_t pitchClassCount (std::int32_t mask) noexcept
{
    return static_cast<std::int32_t> (std::bitset<12> (static_cast<std::uint32_t> (mask) & 0xFFFu).count());
}

bool sameHarmony (const HarmonyTimeline& a, const HarmonyTimeline& b) noexcept
{
    return a == b;
}
} // namespace tarvelo::onenote
