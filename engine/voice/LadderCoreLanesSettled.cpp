// Every function taking or returning a vector here is inlined into a build's kernel: no call
// passes one, whatever the ABI of the build.
#pragma GCC diagnostic ignored "-Wpsabi"

#include "engine/voice/FilterMath.h"
#include "engine/voice/LadderCoreLanes.h"
#include "engine/voice/LadderFilter.h"
#include "engine/voice/LaneKernels.h"
#include "engine/voice/LaneVectors.h"
#include "engine/voice/NoiseLanes.h"

#include <immintrin.h>

// The held lanes over a span of samples in which no filter moves, or in which each sample's
// coefficients come from rows: the state stays in vector registers from the first sample to the
// last, each sample the arithmetic of pass, stage and stepHeld lane by lane.
namespace tarvelo::dsp
{
namespace
{
template <std::size_t W>
using Vector = lanes::Doubles<W>;
using lanes::bitsOf;
using lanes::flushed;
using lanes::loaded;
using lanes::magnitudeBits;
using lanes::Mask;
using lanes::save;

// filtermath::tanhArgument lane by lane in place, std::min (std::max (x, -kTanhClamp), kTanhClamp):
// max and min with the limit first take x where the limit does not win, so a NaN stays NaN as
// there. (By reference: these builds' vectors cross no call by value.)
using Vector2 = Vector<2>::Type;
using Vector4 = Vector<4>::Type;
using Vector8 = Vector<8>::Type;

inline void limitTanhArgument (Vector2& x) noexcept
{
    const auto limit = _mm_set1_pd (filtermath::kTanhClamp);
    x = reinterpret_cast<Vector2> (_mm_min_pd (limit, _mm_max_pd (-limit, reinterpret_cast<__m128d> (x))));
}

__attribute__ ((target ("avx"))) inline void limitTanhArgument (Vector4& x) noexcept
{
    const auto limit = _mm256_set1_pd (filtermath::kTanhClamp);
    x = reinterpret_cast<Vector4> (_mm256_min_pd (limit, _mm256_max_pd (-limit, reinterpret_cast<__m256d> (x))));
}

__attribute__ ((target ("avx512f"))) inline void limitTanhArgument (Vector8& x) noexcept
{
    const auto limit = _mm512_set1_pd (filtermath::kTanhClamp);
    x = reinterpret_cast<Vector8> (_mm512_min_pd (limit, _mm512_max_pd (-limit, reinterpret_cast<__m512d> (x))));
}

// The noise lanes a span steps along: each sample, group g after stage g mod 8 of the two passes,
// where the vector units wait on the stage's chain. In the builds of four lanes and more, AVX2.
template <std::size_t W>
struct NoiseAlong
{
    static constexpr std::size_t kStages = 8;
    NoiseLanes* lanes;
    std::size_t groups;

    QUORVANE_LANES_INLINE void step (std::size_t stage) const noexcept
    {
        for (auto g = stage; g < groups; g += kStages)
        {
            if constexpr (W >= 4)
                lanes->stepGroupAvx2 (g);
            else
                lanes->stepGroupBaseline (g);
        }
    }
};

template <typename M>
QUORVANE_LANES_INLINE M larger (const M& a, const M& b) noexcept
{
    return a < b ? b : a;
}

// K registers of lanes: the coefficients and the state of a ladder core each. Every step runs
// across the registers before the next, so that their chains overlap.
template <typename V, std::size_t K>
struct Cores
{
    using M = Mask<V>;
    V drive[K], feedback[K], h[K], f[K], s1[K], s2[K], s3[K], s4[K], y[K];

    QUORVANE_LANES_INLINE void stage (V (&u)[K], V (&s)[K]) noexcept
    {
#pragma GCC unroll 16
        for (std::size_t k = 0; k < K; ++k)
        {
            V limited = u[k];
            limitTanhArgument (limited);
            const V v = filtermath::scaledTanhOfArgument (limited, h[k]) + f[k] * s[k];
            s[k] = flushed (2.0 * v - s[k]);
            u[k] = v;
        }
    }

