// Every function taking or returning a vector here is inlined into a build's kernel: no call
// passes one, whatever the ABI of the build.
#pragma GCC diagnostic ignored "-Wpsabi"

#include "engine/voice/FilterMath.h"
#include "engine/voice/LadderCoreLanes.h"
#include "engine/voice/LadderFilter.h"
#include "engine/voice/LaneKernels.h"

#include <cstring>


// The held lanes over a span of samples in which no filter moves: the state stays in vector
// registers from the first sample to the last, each sample the arithmetic of pass, stage and
// stepHeld lane by lane.
namespace tarvelo::dsp
{
namespace
{
// W doubles, the width of one register of the build.
template <std::size_t W>
struct Vector
{
    typedef double Type __attribute__ ((vector_size (W * sizeof (double))));
};

template <typename V>
using Mask = decltype (V {} < V {});

template <typename V>
QUORVANE_LANES_INLINE V loaded (const double* p) noexcept
{
    V v;
    std::memcpy (&v, p, sizeof v);
    return v;
}

template <typename V>
QUORVANE_LANES_INLINE void save (double* p, V v) noexcept
{
    std::memcpy (p, &v, sizeof v);
}

// The bits of |v| as integers: for magnitudes they order as the doubles do, and a NaN's lie above
// every number's, so comparing them is comparing the magnitudes, false for a NaN, without the
// floating-point compares that do not vectorise as values.
template <typename V>
QUORVANE_LANES_INLINE Mask<V> magnitudeBits (V v) noexcept
{
    using M = Mask<V>;
    constexpr auto kSign = static_cast<long long> (0x8000000000000000ULL);
    return reinterpret_cast<M> (v) & ~(M {} + kSign);
}

QUORVANE_LANES_INLINE constexpr long long bitsOf (double v) noexcept
{
    return __builtin_bit_cast (long long, v);
}

// filtermath::flushed lane by lane: |v| < kFlushLevel. (A compare serves as the condition of a
// select only: taken as a value, it is computed lane by lane.)
template <typename V>
QUORVANE_LANES_INLINE V flushed (V v) noexcept
{
    return magnitudeBits (v) < bitsOf (filtermath::kFlushLevel) ? V {} : v;
}

template <typename M>
QUORVANE_LANES_INLINE M larger (M a, M b) noexcept
{
    return a < b ? b : a;
}

// One register of lanes: the coefficients and the state of a ladder core each.
template <typename V>
struct Core
{
    V drive, feedback, h, f, s1, s2, s3, s4, y;

    QUORVANE_LANES_INLINE V stage (V u, V& s) noexcept
    {
        const V v = filtermath::tanhOfArgument (filtermath::tanhArgument (u)) * h + f * s;
        s = flushed (2.0 * v - s);
        return v;
    }

    QUORVANE_LANES_INLINE V pass (V x) noexcept
    {
        V u = drive * x - feedback * y;
        u = stage (u, s1);
        u = stage (u, s2);
        u = stage (u, s3);
        u = stage (u, s4);
        y = flushed (u);
        return y;
    }

