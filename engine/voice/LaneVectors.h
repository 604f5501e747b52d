#pragma once

#include "engine/voice/FilterMath.h"
#include "engine/voice/LaneKernels.h"

#include <cstddef>
#include <cstring>
#include <limits>

// Vectors of doubles for the lane kernels built per instruction set, and the steps they share.
// Their files use them only in functions inlined into a build's kernel, so no vector wider than
// two crosses a call by value. [audio]
namespace tarvelo::dsp::lanes
{
// W doubles, the width of one register of the build (an alias template would drop the attribute).
template <std::size_t W>
struct Doubles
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
QUORVANE_LANES_INLINE void save (double* p, const V& v) noexcept
{
    std::memcpy (p, &v, sizeof v);
}

// The lanes of up to 16 filters padded to the counts the lane kernels are built for: 4, 8 or 16.
constexpr std::size_t kMaxPaddedLanes = 16;
constexpr std::size_t paddedCount (std::size_t count) noexcept
{
    return count <= 4 ? 4 : count <= 8 ? 8 : kMaxPaddedLanes;
}

// The doubles one vector holds.
template <typename V>
constexpr std::size_t kWidth = sizeof (V) / sizeof (double);

// Register k of an array of lanes, and back.
template <typename V>
QUORVANE_LANES_INLINE V part (const double* lanes, std::size_t k) noexcept
{
    return loaded<V> (lanes + k * kWidth<V>);
}

template <typename V>
QUORVANE_LANES_INLINE void setPart (double* lanes, std::size_t k, const V& v) noexcept
{
    save (lanes + k * kWidth<V>, v);
}

// The bits of |v| as integers: for magnitudes they order as the doubles do, and a NaN's lie above
// every number's, so comparing them is comparing the magnitudes, false for a NaN, without the
// floating-point compares that do not vectorise as values.
template <typename V>
QUORVANE_LANES_INLINE Mask<V> magnitudeBits (const V& v) noexcept
{
    using M = Mask<V>;
    return reinterpret_cast<M> (v) & ~(M {} + std::numeric_limits<long long>::min());
}

// |v| lane by lane, the sign bit cleared as std::fabs does.
template <typename V>
QUORVANE_LANES_INLINE V magnitude (const V& v) noexcept
{
    return reinterpret_cast<V> (magnitudeBits (v));
}

QUORVANE_LANES_INLINE constexpr long long bitsOf (double v) noexcept
{
    return __builtin_bit_cast (long long, v);
}

// filtermath::flushed lane by lane: |v| < kFlushLevel. (A compare serves as the condition of a
// select only: taken as a value, it is computed lane by lane.)
template <typename V>
QUORVANE_LANES_INLINE V flushed (const V& v) noexcept
{
    return magnitudeBits (v) < bitsOf (filtermath::kFlushLevel) ? V {} : v;
}
} // namespace tarvelo::dsp::lanes
