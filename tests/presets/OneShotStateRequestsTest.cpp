/*
 * Exercises the request side of OneShotState: what a fresh state shows, what a queued edit shows
 * before its job ends, and which arguments are turned away. Previews are compared as shared
 * pointers, so an unchanged lane means the very same object. Where a job must stay unfinished, the
 * test holds the jobs with a gate, makes its requests, looks at the previews, then releases the
 * gate and settles the state before it is destroyed.
 */
#include "presets/OneShotState.h"

#include "presets/format/OneShotBundleBuilder.h"
#include "support/OneShotJobSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace tarvelo::state
{
namespace
{
const juce::File kFile ("/samples/a.wav");

std::array<preview::SharedOneShotPreview, 3> previewsOf (const OneShotState& state)
{
    return { state.getPreview (0), state.getPreview (1), state.getPreview (2) };
}
} // namespace

TEST (OneShotState, StartsWithTheEmptySetAndItsPreviews)
{
    OneShotState state (OneShotState::Kind::oneShots);
    EXPECT_EQ (state.getBundle(), emptyOneShotBundle());
    EXPECT_TRUE (state.getIdentity().isEmpty());
    for (int lane = 0; lane < OneShotState::kLanes; ++lane)
        EXPECT_EQ (state.getPreview (lane), emptyOneShotBundle()->lanes[size_t (lane)].head.preview);
    EXPECT_EQ (state.getPreview (3), nullptr);
    EXPECT_EQ (state.getPreview (-1), nullptr);
}

TEST (OneShotState, AQueuedRequestShowsItsPendingValueAtOnce)
{
    OneShotState state (OneShotState::Kind::oneShots);
    const auto gate = test::holdJobs (state);
    const auto idle = previewsOf (state);
    dsp::oneshot::PlaybackSettings loop;
    loop.loopMode = dsp::oneshot::PlaybackSettings::forwardLoop;
    loop.start = 2.0; // sanitised before it is shown
    // Both requests go to lane 2. The load brings root 36 and the later call asks for 40, so the
    // pending preview has to show 40.
    state.loadSample (2, kFile, "Kick", "id", {}, 36, {});
    state.setRootNote (2, 40);
    state.setPlaybackSettings (0, loop);

    const auto shown = previewsOf (state);
    EXPECT_TRUE (shown[2]->busy);
    EXPECT_EQ (shown[2]->rootNote, 40);
    EXPECT_GT (shown[2]->serial, idle[2]->serial);
    EXPECT_TRUE (shown[0]->busy);
    EXPECT_EQ (shown[0]->playback, dsp::oneshot::sanitizePlaybackSettings (loop));
    EXPECT_EQ (shown[1], idle[1]);
    const auto results = state.takeResults();
    EXPECT_TRUE (results.changed);
    EXPECT_TRUE (results.inFlight);
    gate->release();
    test::settle (state);
}

TEST (OneShotState, RefusesRequestsOutsideTheirRanges)
{
    OneShotState oneShots (OneShotState::Kind::oneShots);
    OneShotState wavetables (OneShotState::Kind::wavetables);
    // Each call breaks one rule: a lane outside 0 to 2, a root note outside 0 to 127, a set of no
    // files or of five, a table index beyond its end, or a request meant for the other kind of
    // state.
    const std::function<void()> refused[] = {
        [&] { oneShots.loadSample (3, kFile, {}, {}, {}, -1, {}); },
        [&] { oneShots.loadSample (-1, kFile, {}, {}, {}, -1, {}); },
        [&] { oneShots.loadSample (0, kFile, {}, {}, {}, 128, {}); },
        [&] { oneShots.setRootNote (0, 128); },
        [&] { oneShots.setRootNote (0, -1); },
        [&] { oneShots.setPlaybackSettings (3, {}); },
        [&] { oneShots.loadSampleSet (0, {}, {}); },
        [&] { oneShots.loadSampleSet (0, std::vector<juce::File> (5, kFile), {}); },
        [&] { oneShots.clearLane (0, 3); }, // built-in tables belong to the wavetable state
        [&] { oneShots.clearLane (3, -1); },
        [&] { wavetables.loadSampleSet (0, { kFile }, {}); },
        [&] { wavetables.clearLane (0, 10); },
        [&] { wavetables.clearLane (0, -2); },
    };
    // Pointer equality over all six previews proves that a refused call did not mark a lane busy
    // even for a moment.
    const auto before = std::make_pair (previewsOf (oneShots), previewsOf (wavetables));
    for (std::size_t i = 0; i < std::size (refused); ++i)
    {
        refused[i]();
        EXPECT_EQ (std::make_pair (previewsOf (oneShots), previewsOf (wavetables)), before) << i;
        EXPECT_FALSE (oneShots.takeResults().changed) << i;
        EXPECT_FALSE (wavetables.takeResults().changed) << i;
    }
    const auto gate = test::holdJobs (wavetables); // an idle pool could end the job before the check
    // Index 9 is accepted where 10 was refused above, which pins the upper end of the range.
    wavetables.clearLane (0, 9);
    EXPECT_TRUE (wavetables.getPreview (0)->busy);
    gate->release();
    test::settle (wavetables);
}
} // namespace tarvelo::state