    // Both passes and stepHeld's checks (every magnitude at most kMaxMagnitude, so the largest):
    // the flushed output, or 0 where they fail; `failed` takes `alive` there. Only the lanes alive
    // are checked, and only their outputs are taken.
    QUORVANE_LANES_INLINE V sample (V x, Mask<V> alive, Mask<V>& failed) noexcept
    {
        const V first = pass (x);
        const V second = pass (x);
        const V o = (first + second) * 0.5;
        const auto largest = larger (larger (larger (magnitudeBits (o), magnitudeBits (y)), larger (magnitudeBits (s1), magnitudeBits (s2))),
                                     larger (magnitudeBits (s3), magnitudeBits (s4)));
        constexpr auto kBound = bitsOf (LadderFilter::kMaxMagnitude);
        failed = largest <= kBound ? Mask<V> {} : alive;
        return reinterpret_cast<V> (reinterpret_cast<Mask<V>> (flushed (o)) & ~failed);
    }
};
} // namespace

template <std::size_t N, std::size_t W>
QUORVANE_LANES_INLINE std::size_t LadderCoreLanes::settled (const double* in, double* out, std::size_t n,
                                                            std::uint32_t live, bool* valid) noexcept
{
    using V = typename Vector<W>::Type;
    using M = Mask<V>;
    constexpr std::size_t kRegisters = N / W;
    Core<V> cores[kRegisters];
    M alive[kRegisters];
#pragma GCC unroll 16
    for (std::size_t k = 0; k < kRegisters; ++k)
    {
        const auto l = k * W;
        cores[k] = { loaded<V> (drive + l), loaded<V> (feedback + l), loaded<V> (h + l), loaded<V> (f + l),
                     loaded<V> (s1 + l),    loaded<V> (s2 + l),       loaded<V> (s3 + l), loaded<V> (s4 + l),
                     loaded<V> (y + l) };
#pragma GCC unroll 16
        for (std::size_t j = 0; j < W; ++j)
            alive[k][j] = (live >> (l + j) & 1U) != 0 ? -1 : 0;
    }
    std::size_t t = 0;
    for (; t < n; ++t)
    {
        M failed[kRegisters];
        M anyFailed {};
#pragma GCC unroll 16
        for (std::size_t k = 0; k < kRegisters; ++k)
        {
            save (out + t * N + k * W, cores[k].sample (loaded<V> (in + t * N + k * W), alive[k], failed[k]));
            anyFailed |= failed[k];
        }
        long long any = 0;
#pragma GCC unroll 16
        for (std::size_t j = 0; j < W; ++j)
            any |= anyFailed[j];
        if (any != 0)
        {
#pragma GCC unroll 16
            for (std::size_t k = 0; k < kRegisters; ++k)
#pragma GCC unroll 16
                for (std::size_t j = 0; j < W; ++j)
                    valid[k * W + j] = failed[k][j] == 0;
            break;
        }
    }
#pragma GCC unroll 16
    for (std::size_t k = 0; k < kRegisters; ++k)
    {
        const auto l = k * W;
        save (s1 + l, cores[k].s1);
        save (s2 + l, cores[k].s2);
        save (s3 + l, cores[k].s3);
        save (s4 + l, cores[k].s4);
        save (y + l, cores[k].y);
    }
    return t;
}

template <std::size_t N>
std::size_t LadderCoreLanes::settledBaseline (const double* in, double* out, std::size_t n, std::uint32_t live,
                                              bool* valid) noexcept
{
    return settled<N, 2> (in, out, n, live, valid);
}

template <std::size_t N>
QUORVANE_LANES_AVX2 std::size_t LadderCoreLanes::settledAvx2 (const double* in, double* out, std::size_t n,
                                                              std::uint32_t live, bool* valid) noexcept
{
    return settled<N, 4> (in, out, n, live, valid);
}

template <std::size_t N>
QUORVANE_LANES_AVX512 std::size_t LadderCoreLanes::settledAvx512 (const double* in, double* out, std::size_t n,
                                                                  std::uint32_t live, bool* valid) noexcept
{
    return settled<N, (N < 8 ? N : 8)> (in, out, n, live, valid);
}

template <std::size_t N>
std::size_t LadderCoreLanes::settledFor (const double* in, double* out, std::size_t n, std::uint32_t live,
                                         bool* valid) noexcept
{
    const auto build = lanes::widest (&LadderCoreLanes::settledBaseline<N>, &LadderCoreLanes::settledAvx2<N>,
                                      &LadderCoreLanes::settledAvx512<N>);
    return (this->*build) (in, out, n, live, valid);
}

bool LadderCoreLanes::stepsSettled() const noexcept
{
    return count == 4 || count == 8 || count == kSettledWidth;
}

std::size_t LadderCoreLanes::stepSettled (const double* in, double* out, std::size_t n, std::uint32_t live,
                                          bool* valid) noexcept
{
    if (count == 4)
        return settledFor<4> (in, out, n, live, valid);
    if (count == 8)
        return settledFor<8> (in, out, n, live, valid);
    return settledFor<kSettledWidth> (in, out, n, live, valid);
}
} // namespace tarvelo::dsp
