#include "engine/voice/SovietCoreLanes.h"

#include "engine/voice/FilterMath.h"
#include "engine/voice/LaneKernels.h"
#include "engine/voice/SovietFilter.h"

#include <algorithm>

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


constexpr void setRail (SovietCoreLanes::RailLanes& rail, std::size_t lane, double a, double b) noexcept
{
    rail.positive[lane] = a;
    rail.negative[lane] = b;
    rail.inversePositive[lane] = 1.0 / a;
    rail.inverseNegative[lane] = 1.0 / b;
}

constexpr SovietCoreLanes::RailLanes constantRail (double a, double b) noexcept
{
    SovietCoreLanes::RailLanes rail {};
    for (std::size_t lane = 0; lane < SovietCoreLanes::kMaxLanes; ++lane)
        setRail (rail, lane, a, b);
    return rail;
}

// The summing node and the integrator outputs saturate alike in every filter.
constexpr auto kSumRail = constantRail (kRailPositive * kSumHeadroom, kRailNegative * kSumHeadroom);
constexpr auto kOutputRail = constantRail (kRailPositive, kRailNegative);
} // namespace

void SovietCoreLanes::load (std::size_t lane, const SovietCoreState& state, const SovietCoefficients& c, double laneDt) noexcept
{
    s1[lane] = state.s1;
    s2[lane] = state.s2;
    y1[lane] = state.y1;
    y2[lane] = state.y2;
    omega1[lane] = c.omega1;
    omega2[lane] = c.omega2;
    damping[lane] = c.damping;
    resonanceFeedback[lane] = c.resonanceFeedback;
    dt[lane] = laneDt;
    setRail (slew1, lane, c.slew1, c.slew1Negative);
    setRail (slew2, lane, c.slew2, c.slew2Negative);
}

void SovietCoreLanes::store (std::size_t lane, SovietCoreState& state) const noexcept
{
    state = { s1[lane], s2[lane], y1[lane], y2[lane] };
}

void SovietCoreLanes::tanhLanes (double* x, std::size_t count) noexcept
{
    tanhInPlace (x, count);
}

QUORVANE_LANES_INLINE void SovietCoreLanes::tanhInPlace (double* x, std::size_t count) noexcept
{
    double polynomial[kMaxLanes];
    for (std::size_t l = 0; l < count; ++l)
    {
        // x (1 - a x^2 + b x^4 - c x^6 + d x^8 - e x^10), paired by powers of x^4 for a short chain.
        const double v = x[l];
        const double v2 = v * v;
        const double v4 = v2 * v2;
        const double low = 1.0 - 0.3333333333332179 * v2;
        const double middle = 0.13333333324711774 - 0.05396823040347857 * v2;
        const double high = 0.02186657473197361 - 0.008696834841470337 * v2;
        polynomial[l] = v * (low + v4 * (middle + v4 * high));
    }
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

void SovietCoreLanes::step (const double* u, double* lowpass, double* bandpass) noexcept
{
    if (lanes::hasAvx2())
        stepAvx2 (u, lowpass, bandpass);
    else
        stepBaseline (u, lowpass, bandpass);
}

void SovietCoreLanes::stepBaseline (const double* u, double* lowpass, double* bandpass) noexcept
{
    stepLanes (u, lowpass, bandpass);
}

QUORVANE_LANES_AVX2 void SovietCoreLanes::stepAvx2 (const double* u, double* lowpass, double* bandpass) noexcept
{
    stepLanes (u, lowpass, bandpass);
}

QUORVANE_LANES_INLINE void SovietCoreLanes::stepLanes (const double* u, double* lowpass, double* bandpass) noexcept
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
