/*
 * Tests sample playback: speed, range, fades, loops, changes of sample and real-time behaviour.
 * Most samples are ramps whose value equals the frame index, so an output value tells directly
 * where the player was reading. The Playing helper prepares the player, hands it a sample and
 * starts it, in that order, and render then advances it one output sample per frame. At 440 Hz one
 * frame is read per sample, so output index and frame position agree until a loop, a fade or a
 * reversal intervenes. Fade lengths follow from the 48 kHz rate: 48 samples for 1 ms and 240 for 5
 * ms.
 */
#include "engine/voice/OneShotPlayer.h"

#include "engine/voice/oneshot/Sample.h"
#include "support/RealtimeGuard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace tarvelo::dsp
{
namespace
{
constexpr double kRate = 48000.0;
constexpr double kUnityHz = 440.0; // root note 69 at the voice rate: one frame per sample

// Left channel: the frame index (a ramp, so a read shows its position); right: minus that.
std::shared_ptr<oneshot::AudioData> rampAudio (std::size_t frames, bool stereo = true)
{
    auto audio = std::make_shared<oneshot::AudioData>();
    for (std::size_t i = 0; i < frames; ++i)
    {
        // A float holds whole numbers exactly up to 2^24, far above the lengths used here, so ramp
        // values can be compared exactly. For a mono sample the right channel stays empty.
        audio->left.push_back (static_cast<float> (i));
        if (stereo)
            audio->right.push_back (-static_cast<float> (i));
    }
    return audio;
}

oneshot::Sample rampSample (std::size_t frames, oneshot::PlaybackSettings settings = {}, bool stereo = true)
{
    return { rampAudio (frames, stereo), kRate, 69, settings };
}

// The player receives the sample's address, and usesSample later compares by address. A sample
// must therefore be declared before the Playing object that uses it and must outlive it.
struct Playing
{
    explicit Playing (const oneshot::Sample& sample)
    {
        player.prepare (kRate);
        player.setSample (&sample, false);
        player.start();
    }

    std::vector<StereoFrame> render (std::size_t n, double hz = kUnityHz)
    {
        std::vector<StereoFrame> out (n);
        for (auto& f : out)
            f = player.renderFrame (hz);
        return out;
    }

    OneShotPlayer player;
};
} // namespace

TEST (OneShotPlayerTest, PlaybackSpeedFollowsTheFrequency)
{
    struct Case
    {
        double hz;
        double framesPerSample;
    };
    for (const auto& c : { Case { 440.0, 1.0 }, Case { 880.0, 2.0 }, Case { 220.0, 0.5 } })
    {
        const auto sample = rampSample (10000);
        Playing p (sample);
        const auto out = p.render (101, c.hz);
        // out[100] is read after 100 advances, while 101 advances have been made once rendering
        // ends. At 880 Hz that gives frame 200 for the output and 202 for the position.
        EXPECT_DOUBLE_EQ (out[100].left, 100.0 * c.framesPerSample) << c.hz;
        EXPECT_DOUBLE_EQ (p.player.getPositionFrames(), 101.0 * c.framesPerSample) << c.hz;
    }
    // A sample at half the voice rate, an octave above its root, plays at one frame per sample.
    auto slow = rampSample (10000);
    // The halves cancel: 24000 / 48000 is 0.5, and note 57 is 220 Hz, so playing 440 Hz doubles
    // the speed again.
    slow.rate = 24000.0;
    slow.root = 57;
    Playing p (slow);
    EXPECT_NEAR (p.render (11)[10].left, 10.0f, 1e-4f);
}

TEST (OneShotPlayerTest, MonoPlaysTheSameOnBothChannels)
{
    const auto mono = rampSample (100, {}, false);
    Playing p (mono);
    for (const auto& f : p.render (50))
        EXPECT_EQ (f.left, f.right);
    const auto stereo = rampSample (100);
    Playing q (stereo);
    const auto f = q.render (10).back();
    EXPECT_EQ (f.right, -f.left);
}

TEST (OneShotPlayerTest, SubFrameRangeWidensToOneFrame)
{
    // The settings are start, end, loop start, loop end, loop fade, reverse and loop mode, where 0
    // is no loop, 1 forward and 2 ping-pong. Positions are fractions of the last frame index: with
    // 1001 frames, 0.25 is 250 and 0.2505 is 250.5, which widens to 251.
    const auto sample = rampSample (1001, { 0.25, 0.2505, 0.25, 0.2505, 0.0, false, 0 });
    Playing p (sample);
    EXPECT_DOUBLE_EQ (p.player.getStartFrames(), 250.0);
    EXPECT_DOUBLE_EQ (p.player.getEndFrames(), 251.0);
    // Here the start would be 999.5 and the end is already the last frame, so the start moves back
    // to 999 instead.
    const auto atEnd = rampSample (1001, { 0.9995, 1.0, 0.9995, 1.0, 0.0, false, 0 });
    Playing q (atEnd);
    EXPECT_DOUBLE_EQ (q.player.getStartFrames(), 999.0);
    EXPECT_DOUBLE_EQ (q.player.getEndFrames(), 1000.0);
}

// No loop: the last millisecond fades out, then the player stops.
TEST (OneShotPlayerTest, EndFadesOutOverTheLastMillisecondThenStops)
{
    auto sample = rampSample (1001);
    // All ones turn the output into the fade gain itself. The cast is allowed because rampAudio
    // created the data as a non-const object.
    std::const_pointer_cast<oneshot::AudioData> (sample.audio)->left.assign (1001, 1.0f);
    Playing p (sample);
    const auto out = p.render (1000);
    EXPECT_EQ (out[900].left, 1.0f);
    // The gain is the number of frames left divided by 48: out[952] is still 1, and the last
    // sample, out[999], is 1 / 48.
    for (int remaining = 1; remaining <= 48; ++remaining)
        EXPECT_NEAR (out[static_cast<std::size_t> (1000 - remaining)].left, remaining / 48.0f, 1e-6f) << remaining;
    EXPECT_FALSE (p.player.isPlaying());
    // A stopped player reports -1 as its position and renders silence if it is called again.
    EXPECT_EQ (p.player.getPlayPosition(), -1.0);
    EXPECT_EQ (p.player.renderFrame (kUnityHz).left, 0.0f);
}

TEST (OneShotPlayerTest, ReversePlaysFromTheEndTowardsTheStart)
{
    const auto sample = rampSample (1001, { 0.0, 1.0, 0.0, 1.0, 0.0, true, 0 });
    Playing p (sample);
    // Reverse starts on the last frame, 1000, and 1000 steps bring it to the start, where it
    // stops.
    const auto out = p.render (1000);
    EXPECT_EQ (out[0].left, 1000.0f);
    EXPECT_EQ (out[10].left, 990.0f);
    EXPECT_FALSE (p.player.isPlaying());
}

// Loop fade 0 still crossfades over a millisecond of playback at the loop end.
TEST (OneShotPlayerTest, ForwardLoopCrossfadesIntoTheLoopStart)
{
    const auto sample = rampSample (1001, { 0.0, 1.0, 0.2, 0.6, 0.0, false, 1 });
    Playing p (sample);
    const auto out = p.render (2000);
    constexpr double loopStart = 200.0, loopEnd = 600.0, c = 48.0;
    const auto d = 12.0;
    const auto at = static_cast<std::size_t> (loopEnd - c + d); // position equals the sample index
    // With these numbers the read is at 564, a quarter of the way into the fade, and blends with
    // frame 212: 564 + (212 - 564) * 0.25 = 476.
    EXPECT_NEAR (out[at].left, (loopEnd - c + d) + (loopStart + d - (loopEnd - c + d)) * (d / c), 1e-3);
    // The wrap lands on 248, not 200, because the first 48 frames of the loop were already heard
    // during the fade. Starting at 200 would play them twice.
    EXPECT_NEAR (out[600].left, loopStart + c, 1e-3); // wrapped past the crossfaded part
    for (std::size_t i = 200; i < out.size(); ++i)
    {
        ASSERT_GE (out[i].left, loopStart - 1e-3) << i;
        ASSERT_LE (out[i].left, loopEnd) << i;
    }
    EXPECT_TRUE (p.player.isPlaying());
}

TEST (OneShotPlayerTest, PingPongTurnsAtBothEdgesAndSlowsNearThem)
{
    const auto sample = rampSample (1001, { 0.0, 1.0, 0.2, 0.6, 0.25, false, 2 }); // fade 50 frames
    Playing p (sample);
    // Up to 600 and back to 200 takes about 1000 samples at full speed. 1600 leave room for the
    // slower movement near the edges.
    const auto out = p.render (1600);
    double highest = 0.0, lowestAfterTurn = 1000.0;
    for (std::size_t i = 0; i < out.size(); ++i)
    {
        highest = std::max (highest, static_cast<double> (out[i].left));
        if (i > 600)
            lowestAfterTurn = std::min (lowestAfterTurn, static_cast<double> (out[i].left));
    }
    EXPECT_LE (highest, 600.0);
    EXPECT_GT (highest, 590.0);
    EXPECT_GE (lowestAfterTurn, 200.0);
    EXPECT_LT (lowestAfterTurn, 210.0);
    // Inside the fade the read position moves slower than one frame per sample.
    EXPECT_LT (std::abs (out[595].left - out[594].left), 0.5f);
    // Frame 400 is the middle of the loop, away from both fades, so the speed there is the normal
    // one frame per sample.
    EXPECT_NEAR (out[400].left - out[399].left, 1.0f, 1e-3f);
}

TEST (OneShotPlayerTest, PingPongKeepsItsDirectionWhenSettingsChange)
{
    const auto first = rampSample (1001, { 0.0, 1.0, 0.2, 0.6, 0.0, false, 2 });
    auto edited = first;
    // Moving the loop end from 600 to 700 puts the turning point elsewhere while the player is on
    // its way back. Position and direction must both survive, or the read would jump or turn
    // round.
    edited.playback.loopEnd = 0.7;
    Playing p (first);
    p.render (700); // past the turn at 600: moving backwards
    ASSERT_EQ (p.player.getDirection(), -1);
    const auto position = p.player.getPositionFrames();
    p.player.setSample (&edited, true);
    EXPECT_EQ (p.player.getDirection(), -1);
    EXPECT_DOUBLE_EQ (p.player.getPositionFrames(), position);
    EXPECT_TRUE (p.player.isCrossfading());
}

TEST (OneShotPlayerTest, SampleChangeCrossfadesOverFiveMilliseconds)
{
    const auto a = rampSample (10000);
    auto b = rampSample (10000);
    std::const_pointer_cast<oneshot::AudioData> (b.audio)->left.assign (10000, -5.0f);
    Playing p (a);
    p.render (100);
    p.player.setSample (&b, true);
    EXPECT_EQ (p.player.getCrossfadeLength(), 240u);
    const auto out = p.render (241);
    // The first sample already has a weight of 1 / 240: 100 - 105 / 240 = 99.5625. The 240th has
    // the full weight, so it is exactly the new sample's value, and the old sample is released.
    EXPECT_NEAR (out[0].left, 100.0f + (-5.0f - 100.0f) / 240.0f, 1e-3f);
    EXPECT_EQ (out[239].left, -5.0f);
    EXPECT_FALSE (p.player.isCrossfading());
    EXPECT_FALSE (p.player.usesSample (&a));
}

TEST (OneShotPlayerTest, InvalidOrSameSampleWithoutCrossfadeStops)
{
    const auto a = rampSample (100);
    Playing p (a);
    p.render (10);
    // Giving the player the sample it already plays has two outcomes: with crossfade allowed it
    // plays on, without it playback stops.
    p.player.setSample (&a, true);
    EXPECT_TRUE (p.player.isPlaying());
    p.player.setSample (&a, false);
    EXPECT_FALSE (p.player.isPlaying());

    auto invalid = rampSample (100);
    // 200 lies outside the MIDI notes 0 to 127, so the sample is rejected and the player is left
    // with none. Calling start afterwards must do no harm and yields silence.
    invalid.root = 200;
    p.player.setSample (&invalid, false);
    EXPECT_EQ (p.player.getSample(), nullptr);
    p.player.start();
    EXPECT_EQ (p.player.renderFrame (kUnityHz).left, 0.0f);
}

// A retrigger in the middle of a crossfade starts from what was heard, without a jump.
TEST (OneShotPlayerTest, RetriggerDuringCrossfadeDoesNotJump)
{
    auto sample = rampSample (48000, { 0.0, 1.0, 0.0, 1.0, 0.0, false, 1 });
    auto& left = std::const_pointer_cast<oneshot::AudioData> (sample.audio)->left;
    for (std::size_t i = 0; i < left.size(); ++i)
        left[i] = static_cast<float> (std::sin (2.0 * M_PI * 50.0 * static_cast<double> (i) / kRate));
    Playing p (sample);
    // After 3000 samples the sine has run 3.125 cycles and stands near 0.707, whereas a retrigger
    // returns to frame 0, where it is 0. An abrupt restart would exceed the limit of 0.05 many
    // times over.
    p.render (3000);
    float previous = p.player.renderFrame (kUnityHz).left;
    float largestStep = 0.0f;
    // 100 samples are fewer than the 240 of a crossfade, so each retrigger after the first arrives
    // while a fade is running.
    for (int retrigger = 0; retrigger < 5; ++retrigger)
    {
        p.player.retrigger();
        for (const auto& f : p.render (100))
        {
            // previous is kept across the retrigger, so the step from the last old sample to the
            // first new one is measured too.
            largestStep = std::max (largestStep, std::abs (f.left - previous));
            previous = f.left;
        }
    }
    EXPECT_LT (largestStep, 0.05f); // the 50 Hz sine itself moves up to 0.0065 per sample
}

// The idle pass only drops a tail while a crossfade runs: every way a crossfade ends leaves no tail.
TEST (OneShotPlayerTest, NoTailOutlivesItsCrossfade)
{
    const oneshot::PlaybackSettings loop { 0.0, 1.0, 0.0, 1.0, 0.0, false, 1 };
    const auto a = rampSample (10000, loop);
    const auto b = rampSample (8000, loop);
    Playing p (a);
    p.render (100);
    const auto expectNoTail = [&p] (const oneshot::Sample& old)
    {
        EXPECT_FALSE (p.player.isCrossfading());
        EXPECT_FALSE (p.player.usesSample (&old));
    };
    p.player.setSample (&b, true);
    EXPECT_TRUE (p.player.usesSample (&a));
    // 300 samples outlast the 240 of the fade, so this is the ordinary ending.
    p.render (300);
    expectNoTail (a);

    p.player.retrigger();
    p.render (100);
    p.player.setSample (&a, true); // fades from a crossfade in progress
    p.render (300);
    expectNoTail (b);

    p.player.setSample (&b, true);
    // Ten samples leave the fade far from finished, so stop has to drop the old sample itself. The
    // last block checks the same for start.
    p.render (10);
    p.player.stop();
    expectNoTail (a);

    p.player.start();
    p.player.setSample (&a, true);
    p.render (10);
    p.player.start();
    expectNoTail (b);
}

TEST (OneShotPlayerTest, PlayPositionAndStop)
{
    const auto sample = rampSample (1001);
    OneShotPlayer player;
    player.prepare (kRate);
    player.setSample (&sample, false);
    EXPECT_EQ (player.getPlayPosition(), -1.0);
    player.start();
    for (int i = 0; i < 250; ++i)
        static_cast<void> (player.renderFrame (kUnityHz));
    // The position is a fraction of the last frame index: 250 / 1000 = 0.25.
    EXPECT_DOUBLE_EQ (player.getPlayPosition(), 0.25);
    // A frequency that is not a number gives silence rather than a read at an undefined position.
    EXPECT_EQ (player.renderFrame (NAN).left, 0.0f);
    player.stop();
    EXPECT_EQ (player.getPlayPosition(), -1.0);
    // Stopping ends playback but keeps the sample, so start can be called again without setSample.
    EXPECT_TRUE (player.usesSample (&sample));
}

TEST (OneShotPlayerTest, RenderingNeitherAllocatesNorLocks)
{
    // Both samples loop, one ping-pong and one reversed, so the player keeps reading during all
    // 3000 samples instead of rendering silence after an end.
    const auto a = rampSample (4800, { 0.0, 1.0, 0.1, 0.9, 0.5, false, 2 });
    const auto b = rampSample (4800, { 0.0, 1.0, 0.1, 0.9, 0.5, true, 1 });
    Playing p (a);
    float sum = 0.0f;
    // Calls renderFrame directly because Playing::render builds a vector, and that allocation
    // would be counted by the guard.
    const auto play = [&] (double hz) {
        for (int i = 0; i < 1000; ++i)
            sum += p.player.renderFrame (hz).left;
    };
    tarvelo::test::RealtimeGuard guard;
    play (kUnityHz);
    // The sample change and the retrigger run under the guard too, each followed by 1000 samples,
    // which is long enough for its crossfade to finish.
    p.player.setSample (&b, true);
    play (kUnityHz);
    p.player.retrigger();
    play (1234.5);
    EXPECT_TRUE (std::isfinite (sum));
    EXPECT_EQ (guard.counts().allocations, 0u);
    EXPECT_EQ (guard.counts().locks, 0u);
}
} // namespace tarvelo::dsp
