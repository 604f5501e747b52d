/*
 * Checks for AVX2 at run time, then keeps one vector of four samples per oscillator, widening
 * floats to double before the gain.
 */
#include "engine/voice/UnitSumLanes.h"

#include "engine/voice/LaneKernels.h"

#include <immintrin.h>

namespace tarvelo::dsp::unitsums
{
namespace
{
QUORVANE_LANES_AVX2 std::size_t sumAvx2 (const UnitRows& rows, std::size_t n, int mixed,
                                         const double (*gain)[kOscillators], double (*left)[UnitChunk::kChunk]) noexcept
{
    const auto stride = rows.stride;
    std::size_t s = 0;
    // With n = 10 this runs at s = 0 and 4 and returns 8, so no read passes sample n - 1.
    for (; s + 4 <= n; s += 4)
    {
        const float* base = rows.samples + s * rows.stride;
        __m256d sum[kOscillators];
        for (auto& l : sum)
            l = _mm256_setzero_pd();
        // Units stay in the outer loop because adding them in another order could round
        // differently.
        for (int j = 0; j < mixed; ++j)
            for (std::size_t k = 0; k < kOscillators; ++k)
            {
                const float* unit = base + rows.columns[j][k];
                // Consecutive samples lie a stride apart, so the four are picked one by one.
                const __m128 x = _mm_setr_ps (unit[0], unit[stride], unit[2 * stride], unit[3 * stride]);
                sum[k] = _mm256_add_pd (sum[k], _mm256_mul_pd (_mm256_cvtps_pd (x), _mm256_set1_pd (gain[j][k])));
            }
        for (std::size_t k = 0; k < kOscillators; ++k)
            _mm256_storeu_pd (left[k] + s, sum[k]);
    }
    return s;
}
} // namespace

std::size_t sumFourAtATime (const UnitRows& rows, std::size_t n, int mixed, const double (*gain)[kOscillators],
                            double (*left)[UnitChunk::kChunk]) noexcept
{
    return lanes::hasAvx2() ? sumAvx2 (rows, n, mixed, gain, left) : 0;
}
} // namespace tarvelo::dsp::unitsums
