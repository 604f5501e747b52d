/*
 * Prepares and seeds noise sources and steps many of them at once in a structure of lanes.
 * stepTogether copies the sources into the lanes, runs a stepping kernel over them and copies
 * states, filters and whites back, so the sources themselves are untouched while the kernel runs.
 * The kernels work on whole blocks of lanes, which is why the lane count is rounded up to a
 * multiple of eight. prepare must come before the stepping, since a fresh source has zero
 * coefficients and a zero state.
 */
#include "engine/voice/NoiseSource.h"

#include "engine/MathConstants.h"
#include "engine/Random.h"
#include "engine/voice/LaneKernels.h"
#include "engine/voice/NoiseLanes.h"

#include <algorithm>
#include <cmath>
#include <immintrin.h>

namespace tarvelo::dsp
{
namespace
{
constexpr std::uint64_t kDefaultState = seedTag ("MORLANV2");
constexpr std::array<double, 4> kPinkCornersHz { 37.0, 173.0, 811.0, 3803.0 };
} // namespace

bool NoiseSource::prepare (double sampleRate) noexcept
{
    bool valid = true;
    for (std::size_t i = 0; i < pinkCoefficient.size(); ++i)
    {
        // The one-pole coefficient for a corner f is 1 - exp(-2 pi f / rate). At 48000 Hz the 37
        // Hz corner gives about 0.0048 and the 3803 Hz one about 0.392.
        pinkCoefficient[i] = 1.0 - std::exp (-kTwoPi * kPinkCornersHz[i] / sampleRate);
        // A zero rate gives a coefficient of 1, an infinite one 0 and a negative one a value below
        // 0, so each of them fails here. The loop still stores the values, and the source is
        // seeded even when the result is false.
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
    // Zero samples must return here: the block kernels would have no white to store, and the
    // sources would lose the one they hold.
    if (samples == 0 || count == 0)
        return;
    // Lanes past the sources up to the next multiple of 8 step from a zero state that stays zero.
    const auto lanes = (count + 7) / 8 * 8;
    Lanes l;
    load (l, sources, count, lanes);
    lanes::widest (&stepLanesBaseline, &stepLanesAvx2, &stepLanesAvx512) (l, lanes, samples);
    for (std::size_t u = 0; u < count; ++u)
    {
        // The pointers below count must not be null here, although load takes a null one as a zero
        // lane.
        sources[u]->takeLane (l, u);
        sources[u]->white = l.whites[u];
    }
}

// The whites are not loaded, because the first sample stepped overwrites them.
void NoiseSource::load (Lanes& l, NoiseSource* const* sources, std::size_t count, std::size_t lanes) noexcept
{
    for (std::size_t u = 0; u < lanes; ++u)
    {
        const auto* source = u < count ? sources[u] : nullptr;
        l.states[u] = source != nullptr ? source->state : 0;
        for (std::size_t i = 0; i < kPoles; ++i)
        {
            l.poles[i][u] = source != nullptr ? source->pinkState[i] : 0.0;
            l.coefficients[i][u] = source != nullptr ? source->pinkCoefficient[i] : 0.0;
        }
    }
}

void NoiseSource::takeLane (const Lanes& l, std::size_t u) noexcept
{
    // The coefficients are not copied back, since stepping only reads them.
    state = l.states[u];
    for (std::size_t i = 0; i < kPoles; ++i)
        pinkState[i] = l.poles[i][u];
}

// step() on width lanes from first, through every sample; the white is kept from the last.
template <std::size_t width>
QUORVANE_LANES_INLINE void NoiseSource::stepBlock (Lanes& l, std::size_t first, std::uint64_t samples) noexcept
{
    std::uint64_t states[width];
    double whites[width], poles[kPoles][width], coefficients[kPoles][width];
    std::copy_n (l.states + first, width, states);
    for (std::size_t i = 0; i < kPoles; ++i)
    {
        std::copy_n (l.poles[i] + first, width, poles[i]);
        std::copy_n (l.coefficients[i] + first, width, coefficients[i]);
    }
    // Samples go outside and lanes inside because a lane's draw needs its own previous state,
    // while the lanes do not depend on each other.
    for (std::uint64_t n = 0; n < samples; ++n)
        for (std::size_t u = 0; u < width; ++u)
        {
            const auto white = bipolarDraw (xorshift64StarNext (states[u]));
            whites[u] = white;
            for (std::size_t i = 0; i < kPoles; ++i)
                poles[i][u] += (white - poles[i][u]) * coefficients[i][u];
        }
    std::copy_n (states, width, l.states + first);
    std::copy_n (whites, width, l.whites + first);
    for (std::size_t i = 0; i < kPoles; ++i)
        std::copy_n (poles[i], width, l.poles[i] + first);
}

// Blocks of kBlockLanes, two chains of eight lanes overlapping, and one of eight for the rest.
QUORVANE_LANES_INLINE void NoiseSource::stepLanes (Lanes& l, std::size_t lanes, std::uint64_t samples) noexcept
{
    std::size_t first = 0;
    // With 40 lanes the blocks start at 0 and 16, and the rest of eight at 32. As lanes is a
    // multiple of eight, the rest is either nothing or exactly eight.
    for (; first + kBlockLanes <= lanes; first += kBlockLanes)
        stepBlock<kBlockLanes> (l, first, samples);
    if (first < lanes)
        stepBlock<8> (l, first, samples);
}

void NoiseSource::stepLanesBaseline (Lanes& l, std::size_t lanes, std::uint64_t samples) noexcept
{
    stepLanes (l, lanes, samples);
}

// stepBlock in AVX registers, groups of four lanes; the coefficients are read from memory.
template <std::size_t groups>
QUORVANE_LANES_AVX2 inline void NoiseSource::stepBlockAvx2 (Lanes& l, std::size_t first, std::uint64_t samples) noexcept
{
    __m256i states[groups];
    __m256d whites[groups], poles[kPoles][groups];
    for (std::size_t g = 0; g < groups; ++g)
    {
        const auto lane = first + 4 * g;
        states[g] = _mm256_loadu_si256 (reinterpret_cast<const __m256i*> (l.states + lane));
        whites[g] = _mm256_setzero_pd();
        for (std::size_t i = 0; i < kPoles; ++i)
            poles[i][g] = _mm256_loadu_pd (l.poles[i] + lane);
    }
    for (std::uint64_t n = 0; n < samples; ++n)
        for (std::size_t g = 0; g < groups; ++g)
        {
            // The draw also advances states[g], which is passed by reference.
            const auto white = NoiseLanes::drawAvx2 (states[g]);
            whites[g] = white;
            for (std::size_t i = 0; i < kPoles; ++i)
            {
                const auto coefficient = _mm256_loadu_pd (l.coefficients[i] + first + 4 * g);
                poles[i][g] = _mm256_add_pd (poles[i][g], _mm256_mul_pd (_mm256_sub_pd (white, poles[i][g]), coefficient));
            }
        }
    for (std::size_t g = 0; g < groups; ++g)
    {
        const auto lane = first + 4 * g;
        _mm256_storeu_si256 (reinterpret_cast<__m256i*> (l.states + lane), states[g]);
        _mm256_storeu_pd (l.whites + lane, whites[g]);
        for (std::size_t i = 0; i < kPoles; ++i)
            _mm256_storeu_pd (l.poles[i] + lane, poles[i][g]);
    }
}

// Blocks of eight lanes: their poles fill the sixteen registers with the constants.
QUORVANE_LANES_AVX2 void NoiseSource::stepLanesAvx2 (Lanes& l, std::size_t lanes, std::uint64_t samples) noexcept
{
    // A lane count that is not a multiple of eight would make the last block run past it; 24 lanes
    // take three blocks.
    for (std::size_t first = 0; first < lanes; first += 8)
        stepBlockAvx2<2> (l, first, samples);
}

QUORVANE_LANES_AVX512 void NoiseSource::stepLanesAvx512 (Lanes& l, std::size_t lanes, std::uint64_t samples) noexcept
{
    // The same body as stepLanesBaseline; only the macro on the function differs.
    stepLanes (l, lanes, samples);
}
} // namespace tarvelo::dsp
