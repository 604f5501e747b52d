#pragma once

#include "engine/voice/BandLimitedShapes.h"
#include "engine/voice/UnisonUnit.h"

#include <cstddef>

// One sample of units whose three oscillators are all heard analog saws, stepped together: every
// oscillator of every such unit is a lane, the band-limited saw and the phase step run across
// the lanes in loops the compiler vectorises, and the units are written back. The arithmetic is
// UnisonUnit's own, so the samples are bit for bit those of rendering each unit alone. [audio]
namespace tarvelo::dsp
{
class SawLanes
{
public:
    static constexpr std::size_t kMaxUnits = 64;
    static constexpr std::size_t kMaxLanes = 3 * kMaxUnits;

    // Takes the unit's sample at the given increments (its stepControl's) when it renders saws
    // only and the increments are finite; otherwise false, and the unit is left to its own render.
    bool add (UnisonUnit& unit, const double* increments, float* out) noexcept;
    // Renders and writes back every unit taken, then empties. A unit whose sample does not fit a
    // float takes its own render instead, which faults it, and run returns false.
    bool run() noexcept;

    // The saw of a lane: UnisonUnit's with its blep, both blep branches computed and one chosen.
    [[gnu::always_inline]] static double sample (double t, double dt, double level) noexcept
    {
        const auto d = shapes::blepSelected (t, dt);
        return level * -(2.0 * t - 1.0 - d) * UnisonUnit::kOutputScale;
    }

private:
    void compute() noexcept;
    void computeBaseline() noexcept;
    void computeAvx2() noexcept;
    void computeAvx512() noexcept;
    bool finishUnit (std::size_t u) noexcept;

    UnisonUnit* units[kMaxUnits];
    float* outputs[kMaxUnits];
    double phase[kMaxLanes], increment[kMaxLanes], level[kMaxLanes], value[kMaxLanes];
    std::size_t count = 0;
};
} // namespace tarvelo::dsp
