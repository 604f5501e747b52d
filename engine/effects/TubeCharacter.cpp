/*
 * Shapes one driven sample at a time through seven state values per channel. Slow DC is removed
 * first, then a level-dependent bias, a knee on the positive side and a second clip bend the wave
 * before slew limiting and tone shaping. update has to set the coefficients before process uses
 * them.
 */
#include "engine/effects/TubeCharacter.h"

#include "engine/effects/SaturationMath.h"

#include <cmath>

namespace tarvelo::dsp
{
using saturation::onePole;
using saturation::softLimit;

namespace
{
constexpr float kKnee = 3.6f;
constexpr float kKneeSoftness = 0.3f;
} // namespace

void TubeCharacter::update (double d, double sampleRate) noexcept
{
    const double e = saturation::slewShape (d);
    dcTrack = onePole (12.0, sampleRate);
    lp = onePole (20000.0 - 8000.0 * d, sampleRate);
    lpMix = static_cast<float> (0.66 * d);
    highpass = onePole (8.0 + 24.0 * d, sampleRate);
    biasBase = static_cast<float> (0.34 * d);
    biasEnv = static_cast<float> (0.65 * d);
    attack = static_cast<float> (1.0 / (sampleRate * 0.006 + 1.0));
    release = static_cast<float> (1.0 / (sampleRate * 0.18 + 1.0));
    kneeAmount = static_cast<float> (0.55 * d);
    clipScale = static_cast<float> ((2.0 - 1.2 * d) * 8.0);
    riseSlew = static_cast<float> (e * 240000.0 / sampleRate);
    fallSlew = static_cast<float> (e * 175000.0 / sampleRate);
    presence = onePole (2500.0, sampleRate);
    presenceAmount = static_cast<float> (0.35 * d);
    lowCut = onePole (45.0, sampleRate);
    lowCutAmount = static_cast<float> (0.25 * d);
    makeup = static_cast<float> (0.45 * d * d * d * d + 1.0);
}

float TubeCharacter::process (State& st, float f) const noexcept
{
    float* t = st.t;
    t[0] += (f - t[0]) * dcTrack;
    const float u = f - t[0];

    t[1] += (u - t[1]) * lp;
    float m = (t[1] - u) * lpMix + u;

    const float level = std::fabs (m);
    t[3] += (level - t[3]) * (t[3] < level ? attack : release);
    const float b = t[3] * biasEnv + biasBase;
    // The bias rises with the level and makes the clip lopsided; subtracting the clipped bias
    // keeps zero in at zero out.
    m = (softLimit ((b + m) * 0.125f) - softLimit (b * 0.125f)) * 8.0f;

    const float k = m - kKnee;
    // The bracket is near 0 well below the knee and near 2k above it. At full drive 6.6 gives k =
    // 3 and loses about 1.66, leaving 4.94.
    m = m - (std::sqrt (k * k + kKneeSoftness) + k) * 0.5f * kneeAmount;

    t[2] += (m - t[2]) * highpass;
    m = m - t[2];

    const float p = softLimit (m / clipScale) * clipScale;
    const float r = p - t[4];
    // Rises may be faster than falls: up to 5 against about 3.65 per sample at full drive and 48
    // kHz.
    t[4] += r >= 0.0f ? softLimit (r / riseSlew) * riseSlew : softLimit (r / fallSlew) * fallSlew;

    t[6] += (t[4] - t[6]) * lowCut;
    const float a2 = t[4] - t[6] * lowCutAmount;
    t[5] += (a2 - t[5]) * presence;
    return ((a2 - t[5]) * presenceAmount + a2) * makeup;
}
} // namespace tarvelo::dsp
