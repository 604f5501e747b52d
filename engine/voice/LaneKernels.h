#pragma once

// Loops over lanes built twice: for the x86-64 baseline the module targets, and for AVX2, chosen
// at run time. The arithmetic is the same in both (no FMA: -ffp-contract=off), so the results are
// bit for bit equal; only the vector width differs.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define QUORVANE_LANES_AVX2 __attribute__ ((target ("avx2")))
#define QUORVANE_LANES_INLINE [[gnu::always_inline]] inline
#else
#define QUORVANE_LANES_AVX2
#define QUORVANE_LANES_INLINE inline
#endif

namespace tarvelo::dsp::lanes
{
[[nodiscard]] inline bool hasAvx2() noexcept
{
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    return __builtin_cpu_supports ("avx2");
#else
    return false;
#endif
}
} // namespace tarvelo::dsp::lanes
