/*
 * Shapes one driven sample at a time through nine state values per channel. The signal passes a
 * low-pass, two lagging followers, a soft clip, a slew limit, level-dependent gain reduction and a
 * bass lift. update has to run before process and again when drive or sample rate changes; process
 * only reads the coefficients.
 */
#include "engine/effects/TapeCharacter.h"

#include "engine/effects/SaturationMath.h"

#include <algorithm>

namespace tarvelo::dsp
{
using saturation::onePole;
using saturation::softLimit;

void TapeCharacter::update (double d, double sampleRate) noexcept
{
    lp1 = onePole (20000.0 - 13000.0 * d, sampleRate);
    blend = static_cast<float> (0.75 * d);
    bias = static_cast<float> (0.09 * d);
    biasLimited = static_cast<float> (softLimit (0.09 * d / 8.0) * 8.0);
    width1 = static_cast<float> (0.25 * d + 0.05);
    width2 = static_cast<float> (d + 0.22);
    hysteresisMix = static_cast<float> (0.85 * d);
    follow = static_cast<float> (1.0 / (sampleRate * 0.12 + 1.0));
    slew = static_cast<float> (saturation::slewShape (d) * 220000.0 / sampleRate);
    dcTrack = onePole (12.0, sampleRate);
    attack = static_cast<float> (1.0 / (sampleRate * 0.004 + 1.0));
    release = static_cast<float> (1.0 / (sampleRate * 0.14 + 1.0));
    squash = static_cast<float> (0.55 * d);
    lp2 = onePole (20000.0 - 11000.0 * d, sampleRate);
    lp2Mix = static_cast<float> (0.65 * d);
    bass = onePole (85.0, sampleRate);
    bassBoost = static_cast<float> (0.28 * d);
    makeup = static_cast<float> (1.1 * d * d * d * d + 0.85 * d + 1.0);
}

float TapeCharacter::process (State& st, float f) const noexcept
{
    float* s = st.s;
    s[0] += (f - s[0]) * lp1;
    const float v = (s[0] - f) * blend + f + bias;

    // Each follower trails v by at most its width, 0.3 and 1.22 at full drive, so the mix below
    // depends on the direction the signal came from.
    s[1] = std::clamp (s[1], v - width1, v + width1);
    s[2] = std::clamp (s[2], v - width2, v + width2);
    s[1] += (v - s[1]) * follow;
    s[2] += (v - s[2]) * follow;

    float q = ((s[2] * 0.38f + s[1] * 0.62f - v) * hysteresisMix + v) * 0.125f;
    q = softLimit (q) * 8.0f;

    // Subtracting biasLimited makes settled silence come out as 0 despite the bias. The step per
    // sample stays below slew, about 4.58 at full drive and 48 kHz.
    const float r = (q - biasLimited - s[4]) / slew;
    s[4] = softLimit (r) * slew + s[4];

    s[3] += (s[4] - s[3]) * dcTrack;
    const float env = std::fabs (s[4] - s[3]);
    s[5] += (env - s[5]) * (s[5] < env ? attack : release);

    const float y = (s[4] - s[3]) / (s[5] * squash + 1.0f);
    s[6] += (y - s[6]) * lp2;
    s[7] += (s[6] - s[7]) * lp2;
    const float z = (s[7] - y) * lp2Mix + y;

    s[8] += (z - s[8]) * bass;
    return (s[8] * bassBoost + z) * makeup;
}
} // namespace tarvelo::dsp
