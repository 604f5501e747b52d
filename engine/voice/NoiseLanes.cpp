#include "engine/voice/NoiseLanes.h"

#include <algorithm>

namespace tarvelo::dsp
{
void NoiseLanes::gather (NoiseSource* const* from, std::size_t count) noexcept
{
    sourceCount = std::min (count, kMaxSources);
    groupCount = (sourceCount + kGroupLanes - 1) / kGroupLanes;
    stepped = 0;
    for (std::size_t u = 0; u < groupCount * kGroupLanes; ++u)
    {
        auto* const source = u < sourceCount ? from[u] : nullptr;
        sources[u] = source;
        states[u] = source != nullptr ? source->state : 0;
        for (std::size_t i = 0; i < kPoles; ++i)
        {
            poles[i][u] = source != nullptr ? source->pinkState[i] : 0.0;
            coefficients[i][u] = source != nullptr ? source->pinkCoefficient[i] : 0.0;
        }
    }
}

void NoiseLanes::scatter (std::size_t first, std::size_t n) const noexcept
{
    for (std::size_t u = first; u < std::min (first + n, sourceCount); ++u)
    {
        auto& source = *sources[u];
        source.state = states[u];
        if (stepped > 0)
            source.white = bipolarDraw (xorshift64StarOutput (states[u]));
        for (std::size_t i = 0; i < kPoles; ++i)
            source.pinkState[i] = poles[i][u];
    }
}
} // namespace tarvelo::dsp
