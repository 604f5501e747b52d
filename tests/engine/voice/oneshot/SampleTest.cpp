/*
 * Checks the limits on a sample's length, channels, root, rate and loop, and that isValid on the
 * sample, unlike isValid on its audio, ignores the sample values.
 */
#include "engine/voice/oneshot/Sample.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tarvelo::dsp::oneshot
{
namespace
{
Sample makeSample (std::size_t frames, bool stereo)
{
    auto audio = std::make_shared<AudioData>();
    // An empty right channel is what marks the audio as mono.
    audio->left.assign (frames, 0.0f);
    if (stereo)
        audio->right.assign (frames, 0.0f);
    return { audio, 48000.0, 60, {} };
}
} // namespace

TEST (SampleTest, ValidityLimits)
{
    EXPECT_TRUE (makeSample (2, false).isValid());
    EXPECT_FALSE (makeSample (1, false).isValid());
    // The limit of 4194304 counts both channels together, so stereo stops at half as many frames,
    // 2097152.
    EXPECT_TRUE (makeSample (4194304, false).isValid());
    EXPECT_FALSE (makeSample (4194305, false).isValid());
    EXPECT_TRUE (makeSample (2097152, true).isValid());
    EXPECT_FALSE (makeSample (2097153, true).isValid());

    auto lopsided = makeSample (100, true);
    // The sample sees its audio as const. Casting that away is allowed because makeSample created
    // the object non-const.
    std::const_pointer_cast<AudioData> (lopsided.audio)->right.resize (99);
    EXPECT_FALSE (lopsided.isValid());

    auto s = makeSample (100, false);
    s.root = 128;
    EXPECT_FALSE (s.isValid());
    s.root = 0;
    EXPECT_TRUE (s.isValid());
    for (const auto rate : { 7999.0, 384001.0, std::nan ("") })
    {
        s.rate = rate;
        EXPECT_FALSE (s.isValid()) << rate;
    }
    // The loop above left NaN in the rate, which would make the sample invalid by itself and hide
    // the empty loop being tested.
    s.rate = 384000.0;
    s.playback.loopStart = s.playback.loopEnd = 0.5;
    EXPECT_FALSE (s.isValid());
    EXPECT_FALSE (Sample {}.isValid());
}

// Loud or broken values keep a sample playable (the player silences non-finite frames) but
// fail the stricter audio check used when audio is imported.
TEST (SampleTest, AudioValuesAreCheckedOnlyByTheAudioCheck)
{
    auto s = makeSample (10, false);
    // Refers to the audio that s holds, so both checks look at the same changed values.
    auto& audio = *std::const_pointer_cast<AudioData> (s.audio);
    audio.left[3] = 64.0f;
    EXPECT_TRUE (audio.isValid());
    audio.left[3] = 64.0001f;
    EXPECT_FALSE (audio.isValid());
    audio.left[3] = INFINITY;
    EXPECT_FALSE (audio.isValid());
    EXPECT_TRUE (s.isValid());
}
} // namespace tarvelo::dsp::oneshot
