#pragma once

// Loops over lanes built for the x86-64 baseline the module targets and for AVX2, chosen at run
// time; loops of 64-bit integer lanes also for AVX-512 (DQ and VL: 64-bit multiplies and
// conversions in vectors). The arithmetic is the same in all (no FMA: -ffp-contract=off), so the
// results are bit for bit equal; only the vector width differs.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define QUORVANE_LANES_AVX2 __attribute__ ((target ("avx2")))
#define QUORVANE_LANES_AVX512 __attribute__ ((target ("avx2,avx512f,avx512dq,avx512vl")))
#define QUORVANE_LANES_INLINE [[gnu::always_inline]] inline
#else
#define QUORVANE_LANES_AVX2
#define QUORVANE_LANES_AVX512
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

[[nodiscard]] inline bool hasAvx512() noexcept
{
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    return __builtin_cpu_supports ("avx512f") && __builtin_cpu_supports ("avx512dq")
        && __builtin_cpu_supports ("avx512vl");
#else
    return false;
#endif
}
} // namespace tarvelo::dsp::lanes
