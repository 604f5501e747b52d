#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The largest magnitude of a run of samples, taken in eight lanes: a maximum is the same in any
// order, and NaNs, passed over by std::max (peak, NaN) one sample at a time, are passed over in
// every lane as well.
namespace tarvelo::dsp
{
struct PeakScan
{
    float peak = 0.0f;  // largest magnitude of the samples that are not NaN, 0 for none
    bool within = true; // true only when every sample is finite and at most the limit
};

// The lanes also sum the magnitudes: a NaN turns a sum to NaN, so a finite sum and a peak within
// the limit clear every sample (a sum that overflows only sends the caller to its sample loop).
// MAXPS (m, peak) keeps peak where m is NaN, as std::max (peak, m) does.
inline PeakScan scanPeak (const float* data, std::size_t n, float limit) noexcept
{
    PeakScan scan;
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128 magnitude = _mm_castsi128_ps (_mm_set1_epi32 (0x7fffffff));
    __m128 peak[2] { _mm_setzero_ps(), _mm_setzero_ps() }, sum[2] { _mm_setzero_ps(), _mm_setzero_ps() };
    for (; i + 8 <= n; i += 8)
        for (int h = 0; h < 2; ++h)
        {
            const __m128 m = _mm_and_ps (_mm_loadu_ps (data + i + 4 * h), magnitude);
            peak[h] = _mm_max_ps (m, peak[h]);
            sum[h] = _mm_add_ps (sum[h], m);
        }
    alignas (16) float lanes[2][8];
    _mm_store_ps (lanes[0], peak[0]);
    _mm_store_ps (lanes[0] + 4, peak[1]);
    _mm_store_ps (lanes[1], sum[0]);
    _mm_store_ps (lanes[1] + 4, sum[1]);
    for (int l = 0; l < 8; ++l)
    {
        scan.peak = std::max (scan.peak, lanes[0][l]);
        scan.within = scan.within && std::isfinite (lanes[1][l]);
    }
#endif
    for (; i < n; ++i)
    {
        const float m = std::fabs (data[i]);
        scan.peak = std::max (scan.peak, m);
        scan.within = scan.within && m <= limit;
    }
    scan.within = scan.within && scan.peak <= limit;
    return scan;
}
} // namespace tarvelo::dsp
