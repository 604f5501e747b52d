#pragma once

#include "engine/voice/LaneKernels.h"

#include <cstddef>
#include <immintrin.h>

// The analog shapes with edges in AVX2 registers of four lanes, for kernels that hold their
// phases in registers through a chunk: shapes:: arithmetic lane by lane, the same operations in
// the same order, the compares named as instructions (ordered and signalling, as the scalar ones
// are, so false for a NaN) and the selects as blends or masks (a mask of 1.0 being 1.0 or +0.0).
// Inlined into the AVX2 builds only. [audio]
namespace tarvelo::dsp::shaperegisters
{
constexpr std::size_t kWidth = 4;

// n registers from lanes [0, 4 n), and back.
template <std::size_t n>
QUORVANE_LANES_AVX2_INLINE void load (const double* lanes, __m256d (&v)[n]) noexcept
{
    for (std::size_t k = 0; k < n; ++k)
        v[k] = _mm256_loadu_pd (lanes + kWidth * k);
}

template <std::size_t n>
QUORVANE_LANES_AVX2_INLINE void store (double* lanes, const __m256d (&v)[n]) noexcept
{
    for (std::size_t k = 0; k < n; ++k)
        _mm256_storeu_pd (lanes + kWidth * k, v[k]);
}

QUORVANE_LANES_AVX2_INLINE __m256d oneWhere (__m256d mask) noexcept
{
    return _mm256_and_pd (mask, _mm256_set1_pd (1.0));
}

// shapes::blepSelected
QUORVANE_LANES_AVX2_INLINE __m256d blep (__m256d t, __m256d dt) noexcept
{
    const auto one = _mm256_set1_pd (1.0);
    const auto x = _mm256_div_pd (_mm256_sub_pd (t, oneWhere (_mm256_cmp_pd (t, dt, _CMP_GE_OS))), dt);
    const auto twoX = _mm256_mul_pd (_mm256_set1_pd (2.0), x);
    const auto xx = _mm256_mul_pd (x, x);
    const auto rising = _mm256_sub_pd (_mm256_sub_pd (twoX, xx), one);
    const auto falling = _mm256_add_pd (_mm256_add_pd (xx, twoX), one);
    auto r = _mm256_and_pd (_mm256_cmp_pd (t, _mm256_sub_pd (one, dt), _CMP_GT_OS), falling);
    r = _mm256_blendv_pd (r, rising, _mm256_cmp_pd (t, dt, _CMP_LT_OS));
    return _mm256_andnot_pd (_mm256_cmp_pd (dt, _mm256_setzero_pd(), _CMP_LE_OS), r);
}

// blep, or the +0 it selects where no lane is within dt of the edge (neither t < dt nor
// t > 1 - dt), without its division.
QUORVANE_LANES_AVX2_INLINE __m256d blepNearEdge (__m256d t, __m256d dt) noexcept
{
    const auto atEdge = _mm256_or_pd (_mm256_cmp_pd (t, dt, _CMP_LT_OS),
                                      _mm256_cmp_pd (t, _mm256_sub_pd (_mm256_set1_pd (1.0), dt), _CMP_GT_OS));
    return _mm256_movemask_pd (atEdge) == 0 ? _mm256_setzero_pd() : blep (t, dt);
}

// shapes::pulseWaveSelected with d = shapes::blepSelected (t, dt).
QUORVANE_LANES_AVX2_INLINE __m256d pulse (__m256d t, __m256d dt, double width) noexcept
{
    const auto w = _mm256_set1_pd (width);
    const auto x = _mm256_sub_pd (t, w);
    const auto edge = _mm256_add_pd (x, oneWhere (_mm256_cmp_pd (x, _mm256_setzero_pd(), _CMP_LT_OS)));
    const auto high = _mm256_blendv_pd (_mm256_set1_pd (-1.0), _mm256_set1_pd (1.0), _mm256_cmp_pd (t, w, _CMP_LT_OS));
    return _mm256_sub_pd (_mm256_add_pd (high, blepNearEdge (t, dt)), blepNearEdge (edge, dt));
}

// The saw, -(2 t - 1 - blep).
QUORVANE_LANES_AVX2_INLINE __m256d saw (__m256d t, __m256d dt) noexcept
{
    const auto ramp = _mm256_sub_pd (_mm256_mul_pd (_mm256_set1_pd (2.0), t), _mm256_set1_pd (1.0));
    return _mm256_xor_pd (_mm256_sub_pd (ramp, blepNearEdge (t, dt)), _mm256_set1_pd (-0.0));
}

// The triangle: the square integrated and clamped to [-1, 1] (std::clamp, a NaN kept).
QUORVANE_LANES_AVX2_INLINE __m256d triangleStep (__m256d t, __m256d dt, __m256d& triangle) noexcept
{
    const auto v = _mm256_add_pd (triangle, _mm256_mul_pd (_mm256_mul_pd (_mm256_set1_pd (4.0), dt), pulse (t, dt, 0.5)));
    const auto minusOne = _mm256_set1_pd (-1.0), one = _mm256_set1_pd (1.0);
    const auto clamped = _mm256_blendv_pd (v, one, _mm256_cmp_pd (one, v, _CMP_LT_OS));
    triangle = _mm256_blendv_pd (clamped, minusOne, _mm256_cmp_pd (v, minusOne, _CMP_LT_OS));
    return triangle;
}

// The phase step: moved - (moved >= 1.0 ? 1.0 : 0.0).
QUORVANE_LANES_AVX2_INLINE __m256d phaseStep (__m256d p, __m256d dt) noexcept
{
    const auto moved = _mm256_add_pd (p, dt);
    return _mm256_sub_pd (moved, oneWhere (_mm256_cmp_pd (moved, _mm256_set1_pd (1.0), _CMP_GE_OS)));
}

// A lane's sample: level times the shape times the output scale, in that order.
QUORVANE_LANES_AVX2_INLINE __m256d scaled (__m256d level, __m256d shape, double scale) noexcept
{
    return _mm256_mul_pd (_mm256_mul_pd (level, shape), _mm256_set1_pd (scale));
}
} // namespace tarvelo::dsp::shaperegisters
