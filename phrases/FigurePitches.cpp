/*
 * Collects the pitches of a pitch-class set in one ascending scan, on which the tie rule of the
 * nearest lookup rests, and moves single pitches by whole octaves.
 */
#include "phrases/FigurePitches.h"

#include "phrases/HarmonyContext.h"

#include <cstdlib>

namespace tarvelo::onenote
{
FigurePitches::FigurePitches (std::int32_t pitchClasses) noexcept
{
    for (std::int32_t pitch = kFigureLow; pitch <= kFigureHigh; ++pitch)
        if ((pitchClasses >> pitchClassOf (pitch) & 1) != 0)
            pitches[static_cast<std::size_t> (count++)] = pitch;
}

std::int32_t FigurePitches::nearest (std::int32_t target) const noexcept
{
    auto best = pitches[0];
    for (const auto pitch : *this)
        if (std::abs (pitch - target) < std::abs (best - target))
            best = pitch;
    return best;
}

std::int32_t withinOctaveOf (std::int32_t pitch, std::int32_t reference) noexcept
{
    // A distance of exactly 12 stays: against reference 12, pitch 25 becomes 13 while 24 is
    // unchanged.
    while (pitch - reference > 12)
        pitch -= 12;
    while (reference - pitch > 12)
        pitch += 12;
    return pitch;
}
} // namespace tarvelo::onenote
