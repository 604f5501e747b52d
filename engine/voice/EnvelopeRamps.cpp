/*
 * Steps the linear stages gathered by add through one kernel chosen by their number. It works on
 * copies of the levels, so the envelopes stay unchanged until commit.
 */
#include "engine/voice/EnvelopeRamps.h"

#include "engine/voice/LinearSteps.h"

namespace tarvelo::dsp
{
namespace
{
using StepTogether = void (*) (double*, const double*, float* const*, std::size_t) noexcept;
// Indexed by the number of envelopes taken. Entry 0 is null, so runTogether needs count above 0,
// which run checks.
constexpr std::array<StepTogether, EnvelopeRamps::kMaxRamps + 1> kStepTogether {
    nullptr,
    &linearsteps::step<1>,
    &linearsteps::step<2>,
    &linearsteps::step<3>,
    &linearsteps::step<4>,
    &linearsteps::step<5>,
    &linearsteps::step<6>
};
} // namespace

void EnvelopeRamps::runTogether (std::size_t k) noexcept
{
    std::array<double, kMaxRamps> increments;
    for (std::size_t i = 0; i < count; ++i)
    {
        levels[i] = envelopes[i]->level;
        increments[i] = envelopes[i]->increment;
    }
    kStepTogether[count] (levels.data(), increments.data(), outputs.data(), k);
}
} // namespace tarvelo::dsp
