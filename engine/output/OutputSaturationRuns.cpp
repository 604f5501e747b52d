#include "engine/output/OutputSaturation.h"

namespace tarvelo::dsp
{
// Amount and mix at their targets and above 0, coefficients computed for that amount: a sample
// step changes neither, so only the modulation moves from sample to sample.
bool OutputSaturation::isSettled() const noexcept
{
    return ! referenceLoop && amount == amountTarget && mix == mixTarget && amount == coefficientAmount
           && amount != 0.0 && mix != 0.0;
}

// The chain is feed-forward from stage to stage, so each stage can run over the whole run before
// the next: every stage keeps its own operations in sample order, and each loop carries only that
// stage's short state recurrence, for both channels side by side.
void OutputSaturation::processSettledRun (float* left, float* right, std::size_t n) noexcept
{
    double m[2][kRunLength];
    double w[2][kRunLength];
    for (std::size_t i = 0; i < n; ++i)
    {
        stepModulation();
        w[0][i] = softStage (left[i], m[0][i]);
        w[1][i] = softStage (right[i], m[1][i]);
    }
    coefficientCounter = static_cast<std::int32_t> ((static_cast<std::size_t> (coefficientCounter) + n) % kCoefficientPeriod);

    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t c = 0; c < 2; ++c)
            w[c][i] = preStage (channels[c], w[c][i]);
    for (std::size_t stage = 0; stage < 2; ++stage)
        for (std::size_t i = 0; i < n; ++i)
            for (std::size_t c = 0; c < 2; ++c)
                w[c][i] = shapeStage (channels[c].stages[stage], w[c][i]);
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t c = 0; c < 2; ++c)
            w[c][i] = bandLimit (static_cast<int> (c), w[c][i]);
    for (std::size_t i = 0; i < n; ++i)
    {
        left[i] = finishChannel (channels[0], w[0][i], m[0][i]);
        right[i] = finishChannel (channels[1], w[1][i], m[1][i]);
    }
}
} // namespace tarvelo::dsp
