// Every function taking or returning a vector here is inlined into a build's kernel: no call
// passes one, whatever the ABI of the build.
#pragma GCC diagnostic ignored "-Wpsabi"

#include "engine/voice/SovietCoreLanes.h"

#include "engine/voice/FilterMath.h"
#include "engine/voice/LaneKernels.h"
#include "engine/voice/LaneVectors.h"
#include "engine/voice/SovietFilter.h"

#include <algorithm>
#include <immintrin.h>

namespace tarvelo::dsp
{
namespace
{
using filtermath::flushed;
constexpr double kRailPositive = SovietCoreLanes::kRailPositive;
constexpr double kRailNegative = SovietCoreLanes::kRailNegative;
constexpr double kSumHeadroom = 1.8;
constexpr double kLeak = 1.0 / 2000.0; // an integrator's input loses state / 2000
constexpr double kPolynomialRange = 0.125;

constexpr void setRail (SovietCoreLanes::RailLanes& rail, std::size_t lane, double a, double b, double inverseA,
                        double inverseB) noexcept
{
    rail.positive[lane] = a;
    rail.negative[lane] = b;
    rail.inversePositive[lane] = inverseA;
    rail.inverseNegative[lane] = inverseB;
}

constexpr SovietCoreLanes::RailLanes constantRail (double a, double b) noexcept
{
    SovietCoreLanes::RailLanes rail {};
    for (std::size_t lane = 0; lane < SovietCoreLanes::kMaxLanes; ++lane)
        setRail (rail, lane, a, b, 1.0 / a, 1.0 / b);
    return rail;
}

// The summing node and the integrator outputs saturate alike in every filter.
constexpr auto kSumRail = constantRail (kRailPositive * kSumHeadroom, kRailNegative * kSumHeadroom);
constexpr auto kOutputRail = constantRail (kRailPositive, kRailNegative);

// Lanes past the count: no state, no input, unit rails, so every value they take is zero.
constexpr SovietCoefficients idleCoefficients() noexcept
{
    SovietCoefficients c;
    c.setSlews (1.0, 1.0, 1.0, 1.0);
    return c;
}

// The lanes run takes for a count: four, eight or all sixteen.
using lanes::paddedCount;
static_assert (SovietCoreLanes::kMaxLanes == lanes::kMaxPaddedLanes);

// tanh (v) for |v| <= kPolynomialRange: v (1 - a v^2 + b v^4 - c v^6 + d v^8 - e v^10), paired by
// powers of v^4 for a short chain. For doubles and vectors of them alike.
template <typename T>
QUORVANE_LANES_INLINE T tanhPolynomial (const T& v) noexcept
{
    const T v2 = v * v;
    const T v4 = v2 * v2;
    const T low = 1.0 - 0.3333333333332179 * v2;
    const T middle = 0.13333333324711774 - 0.05396823040347857 * v2;
    const T high = 0.02186657473197361 - 0.008696834841470337 * v2;
    return v * (low + v4 * (middle + v4 * high));
}

template <std::size_t W>
using Lanes = typename lanes::Doubles<W>::Type;

using lanes::kWidth;
using lanes::part;
using lanes::setPart;

using lanes::magnitude;

// One bit for each lane with |v| > kPolynomialRange (none for a NaN, as the scalar compare). The
// AVX one inlines into the flattened AVX2 kernel.
QUORVANE_LANES_INLINE unsigned farLanes (const Lanes<2>& v) noexcept
{
    return static_cast<unsigned> (
        _mm_movemask_pd (_mm_cmpgt_pd (reinterpret_cast<__m128d> (magnitude (v)), _mm_set1_pd (kPolynomialRange))));
}

// (Its magnitude in AVX too: a vector crosses no call by value between builds of other ABIs.)
__attribute__ ((target ("avx"))) inline unsigned farLanes (const Lanes<4>& v) noexcept
{
    const auto level = _mm256_andnot_pd (_mm256_set1_pd (-0.0), reinterpret_cast<__m256d> (v));
    return static_cast<unsigned> (_mm256_movemask_pd (_mm256_cmp_pd (level, _mm256_set1_pd (kPolynomialRange), _CMP_GT_OS)));
}

// saturate on K registers: the polynomial in every lane, the library tanh in those beyond its range.
template <typename V, std::size_t K>
QUORVANE_LANES_INLINE void saturateLanes (V (&x)[K], const SovietCoreLanes::RailLanes& rail) noexcept
{
    V scaled[K], curve[K];
    unsigned far[K];
    unsigned anyFar = 0;
#pragma GCC unroll 8
    for (std::size_t k = 0; k < K; ++k)
    {
        scaled[k] = x[k] * (x[k] >= 0.0 ? part<V> (rail.inversePositive, k) : part<V> (rail.inverseNegative, k));
        curve[k] = tanhPolynomial (scaled[k]);
        far[k] = farLanes (scaled[k]);
        anyFar |= far[k];
    }
    if (anyFar != 0)
        for (std::size_t k = 0; k < K; ++k)
            for (std::size_t j = 0; j < kWidth<V>; ++j)
                if ((far[k] >> j & 1U) != 0)
                    curve[k][j] = std::tanh (scaled[k][j]);
#pragma GCC unroll 8
    for (std::size_t k = 0; k < K; ++k)
        x[k] = (x[k] >= 0.0 ? part<V> (rail.positive, k) : part<V> (rail.negative, k)) * curve[k];
}

// integrate on K registers: the outward push of a clamped integrator dropped in two selects (no
// lane is at both limits), std::clamp (v, low, high) as std::min (std::max (v, low), high).
template <typename V, std::size_t K>
QUORVANE_LANES_INLINE void integrateLanes (double* state, const V (&input)[K], const double* omega,
                                           const SovietCoreLanes::RailLanes& slew, const double* dt,
                                           V (&output)[K]) noexcept
{
    constexpr double kHigh = SovietCoreLanes::kStateHigh;
    constexpr double kLow = SovietCoreLanes::kStateLow;
    V rate[K];
#pragma GCC unroll 8
    for (std::size_t k = 0; k < K; ++k)
        rate[k] = (input[k] - part<V> (state, k) * kLeak) * part<V> (omega, k);
    saturateLanes (rate, slew);
#pragma GCC unroll 8
    for (std::size_t k = 0; k < K; ++k)
    {
        const V s = part<V> (state, k);
        V increment = rate[k] * part<V> (dt, k);
        increment = s >= kHigh && increment > 0.0 ? V {} : increment;
        increment = s <= kLow && increment < 0.0 ? V {} : increment;
        const V sum = s + increment;
        const V raised = sum < kLow ? V {} + kLow : sum;
        output[k] = lanes::flushed (kHigh < raised ? V {} + kHigh : raised);
        setPart (state, k, output[k]);
    }
    saturateLanes (output, kOutputRail);
}
} // namespace

void SovietCoreLanes::load (std::size_t lane, const SovietCoreState& state, const SovietCoefficients& c, double laneDt) noexcept
{
    s1[lane] = state.s1;
    s2[lane] = state.s2;
    y1[lane] = state.y1;
    y2[lane] = state.y2;
    setCoefficients (lane, c, laneDt);
}

void SovietCoreLanes::setCoefficients (std::size_t lane, const SovietCoefficients& c, double laneDt) noexcept
{
    omega1[lane] = c.omega1;
    omega2[lane] = c.omega2;
    damping[lane] = c.damping;
    resonanceFeedback[lane] = c.resonanceFeedback;
    dt[lane] = laneDt;
    setRail (slew1, lane, c.slew1, c.slew1Negative, c.inverseSlew1, c.inverseSlew1Negative);
    setRail (slew2, lane, c.slew2, c.slew2Negative, c.inverseSlew2, c.inverseSlew2Negative);
}

void SovietCoreLanes::store (std::size_t lane, SovietCoreState& state) const noexcept
{
    state = { s1[lane], s2[lane], y1[lane], y2[lane] };
}

void SovietCoreLanes::shapeInput (std::size_t lane, double gain, double scale) noexcept
{
    setRail (inputShape, lane, scale, scale, gain, gain);
}

void SovietCoreLanes::setLaneCount (std::size_t count) noexcept
{
    lanes = count;
    for (std::size_t lane = count; lane < paddedCount (count); ++lane)
    {
        load (lane, {}, idleCoefficients(), 0.0);
        shapeInput (lane, 0.0, 0.0);
    }
}

void SovietCoreLanes::tanhLanes (double* x, std::size_t count) noexcept
{
    tanhInPlace (x, count);
}

QUORVANE_LANES_INLINE void SovietCoreLanes::tanhInPlace (double* x, std::size_t count) noexcept
{
    double polynomial[kMaxLanes];
    for (std::size_t l = 0; l < count; ++l)
        polynomial[l] = tanhPolynomial (x[l]);
    for (std::size_t l = 0; l < count; ++l)
        x[l] = std::fabs (x[l]) > kPolynomialRange ? std::tanh (x[l]) : polynomial[l];
}

QUORVANE_LANES_INLINE void SovietCoreLanes::saturate (double* x, const RailLanes& rail) const noexcept
{
    double scaled[kMaxLanes];
    for (std::size_t l = 0; l < lanes; ++l)
        scaled[l] = x[l] >= 0.0 ? x[l] * rail.inversePositive[l] : x[l] * rail.inverseNegative[l];
    tanhInPlace (scaled, lanes);
    for (std::size_t l = 0; l < lanes; ++l)
        x[l] = x[l] >= 0.0 ? rail.positive[l] * scaled[l] : rail.negative[l] * scaled[l];
}

// One integrator: leaky input, slew-limited forward-Euler step, clamped state, saturated output.
// A clamped integrator does not push further out.
QUORVANE_LANES_INLINE void SovietCoreLanes::integrate (double* state, const double* input, const double* omega, const RailLanes& slew,
                                 double* output) const noexcept
{
    double rate[kMaxLanes];
    for (std::size_t l = 0; l < lanes; ++l)
        rate[l] = (input[l] - state[l] * kLeak) * omega[l];
    saturate (rate, slew);
    for (std::size_t l = 0; l < lanes; ++l)
    {
        double increment = rate[l] * dt[l];
        if ((state[l] >= kStateHigh && increment > 0.0) || (state[l] <= kStateLow && increment < 0.0))
            increment = 0.0;
        state[l] = flushed (std::clamp (state[l] + increment, kStateLow, kStateHigh));
    }
    std::copy (state, state + lanes, output);
    saturate (output, kOutputRail);
}

// stepReference's arithmetic lane by lane, each stage across all registers before the next.
template <typename V, std::size_t K>
QUORVANE_LANES_INLINE void SovietCoreLanes::stepRegisters (V (&node)[K], V (&o1)[K], V (&o2)[K]) noexcept
{
#pragma GCC unroll 8
    for (std::size_t k = 0; k < K; ++k)
    {
        const V level = magnitude (node[k]);
        const V limited = 1.0 < level ? V {} + 1.0 : level; // std::min (|u|, 1.0)
        const V inputDamping = part<V> (damping, k) + part<V> (resonanceFeedback, k) * limited;
        node[k] = node[k] - part<V> (y2, k) - inputDamping * part<V> (y1, k);
    }
    saturateLanes (node, kSumRail);
    integrateLanes (s1, node, omega1, slew1, dt, o1);

    std::copy (o1, o1 + K, node);
    saturateLanes (node, kSumRail);
    integrateLanes (s2, node, omega2, slew2, dt, o2);

#pragma GCC unroll 8
    for (std::size_t k = 0; k < K; ++k)
    {
        o1[k] = lanes::flushed (o1[k]);
        o2[k] = lanes::flushed (o2[k]);
        setPart (y1, k, o1[k]);
        setPart (y2, k, o2[k]);
    }
}

void SovietCoreLanes::run (const double (*x)[kMaxSteps], std::size_t steps, double (*outputs)[2][kMaxSteps]) noexcept
{
    if (lanes::hasAvx2())
        runAvx2 (x, steps, outputs);
    else
        runBaseline (x, steps, outputs);
}

__attribute__ ((flatten)) void SovietCoreLanes::runBaseline (const double (*x)[kMaxSteps], std::size_t steps,
                                                             double (*outputs)[2][kMaxSteps]) noexcept
{
    runWidth<2> (x, steps, outputs);
}

QUORVANE_LANES_AVX2 __attribute__ ((flatten)) void SovietCoreLanes::runAvx2 (const double (*x)[kMaxSteps], std::size_t steps,
                                                                              double (*outputs)[2][kMaxSteps]) noexcept
{
    runWidth<4> (x, steps, outputs);
}

template <std::size_t W>
QUORVANE_LANES_INLINE void SovietCoreLanes::runWidth (const double (*x)[kMaxSteps], std::size_t steps,
                                                      double (*outputs)[2][kMaxSteps]) noexcept
{
    if (paddedCount (lanes) == 4)
        runPadded<4, W> (x, steps, outputs);
    else if (paddedCount (lanes) == 8)
        runPadded<8, W> (x, steps, outputs);
    else
        runPadded<kMaxLanes, W> (x, steps, outputs);
}

// runReference's input stage as the saturation it is, then stepRegisters, step after step.
template <std::size_t N, std::size_t W>
QUORVANE_LANES_INLINE void SovietCoreLanes::runPadded (const double (*x)[kMaxSteps], std::size_t steps,
                                                       double (*outputs)[2][kMaxSteps]) noexcept
{
    using V = Lanes<W>;
    constexpr std::size_t K = N / W;
    double input[N] = {}; // the padding lanes stay 0
    for (std::size_t i = 0; i < steps; ++i)
    {
        for (std::size_t l = 0; l < lanes; ++l)
            input[l] = x[l][i];
        V node[K], o1[K], o2[K];
#pragma GCC unroll 8
        for (std::size_t k = 0; k < K; ++k)
            node[k] = part<V> (input, k);
        saturateLanes (node, inputShape);
        stepRegisters (node, o1, o2);
        double lowpass[N], bandpass[N];
#pragma GCC unroll 8
        for (std::size_t k = 0; k < K; ++k)
        {
            setPart (bandpass, k, o1[k]);
            setPart (lowpass, k, o2[k]);
        }
        for (std::size_t l = 0; l < lanes; ++l)
        {
            outputs[l][0][i] = lowpass[l];
            outputs[l][1][i] = bandpass[l];
        }
    }
}

void SovietCoreLanes::runReference (const double (*x)[kMaxSteps], std::size_t steps, double (*outputs)[2][kMaxSteps]) noexcept
{
    for (std::size_t i = 0; i < steps; ++i)
    {
        double u[kMaxLanes], lowpass[kMaxLanes], bandpass[kMaxLanes];
        for (std::size_t l = 0; l < lanes; ++l)
            u[l] = inputShape.inversePositive[l] * x[l][i];
        tanhLanes (u, lanes);
        for (std::size_t l = 0; l < lanes; ++l)
            u[l] *= inputShape.positive[l];
        stepReference (u, lowpass, bandpass);
        for (std::size_t l = 0; l < lanes; ++l)
        {
            outputs[l][0][i] = lowpass[l];
            outputs[l][1][i] = bandpass[l];
        }
    }
}

void SovietCoreLanes::stepReference (const double* u, double* lowpass, double* bandpass) noexcept
{
    // Summing node: the input level adds damping.
    double node[kMaxLanes];
    for (std::size_t l = 0; l < lanes; ++l)
        node[l] = u[l] - y2[l] - (damping[l] + resonanceFeedback[l] * std::min (std::fabs (u[l]), 1.0)) * y1[l];
    saturate (node, kSumRail);

    double o1[kMaxLanes];
    integrate (s1, node, omega1, slew1, o1);

    std::copy (o1, o1 + lanes, node);
    saturate (node, kSumRail);
    double o2[kMaxLanes];
    integrate (s2, node, omega2, slew2, o2);

    for (std::size_t l = 0; l < lanes; ++l)
    {
        bandpass[l] = y1[l] = flushed (o1[l]);
        lowpass[l] = y2[l] = flushed (o2[l]);
    }
}
} // namespace tarvelo::dsp
