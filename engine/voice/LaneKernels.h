#pragma once

// Loops over lanes built for the x86-64 baseline the module targets and for AVX2, chosen at run
// time; loops of 64-bit integer lanes also for AVX-512 (DQ and VL: 64-bit multiplies and
// conversions in vectors). The arithmetic is the same in all (no FMA: -ffp-contract=off), so the
// results are bit for bit equal; only the vector width differs.
#include <atomic>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define QUORVANE_LANES_AVX2 __attribute__ ((target ("avx2")))
#define QUORVANE_LANES_AVX512 __attribute__ ((target ("avx2,avx512f,avx512dq,avx512vl")))
#define QUORVANE_LANES_INLINE [[gnu::always_inline]] inline
// Inlined into the AVX2 builds (and the AVX-512 ones, which hold AVX2) only.
#define QUORVANE_LANES_AVX2_INLINE __attribute__ ((target ("avx2"), always_inline)) inline
#else
#define QUORVANE_LANES_AVX2
#define QUORVANE_LANES_AVX512
#define QUORVANE_LANES_INLINE inline
#define QUORVANE_LANES_AVX2_INLINE inline
#endif

namespace tarvelo::dsp::lanes
{
enum class Width
{
    baseline,
    avx2,
    avx512
};

// The widest loops the kernels may choose; tests lower it to run the narrower builds on a
// machine that has the wider ones.
inline std::atomic<Width> widthLimit { Width::avx512 };

[[nodiscard]] inline bool allows (Width width) noexcept
{
    return widthLimit.load (std::memory_order_relaxed) >= width;
}

[[nodiscard]] inline bool hasAvx2() noexcept
{
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    return allows (Width::avx2) && __builtin_cpu_supports ("avx2");
#else
    return false;
#endif
}

[[nodiscard]] inline bool hasAvx512() noexcept
{
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    return allows (Width::avx512) && __builtin_cpu_supports ("avx512f") && __builtin_cpu_supports ("avx512dq")
        && __builtin_cpu_supports ("avx512vl");
#else
    return false;
#endif
}

// The widest of three builds of one loop (functions or member functions) this machine may run.
template <typename Build>
[[nodiscard]] inline Build widest (Build baseline, Build avx2, Build avx512) noexcept
{
    return hasAvx512() ? avx512 : hasAvx2() ? avx2 : baseline;
}
} // namespace tarvelo::dsp::lanes
