/*
 * Copies noise sources into vector lanes for a kernel to step, then writes the stepped states
 * back.
 */
#include "engine/voice/NoiseLanes.h"

#include <algorithm>

namespace tarvelo::dsp
{
void NoiseLanes::gather (NoiseSource* const* from, std::size_t count) noexcept
{
    sourceCount = std::min (count, kMaxSources);
    groupCount = (sourceCount + kGroupLanes - 1) / kGroupLanes;
    stepped = 0;
    std::copy_n (from, sourceCount, sources);
    NoiseSource::load (lanes, from, sourceCount, groupCount * kGroupLanes);
}

void NoiseLanes::scatter (std::size_t first, std::size_t n) const noexcept
{
    for (std::size_t u = first; u < std::min (first + n, sourceCount); ++u)
    {
        auto& source = *sources[u];
        source.takeLane (lanes, u);
        // Unstepped lanes leave the source's white alone: after a seed it is 0, not a draw of the
        // state.
        if (stepped > 0)
            source.white = bipolarDraw (xorshift64StarOutput (lanes.states[u]));
    }
}
} // namespace tarvelo::dsp
