#include "engine/voice/LadderCoreLanes.h"

#include "engine/voice/FilterMath.h"
#include "engine/voice/LadderFilter.h"
#include "engine/voice/LaneKernels.h"

#include <cmath>

namespace tarvelo::dsp
{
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
        store (l);
        *outputs[l] = filters[l]->finishCoreSample ((first[l] + second[l]) * 0.5);
    }
    count = 0;
}

void LadderCoreLanes::runPasses (double* first, double* second) noexcept
{
    if (lanes::hasAvx2())
        passesAvx2 (first, second);
    else
        passes (first, second);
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

bool LadderCoreLanes::beginHeld (std::size_t l, double x) noexcept
{
    input[l] = x;
    auto& filter = *filters[l];
    if (! std::isfinite (x) || (moving[l] && ! filter.advanceSmoothing()))
    {
        filter.latchFault();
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
        moving[l] = c.logCutoff != c.logCutoffTarget || c.resonance != c.resonanceTarget || c.driveDb != c.driveTarget;
    }
    return true;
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

void LadderCoreLanes::passes (double* first, double* second) noexcept
{
    pass (first);
    pass (second);
}

QUORVANE_LANES_AVX2 void LadderCoreLanes::passesAvx2 (double* first, double* second) noexcept
{
    pass (first);
    pass (second);
}

// The same arithmetic as LadderFilter's pass with the fast tanh, lane by lane.
QUORVANE_LANES_INLINE void LadderCoreLanes::pass (double* out) noexcept
{
    double u[kMaxLanes];
    for (std::size_t l = 0; l < count; ++l)
        u[l] = drive[l] * input[l] - feedback[l] * y[l];
    stage (u, s1);
    stage (u, s2);
    stage (u, s3);
    stage (u, s4);
    for (std::size_t l = 0; l < count; ++l)
        out[l] = y[l] = filtermath::flushed (u[l]);
}

QUORVANE_LANES_INLINE void LadderCoreLanes::stage (double* u, double* s) noexcept
{
    double limited[kMaxLanes];
    for (std::size_t l = 0; l < count; ++l)
        limited[l] = filtermath::tanhArgument (u[l]);
    for (std::size_t l = 0; l < count; ++l)
    {
        const auto v = filtermath::tanhOfArgument (limited[l]) * h[l] + f[l] * s[l];
        s[l] = filtermath::flushed (2.0 * v - s[l]);
        u[l] = v;
    }
}
} // namespace tarvelo::dsp