    template <typename Along>
    QUORVANE_LANES_INLINE void pass (const V (&x)[K], const Along& along, std::size_t firstStage) noexcept
    {
        V u[K];
#pragma GCC unroll 16
        for (std::size_t k = 0; k < K; ++k)
            u[k] = drive[k] * x[k] - feedback[k] * y[k];
        stage (u, s1);
        along.step (firstStage);
        stage (u, s2);
        along.step (firstStage + 1);
        stage (u, s3);
        along.step (firstStage + 2);
        stage (u, s4);
        along.step (firstStage + 3);
#pragma GCC unroll 16
        for (std::size_t k = 0; k < K; ++k)
            y[k] = flushed (u[k]);
    }

    // Both passes (the noise along them) and stepHeld's checks (every magnitude at most
    // kMaxMagnitude, so the largest): the flushed output, or 0 where they fail; `failed` takes
    // `alive` there. Only the lanes alive are checked, and only their outputs are taken.
    template <typename Along>
    QUORVANE_LANES_INLINE void sample (const V (&x)[K], const M (&alive)[K], V (&out)[K], M (&failed)[K],
                                       const Along& along) noexcept
    {
        pass (x, along, 0);
        V first[K];
#pragma GCC unroll 16
        for (std::size_t k = 0; k < K; ++k)
            first[k] = y[k];
        pass (x, along, 4);
        constexpr auto kBound = bitsOf (LadderFilter::kMaxMagnitude);
#pragma GCC unroll 16
        for (std::size_t k = 0; k < K; ++k)
        {
            const V o = (first[k] + y[k]) * 0.5;
            const auto largest = larger (larger (larger (magnitudeBits (o), magnitudeBits (y[k])),
                                                 larger (magnitudeBits (s1[k]), magnitudeBits (s2[k]))),
                                         larger (magnitudeBits (s3[k]), magnitudeBits (s4[k])));
            failed[k] = largest <= kBound ? M {} : alive[k];
            out[k] = reinterpret_cast<V> (reinterpret_cast<M> (flushed (o)) & ~failed[k]);
        }
    }
};
} // namespace

template <std::size_t N, std::size_t W, bool Moving>
QUORVANE_LANES_INLINE std::size_t LadderCoreLanes::settled (const double* in, const double* coefficients, double* out,
                                                            std::size_t n, std::uint32_t live, bool* valid, NoiseLanes* noise) noexcept
{
    using V = typename Vector<W>::Type;
    using M = Mask<V>;
    constexpr std::size_t K = N / W;
    Cores<V, K> c;
    const NoiseAlong<W> along { noise, noise != nullptr ? noise->groups() : 0 };
    M alive[K];
#pragma GCC unroll 16
    for (std::size_t k = 0; k < K; ++k)
    {
        const auto l = k * W;
        c.drive[k] = loaded<V> (drive + l);
        c.feedback[k] = loaded<V> (feedback + l);
        c.h[k] = loaded<V> (h + l);
        c.f[k] = loaded<V> (f + l);
        c.s1[k] = loaded<V> (s1 + l);
        c.s2[k] = loaded<V> (s2 + l);
        c.s3[k] = loaded<V> (s3 + l);
        c.s4[k] = loaded<V> (s4 + l);
        c.y[k] = loaded<V> (y + l);
#pragma GCC unroll 16
        for (std::size_t j = 0; j < W; ++j)
            alive[k][j] = (live >> (l + j) & 1U) != 0 ? -1 : 0;
    }
    std::size_t t = 0;
    for (; t < n; ++t)
    {
        V x[K], o[K];
        M failed[K];
#pragma GCC unroll 16
        for (std::size_t k = 0; k < K; ++k)
        {
            x[k] = loaded<V> (in + t * N + k * W);
            if constexpr (Moving)
            {
                const auto* row = coefficients + t * kCoefficients * N;
                c.drive[k] = loaded<V> (row + k * W);
                c.feedback[k] = loaded<V> (row + N + k * W);
                c.h[k] = loaded<V> (row + 2 * N + k * W);
                c.f[k] = loaded<V> (row + 3 * N + k * W);
            }
        }
        c.sample (x, alive, o, failed, along);
        M anyFailed {};
#pragma GCC unroll 16
        for (std::size_t k = 0; k < K; ++k)
        {
            save (out + t * N + k * W, o[k]);
            anyFailed |= failed[k];
        }
        long long any = 0;
#pragma GCC unroll 16
        for (std::size_t j = 0; j < W; ++j)
            any |= anyFailed[j];
        if (any != 0)
        {
#pragma GCC unroll 16
            for (std::size_t k = 0; k < K; ++k)
#pragma GCC unroll 16
                for (std::size_t j = 0; j < W; ++j)
                    valid[k * W + j] = failed[k][j] == 0;
            break;
        }
    }
#pragma GCC unroll 16
    for (std::size_t k = 0; k < K; ++k)
    {
        const auto l = k * W;
        save (s1 + l, c.s1[k]);
        save (s2 + l, c.s2[k]);
        save (s3 + l, c.s3[k]);
        save (s4 + l, c.s4[k]);
        save (y + l, c.y[k]);
    }
    if (noise != nullptr)
        noise->stepped += t < n ? t + 1 : n;
    return t;
}

// Flattened: the clamp of each build inlines into its kernel there.
template <std::size_t N, bool Moving>
__attribute__ ((flatten)) std::size_t LadderCoreLanes::settledBaseline (const double* in, const double* coefficients,
                                                                        double* out, std::size_t n, std::uint32_t live,
                                                                        bool* valid, NoiseLanes* noise) noexcept
{
    return settled<N, 2, Moving> (in, coefficients, out, n, live, valid, noise);
}

template <std::size_t N, bool Moving>
QUORVANE_LANES_AVX2 __attribute__ ((flatten)) std::size_t
LadderCoreLanes::settledAvx2 (const double* in, const double* coefficients, double* out, std::size_t n,
                              std::uint32_t live, bool* valid, NoiseLanes* noise) noexcept
{
    return settled<N, 4, Moving> (in, coefficients, out, n, live, valid, noise);
}

template <std::size_t N, bool Moving>
QUORVANE_LANES_AVX512 __attribute__ ((flatten)) std::size_t
LadderCoreLanes::settledAvx512 (const double* in, const double* coefficients, double* out, std::size_t n,
                                std::uint32_t live, bool* valid, NoiseLanes* noise) noexcept
{
    return settled<N, (N < 8 ? N : 8), Moving> (in, coefficients, out, n, live, valid, noise);
}

template <std::size_t N, bool Moving>
std::size_t LadderCoreLanes::settledFor (const double* in, const double* coefficients, double* out, std::size_t n,
                                         std::uint32_t live, bool* valid, NoiseLanes* noise) noexcept
{
    const auto build = lanes::widest (&LadderCoreLanes::settledBaseline<N, Moving>,
                                      &LadderCoreLanes::settledAvx2<N, Moving>, &LadderCoreLanes::settledAvx512<N, Moving>);
    return (this->*build) (in, coefficients, out, n, live, valid, noise);
}

bool LadderCoreLanes::stepsSettled() const noexcept
{
    return count == 4 || count == 8 || count == kSettledWidth;
}

template <bool Moving>
std::size_t LadderCoreLanes::stepSpan (const double* in, const double* coefficients, double* out, std::size_t n,
                                       std::uint32_t live, bool* valid, NoiseLanes* noise) noexcept
{
    if (count == 4)
        return settledFor<4, Moving> (in, coefficients, out, n, live, valid, noise);
    if (count == 8)
        return settledFor<8, Moving> (in, coefficients, out, n, live, valid, noise);
    return settledFor<kSettledWidth, Moving> (in, coefficients, out, n, live, valid, noise);
}

std::size_t LadderCoreLanes::stepSettled (const double* in, double* out, std::size_t n, std::uint32_t live,
                                          bool* valid, NoiseLanes* noise) noexcept
{
    return stepSpan<false> (in, nullptr, out, n, live, valid, noise);
}

std::size_t LadderCoreLanes::stepMoving (const double* in, const double* coefficients, double* out, std::size_t n,
                                         std::uint32_t live, bool* valid, NoiseLanes* noise) noexcept
{
    return stepSpan<true> (in, coefficients, out, n, live, valid, noise);
}

void LadderCoreLanes::coefficientRow (double* in, double* coefficients) const noexcept
{
    for (std::size_t l = 0; l < count; ++l)
    {
        in[l] = input[l];
        coefficients[l] = drive[l];
        coefficients[count + l] = feedback[l];
        coefficients[2 * count + l] = h[l];
        coefficients[3 * count + l] = f[l];
    }
}
} // namespace tarvelo::dsp
