/*
 * Checks how a voice lets go of the wavetables and sample sets it was given as raw pointers. The
 * tests hand over a table or set, render part or all of a fade, run an idle pass and ask the voice
 * which pointers it still uses. The owners are shared pointers held by the test, so that answer
 * decides when an owner may free its data. The last test covers a voice whose filter refuses its
 * parameters.
 */
#include "engine/voice/Voice.h"

#include "engine/voice/CustomWavetableFixture.h"
#include "engine/voice/VoiceHarness.h"
#include "engine/voice/oneshot/Sample.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tarvelo::dsp
{
namespace
{
// The right channel is the left one negated, so a voice that mixed both to mono would show no
// difference between its two outputs.
std::shared_ptr<oneshot::Sample> stereoSample()
{
    auto audio = std::make_shared<oneshot::AudioData>();
    for (int n = 0; n < 48000; ++n)
    {
        audio->left.push_back (static_cast<float> (0.5 * std::sin (0.05 * n)));
        audio->right.push_back (static_cast<float> (-0.5 * std::sin (0.05 * n)));
    }
    auto sample = std::make_shared<oneshot::Sample>();
    sample->audio = audio;
    sample->rate = 48000.0;
    return sample;
}

// Voice 0 sounds a note with the first custom table on oscillator 1.
struct CustomTableVoice
{
    // The members are built before this body runs, in the order they are declared. v refers into
    // h, so h must stay above it.
    CustomTableVoice()
    {
        VoicePatch p;
        p.oscillators[0].sourceMode = 1;
        h.setPatchAll (p);
        v.takeCustomWavetables ({ first.get(), nullptr, nullptr });
        h.start (0, 60);
        h.renderLeft (64);
    }

    VoiceHarness h;
    Voice& v = h.voice (0);
    std::shared_ptr<CustomWavetable> first = fixture::makeCustomWavetable (1, [] (std::int64_t, int k) { return k == 1 ? 0.5 : 0.0; });
    std::shared_ptr<CustomWavetable> second = fixture::makeCustomWavetable (1, [] (std::int64_t, int k) { return k == 2 ? 0.5 : 0.0; });
};

TEST (VoiceHandOverTest, CustomTableIsHeldUntilTheCrossfadeSourceIsDropped)
{
    CustomTableVoice t;
    auto& v = t.v;
    EXPECT_TRUE (v.usesCustomWavetable (t.first.get()));
    v.takeCustomWavetables ({ t.second.get(), nullptr, nullptr }); // crossfades: both in use
    EXPECT_TRUE (v.usesCustomWavetable (t.first.get()));
    EXPECT_TRUE (v.usesCustomWavetable (t.second.get()));
    v.releaseIdleWavetables(); // silent units drop their sources; unit 0 still fades
    EXPECT_TRUE (v.usesCustomWavetable (t.first.get()));
    // Rendering past the end of the fade drops the old table by itself; no further idle pass is
    // needed.
    t.h.renderLeft (300);
    EXPECT_FALSE (v.usesCustomWavetable (t.first.get()));
    EXPECT_FALSE (v.usesCustomWavetable (nullptr));
}

// A voice that takes a new table while it sounds and stops during the crossfade releases the
// old table in the next idle pass.
TEST (VoiceHandOverTest, AVoiceStoppedDuringACrossfadeReleasesTheOldTable)
{
    CustomTableVoice t;
    auto& v = t.v;
    v.releaseIdleWavetables();
    v.takeCustomWavetables ({ t.second.get(), nullptr, nullptr });
    t.h.renderLeft (16);
    // The reset ends the note but keeps the old table, as the next check shows; the idle pass is
    // what drops it.
    v.reset (1);
    EXPECT_TRUE (v.usesCustomWavetable (t.first.get()));
    v.releaseIdleWavetables();
    EXPECT_FALSE (v.usesCustomWavetable (t.first.get()));
    EXPECT_TRUE (v.usesCustomWavetable (t.second.get()));
}

TEST (VoiceHandOverTest, OneShotSetsMakeTheVoiceStereoAndAreReleasedWhenIdle)
{
    VoiceHarness h;
    const auto sample = stereoSample();
    VoicePatch p;
    p.oscillators[0].sourceMode = 2;
    p.oscillators[1].level = 0.0;
    p.oscillators[2].level = 0.0;
    p.filter1Cutoff = 20000.0;
    h.setPatchAll (p);
    auto& v = h.voice (0);
    v.takeOneShotSets ({ sample.get(), nullptr, nullptr });
    EXPECT_TRUE (v.usesOneShotSet (sample.get()));
    h.start (0, 60);
    h.render (256);
    double difference = 0.0;
    for (std::size_t i = 0; i < 256; ++i)
        difference += std::abs (h.left (0, i) - h.right (0, i));
    // A sum of 1.0 over 256 samples needs an average difference of just 0.004.
    EXPECT_GT (difference, 1.0); // opposite channels reach the bus
    v.reset (1);
    v.takeOneShotSets ({ nullptr, nullptr, nullptr });
    v.releaseIdleOneShots();
    EXPECT_FALSE (v.usesOneShotSet (sample.get()));
}

TEST (VoiceHandOverTest, RefusedFilterParametersDeactivateTheVoiceAndLeaveItFinished)
{
    VoiceHarness h;
    h.start (0, 60);
    h.render (64);
    VoicePatch p;
    p.filter1Resonance = 3.0; // setPatch does not sanitise; the ladder refuses it
    h.voice (0).setPatch (p);
    h.render (64);
    EXPECT_FALSE (h.voice (0).isActive());
    EXPECT_TRUE (h.voice (0).isFinished());
    h.start (0, 62);
    // The good patch must arrive before the next render, because the restarted voice still holds
    // the refused one.
    h.voice (0).setPatch (VoicePatch {});
    h.render (64);
    EXPECT_TRUE (h.voice (0).isActive());
    EXPECT_GT (h.energy (0, 64), 0.0);
}
} // namespace
} // namespace tarvelo::dsp
