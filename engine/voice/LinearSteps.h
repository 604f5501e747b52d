#pragma once

#include "engine/voice/Envelope.h"

#include <algorithm>
#include <array>
#include <cstddef>

// The steps of N linear envelope stages over the same k samples [audio]: each step adds the
// stage's increment to its level, flushes it and writes it as a float sample.
namespace tarvelo::dsp::linearsteps
{
// The levels after k steps from levels, kept in registers, with or without the flush.
template <std::size_t N, bool flush>
std::array<double, N> stepped (const double* levels, const double* increments, float* const* out, std::size_t k) noexcept
{
    std::array<double, N> level {}, increment {};
    for (std::size_t i = 0; i < N; ++i)
    {
        level[i] = levels[i];
        increment[i] = increments[i];
    }
    for (std::size_t t = 0; t < k; ++t)
        for (std::size_t i = 0; i < N; ++i)
        {
            level[i] += increment[i];
            if constexpr (flush)
                level[i] = Envelope::flushed (level[i]);
            out[i][t] = static_cast<float> (level[i]);
        }
    return level;
}

// k steps of each stage; levels[i] and out[i] are stage i's. The steps of a linear stage are
// monotone, so the flush changes none of them when the first and the last are clear of it: the
// loop without the flush (half as long a chain) runs first, and again with it when a stage is not.
template <std::size_t N>
void step (double* levels, const double* increments, float* const* out, std::size_t k) noexcept
{
    auto level = stepped<N, false> (levels, increments, out, k);
    for (std::size_t i = 0; i < N; ++i)
        if (! Envelope::clearOfFlush (levels[i] + increments[i], level[i]))
        {
            level = stepped<N, true> (levels, increments, out, k);
            break;
        }
    std::copy (level.begin(), level.end(), levels);
}
} // namespace tarvelo::dsp::linearsteps
