/*
 * Steps several ladder filters' cores side by side, with state and coefficients copied into one
 * array per quantity so that each loop runs across the lanes. There are two ways through it: add
 * queues filters for one sample, and run computes them, hands each its result and empties the
 * lanes; hold keeps filters in their lanes over many samples, each begun per lane and computed by
 * stepHeld until store writes the state back. Both meet in runPasses, which picks a loop width and
 * instruction set. Between load and store the lane arrays hold the current state, not the filter's
 * core.
 */
#include "engine/voice/LadderCoreLanes.h"

#include "engine/voice/FilterMath.h"
#include "engine/voice/LadderFilter.h"
#include "engine/voice/LaneKernels.h"

#include <cmath>
#include <type_traits>

namespace tarvelo::dsp
{
// When the lanes are full or beginCoreSample refuses, nothing is queued and *out is not written
// here.
void LadderCoreLanes::add (LadderFilter& filter, double x, double* out) noexcept
{
    if (count == kMaxLanes || ! filter.beginCoreSample (x))
        return;
    const auto l = count++;
    filters[l] = &filter;
    outputs[l] = out;
    input[l] = x;
    load (l);
}

void LadderCoreLanes::load (std::size_t l) noexcept
{
    const auto& c = filters[l]->core;
    drive[l] = c.driveGain;
    feedback[l] = c.feedbackGain;
    h[l] = c.h;
    f[l] = c.f;
    s1[l] = c.s1;
    s2[l] = c.s2;
    s3[l] = c.s3;
    s4[l] = c.s4;
    y[l] = c.y;
}

void LadderCoreLanes::run() noexcept
{
    if (count == 0)
        return;
    double first[kMaxLanes], second[kMaxLanes];
    runPasses (first, second);
    for (std::size_t l = 0; l < count; ++l)
    {
        // The state goes back first because the checks that finish a sample cover the core's
        // states as well as the output.
        store (l);
        *outputs[l] = filters[l]->finishCoreSample ((first[l] + second[l]) * 0.5);
    }
    count = 0;
}

namespace
{
// Converts to its constant wherever a loop compares with n, so the same bodies serve a fixed width
// and a runtime count.
template <std::size_t N>
using Width = std::integral_constant<std::size_t, N>;
constexpr std::size_t kPadWidths[] = { 4, 8, 16 };
} // namespace

void LadderCoreLanes::runPasses (double* first, double* second) noexcept
{
    if (count == 4)
        passesFor (first, second, Width<4> {});
    else if (count == 8)
        passesFor (first, second, Width<8> {});
    else if (count == 16)
        passesFor (first, second, Width<16> {});
    else
        passesFor (first, second, count);
}

template <typename Lanes>
void LadderCoreLanes::passesFor (double* first, double* second, Lanes n) noexcept
{
    if (lanes::hasAvx2())
        passesAvx2 (first, second, n);
    else
        passes (first, second, n);
}

void LadderCoreLanes::padHeld() noexcept
{
    // With 5 lanes held, lanes 5 to 7 become silent and count is 8; above 16 nothing is added.
    // Padded lanes have no filter, so they must not reach store.
    for (const auto width : kPadWidths)
        if (count <= width)
        {
            for (auto l = count; l < width; ++l)
            {
                filters[l] = nullptr;
                input[l] = drive[l] = feedback[l] = h[l] = f[l] = 0.0;
                s1[l] = s2[l] = s3[l] = s4[l] = y[l] = 0.0;
                moving[l] = false;
            }
            count = width;
            return;
        }
}

std::size_t LadderCoreLanes::hold (LadderFilter& filter) noexcept
{
    const auto l = count++;
    filters[l] = &filter;
    outputs[l] = nullptr;
    input[l] = 0.0;
    moving[l] = true;
    load (l);
    return l;
}

// beginHeld's smoothing step, and the fault of an input that is not finite.
bool LadderCoreLanes::beginMoving (std::size_t l, double x) noexcept
{
    input[l] = x;
    auto& filter = *filters[l];
    // An input that is not finite is caught first, so the smoothing does not advance for it.
    if (! std::isfinite (x) || (moving[l] && ! filter.advanceSmoothing()))
    {
        filter.latchFault();
        // The lane still steps with the others, so it gets silence instead of the bad value.
        input[l] = 0.0;
        return false;
    }
    if (moving[l])
    {
        const auto& c = filter.core;
        drive[l] = c.driveGain;
        feedback[l] = c.feedbackGain;
        h[l] = c.h;
        f[l] = c.f;
        moving[l] = ! reachedTargets (l);
    }
    return true;
}

bool LadderCoreLanes::reachedTargets (std::size_t l) const noexcept
{
    const auto& c = filters[l]->core;
    // Exact comparison: a lane keeps smoothing while any value differs from its target at all.
    return c.logCutoff == c.logCutoffTarget && c.resonance == c.resonanceTarget && c.driveDb == c.driveTarget;
}

// finishCoreSample's checks and flush, lane by lane.
void LadderCoreLanes::stepHeld (double* out, bool* valid) noexcept
{
    double first[kMaxLanes], second[kMaxLanes];
    runPasses (first, second);
    const auto bounded = [] (double v) { return std::abs (v) <= LadderFilter::kMaxMagnitude; };
    for (std::size_t l = 0; l < count; ++l)
    {
        const auto o = (first[l] + second[l]) * 0.5;
        // A NaN fails the comparison too, so it marks the lane invalid. The states stay in the
        // lanes either way.
        valid[l] = bounded (o) & bounded (y[l]) & bounded (s1[l]) & bounded (s2[l]) & bounded (s3[l]) & bounded (s4[l]);
        out[l] = valid[l] ? filtermath::flushed (o) : 0.0;
    }
}

void LadderCoreLanes::store (std::size_t l) noexcept
{
    auto& c = filters[l]->core;
    c.s1 = s1[l];
    c.s2 = s2[l];
    c.s3 = s3[l];
    c.s4 = s4[l];
    c.y = y[l];
}

template <typename Lanes>
void LadderCoreLanes::passes (double* first, double* second, Lanes n) noexcept
{
    // Both passes take the same input; the second continues from the states and y the first left.
    pass (first, n);
    pass (second, n);
}

template <typename Lanes>
QUORVANE_LANES_AVX2 void LadderCoreLanes::passesAvx2 (double* first, double* second, Lanes n) noexcept
{
    pass (first, n);
    pass (second, n);
}

// The same arithmetic as LadderFilter's pass with the fast tanh, lane by lane.
template <typename Lanes>
QUORVANE_LANES_INLINE void LadderCoreLanes::pass (double* out, Lanes n) noexcept
{
    double u[kMaxLanes];
    // y still holds the previous pass's output here, so the feedback lags by one pass.
    for (std::size_t l = 0; l < n; ++l)
        u[l] = drive[l] * input[l] - feedback[l] * y[l];
    stage (u, s1, n);
    stage (u, s2, n);
    stage (u, s3, n);
    stage (u, s4, n);
    for (std::size_t l = 0; l < n; ++l)
        out[l] = y[l] = filtermath::flushed (u[l]);
}

template <typename Lanes>
QUORVANE_LANES_INLINE void LadderCoreLanes::stage (double* u, double* s, Lanes n) noexcept
{
    double limited[kMaxLanes];
    for (std::size_t l = 0; l < n; ++l)
        limited[l] = filtermath::tanhArgument (u[l]);
    for (std::size_t l = 0; l < n; ++l)
    {
        // v needs the old state, so s is replaced only afterwards: v = 0.3 with s = 0.1 leaves s =
        // 0.5.
        const auto v = filtermath::scaledTanhOfArgument (limited[l], h[l]) + f[l] * s[l];
        s[l] = filtermath::flushed (2.0 * v - s[l]);
        u[l] = v;
    }
}
} // namespace tarvelo::dsp
