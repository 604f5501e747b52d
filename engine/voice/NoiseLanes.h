#pragma once

#include "engine/Random.h"
#include "engine/voice/LaneKernels.h"
#include "engine/voice/NoiseSource.h"

#include <cstddef>
#include <cstdint>
#include <immintrin.h>

// NoiseSource::step of many sources in lanes of four, a sample at a time, for a kernel that steps
// them between its own dependent steps: the ladder's chain leaves the vector units idle enough to
// take them. The lanes are copies: scatter writes a range of them back to their sources, the
// white drawn again from the state it left (not stored every sample). [audio]
namespace tarvelo::dsp
{
class NoiseLanes
{
public:
    static constexpr std::size_t kMaxSources = NoiseSource::kMaxTogether;
    static constexpr std::size_t kGroupLanes = 4;

    // The sources' states in lanes 0..count-1 (count at most kMaxSources); the lanes after them up
    // to a whole group step a zero state that stays zero. The count of samples stepped restarts.
    void gather (NoiseSource* const* sources, std::size_t count) noexcept;
    // Sources [first, first + n) of the last gather take their lanes' states.
    void scatter (std::size_t first, std::size_t n) const noexcept;

    [[nodiscard]] std::size_t groups() const noexcept { return groupCount; }
    // Samples stepped since the gather; the kernels that step the lanes count them here.
    std::uint64_t stepped = 0;

    // One sample of group g's lanes, as step() takes it.
    QUORVANE_LANES_INLINE void stepGroupBaseline (std::size_t g) noexcept
    {
        for (std::size_t u = kGroupLanes * g; u < kGroupLanes * (g + 1); ++u)
        {
            const auto white = bipolarDraw (xorshift64StarNext (lanes.states[u]));
            for (std::size_t i = 0; i < kPoles; ++i)
                lanes.poles[i][u] += (white - lanes.poles[i][u]) * lanes.coefficients[i][u];
        }
    }

    QUORVANE_LANES_AVX2 inline void stepGroupAvx2 (std::size_t g) noexcept
    {
        const auto lane = kGroupLanes * g;
        auto state = _mm256_load_si256 (reinterpret_cast<const __m256i*> (lanes.states + lane));
        const auto white = drawAvx2 (state);
        _mm256_store_si256 (reinterpret_cast<__m256i*> (lanes.states + lane), state);
        for (std::size_t i = 0; i < kPoles; ++i)
        {
            const auto pole = _mm256_load_pd (lanes.poles[i] + lane);
            const auto moved = _mm256_mul_pd (_mm256_sub_pd (white, pole), _mm256_load_pd (lanes.coefficients[i] + lane));
            _mm256_store_pd (lanes.poles[i] + lane, _mm256_add_pd (pole, moved));
        }
    }

    // xorshift64StarNext and bipolarDraw on four lanes. AVX2 has neither 64-bit multiplies nor
    // conversions from 64-bit integers: the product is built from 32-bit ones (mod 2^64, as the
    // scalar one), and the draw from the bits: with m the low 52 of the 53 drawn and b the top one,
    // the draw m 2^-52 + b - 1 is the double 1 + m 2^-52 less 2 - b, exact as the scalar one is, so
    // the two agree bit for bit.
    QUORVANE_LANES_AVX2 static inline __m256d drawAvx2 (__m256i& state) noexcept
    {
        constexpr auto kMultiplier = kXorshift64StarMultiplier;
        constexpr std::int64_t kTopBit = std::int64_t { 1 } << 52;
        auto x = state;
        x = _mm256_xor_si256 (x, _mm256_srli_epi64 (x, 12));
        x = _mm256_xor_si256 (x, _mm256_slli_epi64 (x, 25));
        x = _mm256_xor_si256 (x, _mm256_srli_epi64 (x, 27));
        state = x;
        const auto low = _mm256_set1_epi64x (static_cast<std::int64_t> (kMultiplier & 0xffffffffu));
        const auto high = _mm256_set1_epi64x (static_cast<std::int64_t> (kMultiplier >> 32));
        const auto cross = _mm256_add_epi64 (_mm256_mul_epu32 (_mm256_srli_epi64 (x, 32), low), _mm256_mul_epu32 (x, high));
        const auto z = _mm256_add_epi64 (_mm256_mul_epu32 (x, low), _mm256_slli_epi64 (cross, 32));
        const auto bits = _mm256_srli_epi64 (z, 11);
        const auto oneAndFraction = _mm256_or_si256 (_mm256_and_si256 (bits, _mm256_set1_epi64x (kTopBit - 1)),
                                                     _mm256_castpd_si256 (_mm256_set1_pd (1.0)));
        const auto twoLessTop = _mm256_sub_epi64 (_mm256_castpd_si256 (_mm256_set1_pd (2.0)),
                                                  _mm256_and_si256 (bits, _mm256_set1_epi64x (kTopBit)));
        return _mm256_sub_pd (_mm256_castsi256_pd (oneAndFraction), _mm256_castsi256_pd (twoLessTop));
    }

private:
    static constexpr std::size_t kPoles = NoiseSource::kPoles;

    NoiseSource::Lanes lanes; // its whites unused: scatter draws them again
    NoiseSource* sources[kMaxSources];
    std::size_t sourceCount = 0;
    std::size_t groupCount = 0;
};
} // namespace tarvelo::dsp
