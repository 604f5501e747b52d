/*
 * Gathers units into flat arrays, three lanes per unit, computes all their saws in one loop, then
 * writes samples and phases back unit by unit. Unit and output pointers are held from add until
 * run, so both must stay valid that long.
 */
#include "engine/voice/SawLanes.h"

#include "engine/voice/LaneKernels.h"
#include "engine/voice/UnisonUnit.h"

#include <cfloat>
#include <cmath>

namespace tarvelo::dsp
{
bool SawLanes::add (UnisonUnit& unit, const double* increments, float* out) noexcept
{
    if (count == kMaxUnits || ! unit.rendersSawsOnly())
        return false;
    for (int k = 0; k < UnisonUnit::kNumOscillators; ++k)
        if (! std::isfinite (increments[k]))
            return false;
    const auto u = count++;
    units[u] = &unit;
    outputs[u] = out;
    for (std::size_t k = 0; k < 3; ++k)
    {
        const auto& o = unit.oscillators[k];
        phase[3 * u + k] = o.phase;
        increment[3 * u + k] = increments[k];
        level[3 * u + k] = o.level;
    }
    return true;
}

bool SawLanes::run() noexcept
{
    if (count == 0)
        return true;
    (this->*lanes::widest (&SawLanes::computeBaseline, &SawLanes::computeAvx2, &SawLanes::computeAvx512))();
    // The first failing unit ends the write-back: units after it get no output and keep their
    // phases, yet the batch is still emptied.
    bool ok = true;
    for (std::size_t u = 0; u < count && ok; ++u)
        ok = finishUnit (u);
    count = 0;
    return ok;
}

bool SawLanes::finishUnit (std::size_t u) noexcept
{
    auto& unit = *units[u];
    const auto* v = value + 3 * u;
    // False for a NaN as well as for too large a value. The unit's phases are not yet advanced
    // here, so its own render starts from the same state.
    const auto fits = [] (double x) { return std::abs (x) <= static_cast<double> (FLT_MAX); };
    if (! fits (v[0]) || ! fits (v[1]) || ! fits (v[2]))
        return unit.renderSample (increment + 3 * u, outputs[u]);
    unit.stereoOut = false;
    unit.staleTriangles = 7;
    for (std::size_t k = 0; k < 3; ++k)
    {
        outputs[u][k] = static_cast<float> (v[k]);
        // One subtraction is enough while phase and increment are below 1: 0.75 + 0.5 = 1.25 wraps
        // to 0.25.
        const auto next = phase[3 * u + k] + increment[3 * u + k];
        unit.oscillators[k].phase = next >= 1.0 ? next - 1.0 : next;
    }
    return true;
}

QUORVANE_LANES_INLINE void SawLanes::compute() noexcept
{
    const auto lanes = 3 * count;
    for (std::size_t l = 0; l < lanes; ++l)
        value[l] = sample (phase[l], increment[l], level[l]);
}

void SawLanes::computeBaseline() noexcept
{
    compute();
}

QUORVANE_LANES_AVX2 void SawLanes::computeAvx2() noexcept
{
    compute();
}

QUORVANE_LANES_AVX512 void SawLanes::computeAvx512() noexcept
{
    compute();
}
} // namespace tarvelo::dsp
