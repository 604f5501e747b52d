#pragma once

#include <array>
#include <cstddef>

// The drift stage's ageing colour: a second-order low-pass that darkens from 20 kHz at
// colour 0 to 4 kHz at colour 100, followed by a soft saturation that grows with colour.
// At colour 0 the filter keeps running but the input passes unchanged.
namespace tarvelo::dsp
{
class DriftColorFilter
{
public:
    void setSampleRate (double newSampleRate) noexcept { sampleRate = newSampleRate; }
    void reset() noexcept;

    // One stereo sample; colorPct is the ramped colour in percent.
    void process (float& outLeft, float& outRight, float inLeft, float inRight, float colorPct) noexcept;
    // n samples at colour 0, whose outputs (the inputs) nobody takes: only the filter moves.
    void runPassing (const float* inLeft, const float* inRight, std::size_t n) noexcept;

    // Low-pass corner for a colour in percent, before the limits of the sample rate.
    [[nodiscard]] static float cornerHz (float colorPct) noexcept;

private:
    struct ChannelState
    {
        float x1 = 0.0f, x2 = 0.0f, y1 = 0.0f, y2 = 0.0f;
    };

    void updateCoefficients (float colorPct) noexcept;
    // New coefficients once the colour has moved more than half a percent from theirs.
    void retune (float colorPct) noexcept;
    float lowPass (ChannelState& s, float x) const noexcept;

    std::array<ChannelState, 2> state {};
    double sampleRate = 48000.0;
    float b0 = 1.0f, b1 = 0.0f, b2 = 0.0f, a1 = 0.0f, a2 = 0.0f;
    float lastColor = -1.0f;
};
} // namespace tarvelo::dsp
