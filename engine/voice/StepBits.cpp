/*
 * Turns a run of samples into one mask word. scan hands the run to a kernel through lanes::widest,
 * and the scalar and AVX2 kernels agree bit for bit because both end up in the same per-sample
 * test for sample 0 and the tail.
 */
#include "engine/voice/StepBits.h"

#include "engine/voice/LaneKernels.h"

#include <cmath>
#include <immintrin.h>
#include <limits>

namespace tarvelo::dsp::stepbits
{
namespace
{
QUORVANE_LANES_INLINE std::uint64_t bit (const double* cutoff, const double* input, std::size_t s) noexcept
{
    const bool moved = s > 0 && cutoff[s] != cutoff[s - 1];
    return static_cast<std::uint64_t> (moved || ! std::isfinite (input[s])) << s;
}

QUORVANE_LANES_INLINE std::uint64_t bitsFrom (const double* cutoff, const double* input, std::size_t from,
                                              std::size_t n) noexcept
{
    std::uint64_t steps = 0;
    for (auto s = from; s < n; ++s)
        steps |= bit (cutoff, input, s);
    return steps;
}

std::uint64_t scanBaseline (const double* cutoff, const double* input, std::size_t n) noexcept
{
    return bitsFrom (cutoff, input, 0, n);
}

// Samples 1.. four at a time: != and "not below infinity" of |x| are unordered compares, true
// for a NaN as the scalar ones are.
QUORVANE_LANES_AVX2 std::uint64_t scanAvx2 (const double* cutoff, const double* input, std::size_t n) noexcept
{
    const auto magnitude = _mm256_castsi256_pd (_mm256_set1_epi64x (std::numeric_limits<std::int64_t>::max()));
    const auto infinity = _mm256_set1_pd (std::numeric_limits<double>::infinity());
    // Reads input[0] without a test, so n has to be at least 1.
    auto steps = bit (cutoff, input, 0);
    // Starting at 1 keeps the load at s - 1 inside the array. With n = 10 the vectors take samples
    // 1 to 4 and 5 to 8, and bitsFrom takes 9.
    std::size_t s = 1;
    for (; s + 4 <= n; s += 4)
    {
        const auto moved = _mm256_cmp_pd (_mm256_loadu_pd (cutoff + s), _mm256_loadu_pd (cutoff + s - 1), _CMP_NEQ_UQ);
        const auto x = _mm256_and_pd (_mm256_loadu_pd (input + s), magnitude);
        const auto notFinite = _mm256_cmp_pd (x, infinity, _CMP_NLT_UQ);
        // Widened before the shift, since s can exceed 31.
        steps |= static_cast<std::uint64_t> (_mm256_movemask_pd (_mm256_or_pd (moved, notFinite))) << s;
    }
    return steps | bitsFrom (cutoff, input, s, n);
}
} // namespace

std::uint64_t scan (const double* cutoff, const double* input, std::size_t n) noexcept
{
    return lanes::widest (&scanBaseline, &scanAvx2, &scanAvx2) (cutoff, input, n);
}
} // namespace tarvelo::dsp::stepbits
