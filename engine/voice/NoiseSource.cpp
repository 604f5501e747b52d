#include "engine/voice/NoiseSource.h"

#include "engine/Random.h"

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
    pink = 0.0;
}

} // namespace tarvelo::dsp
