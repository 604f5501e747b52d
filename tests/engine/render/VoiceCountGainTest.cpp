/*
 * Steps the gain sample by sample and checks the ramp towards 1/sqrt(voices), its exact end value,
 * and how repeated and zero counts are treated.
 */
#include "engine/render/VoiceCountGain.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tarvelo::dsp
{
TEST (VoiceCountGain, MovesLinearlyToTheNewCountOverFiveMilliseconds)
{
    VoiceCountGain gain;
    gain.prepare (48000.0);
    ASSERT_EQ (gain.rampLength, 240);
    gain.setActiveVoices (2);
    for (int i = 0; i < 240; ++i)
        gain.next();
    EXPECT_FLOAT_EQ (gain.current, 1.0f / std::sqrt (2.0f));

    gain.setActiveVoices (3);
    const float from = gain.current, to = 1.0f / std::sqrt (3.0f);
    const float step = (to - from) / 240.0f;
    float expected = from;
    // Stops after 239 steps, since adding up rounded steps need not hit the target exactly.
    for (int i = 1; i < 240; ++i)
    {
        expected += step;
        EXPECT_FLOAT_EQ (gain.next(), expected) << i;
    }
    EXPECT_EQ (gain.next(), to); // the last step lands exactly
    EXPECT_EQ (gain.next(), to);
}

TEST (VoiceCountGain, NoVoiceMeansUnityAndAnUnchangedCountKeepsTheRamp)
{
    VoiceCountGain gain;
    gain.prepare (48000.0);
    gain.setActiveVoices (4);
    // One step leaves remaining below a fresh ramp's 240, so a restart by the repeated count would
    // show.
    gain.next();
    const auto remaining = gain.remaining;
    gain.setActiveVoices (4);
    EXPECT_EQ (gain.remaining, remaining);
    gain.setActiveVoices (0);
    EXPECT_EQ (gain.target, 1.0f);
}
} // namespace tarvelo::dsp
