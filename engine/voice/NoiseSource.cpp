#include "engine/voice/NoiseSource.h"

#include "engine/Random.h"
#include "engine/voice/LaneKernels.h"

#include <algorithm>
#include <cmath>

namespace tarvelo::dsp
{
namespace
{
constexpr std::uint64_t kDefaultState = seedTag ("MORLANV2");
constexpr std::array<double, 4> kPinkCornersHz { 37.0, 173.0, 811.0, 3803.0 };
constexpr double kTwoPi = 6.283185307179586476925286766559;
} // namespace

bool NoiseSource::prepare (double sampleRate) noexcept
{
    bool valid = true;
    for (std::size_t i = 0; i < pinkCoefficient.size(); ++i)
    {
        pinkCoefficient[i] = 1.0 - std::exp (-kTwoPi * kPinkCornersHz[i] / sampleRate);
        valid = valid && std::isfinite (pinkCoefficient[i]) && pinkCoefficient[i] > 0.0 && pinkCoefficient[i] < 1.0;
    }
    seed (kDefaultState);
    return valid;
}

void NoiseSource::seed (std::uint64_t newState) noexcept
{
    state = newState != 0 ? newState : kDefaultState;
    pinkState.fill (0.0);
    white = 0.0;
}

void NoiseSource::stepTogether (NoiseSource* const* sources, std::size_t count, std::uint64_t samples) noexcept
{
    count = std::min (count, kMaxTogether);
    if (samples == 0 || count == 0)
        return;
    Lanes l;
    for (std::size_t u = 0; u < count; ++u)
    {
        l.states[u] = sources[u]->state;
        for (std::size_t i = 0; i < kPoles; ++i)
        {
            l.poles[i][u] = sources[u]->pinkState[i];
            l.coefficients[i][u] = sources[u]->pinkCoefficient[i];
        }
    }
    lanes::widest (&stepLanesBaseline, &stepLanesAvx2, &stepLanesAvx512) (l, samples);
    for (std::size_t u = 0; u < count; ++u)
    {
        auto& source = *sources[u];
        source.state = l.states[u];
        source.white = l.whites[u];
        for (std::size_t i = 0; i < kPoles; ++i)
            source.pinkState[i] = l.poles[i][u];
    }
}

// Every lane is stepped, the unused ones from a zero state that stays zero, so the loops have a
// fixed length; what the unused lanes compute is never read.
QUORVANE_LANES_INLINE void NoiseSource::stepLanes (Lanes& l, std::uint64_t samples) noexcept
{
    for (std::uint64_t n = 0; n < samples; ++n)
        for (std::size_t u = 0; u < kMaxTogether; ++u)
        {
            const auto white = bipolarDraw (xorshift64StarNext (l.states[u]));
            l.whites[u] = white;
            for (std::size_t i = 0; i < kPoles; ++i)
                l.poles[i][u] += (white - l.poles[i][u]) * l.coefficients[i][u];
        }
}

void NoiseSource::stepLanesBaseline (Lanes& l, std::uint64_t samples) noexcept
{
    stepLanes (l, samples);
}

QUORVANE_LANES_AVX2 void NoiseSource::stepLanesAvx2 (Lanes& l, std::uint64_t samples) noexcept
{
    stepLanes (l, samples);
}

QUORVANE_LANES_AVX512 void NoiseSource::stepLanesAvx512 (Lanes& l, std::uint64_t samples) noexcept
{
    stepLanes (l, samples);
}
} // namespace tarvelo::dsp
