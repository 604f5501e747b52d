#include "engine/voice/EnvelopeRamps.h"

namespace tarvelo::dsp
{
namespace
{
// Envelope::stepRamp's linear loop for N envelopes at once, their levels kept in registers across
// the samples.
template <std::size_t N>
void stepTogether (double* levels, const double* increments, float* const* out, std::size_t k) noexcept
{
    std::array<double, N> level {}, increment {};
    for (std::size_t i = 0; i < N; ++i)
    {
        level[i] = levels[i];
        increment[i] = increments[i];
    }
    for (std::size_t t = 0; t < k; ++t)
        for (std::size_t i = 0; i < N; ++i)
        {
            level[i] += increment[i];
            level[i] = Envelope::flushed (level[i]);
            out[i][t] = static_cast<float> (level[i]);
        }
    for (std::size_t i = 0; i < N; ++i)
        levels[i] = level[i];
}

using StepTogether = void (*) (double*, const double*, float* const*, std::size_t) noexcept;
constexpr std::array<StepTogether, EnvelopeRamps::kMaxRamps + 1> kStepTogether {
    nullptr, &stepTogether<1>, &stepTogether<2>, &stepTogether<3>, &stepTogether<4>, &stepTogether<5>, &stepTogether<6>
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
