#include "presets/OneShotState.h"

#include <gtest/gtest.h>

namespace tarvelo::state
{
namespace
{
const juce::File kFile ("/samples/a.wav");
} // namespace

TEST (OneShotState, QueuesValidRequestsInOrder)
{
    OneShotState state (OneShotState::Kind::oneShots);
    dsp::oneshot::PlaybackSettings loop;
    loop.loopMode = dsp::oneshot::PlaybackSettings::forwardLoop;
    state.loadSample (2, kFile, "Kick", "id", "sha", 36, loop);
    state.setRootNote (2, 40);
    state.setPlaybackSettings (0, loop);
    state.clearLane (1, -1);
    state.loadSampleSet (0, { kFile, kFile.getSiblingFile ("b.wav") }, {});

    const auto requests = state.takeRequests();
    ASSERT_EQ (requests.size(), 5u);
    EXPECT_EQ (requests[0].operation, OneShotState::Operation::load);
    EXPECT_EQ (requests[0].lane, 2);
    EXPECT_EQ (requests[0].files, std::vector<juce::File> { kFile });
    EXPECT_EQ (requests[0].name, "Kick");
    EXPECT_EQ (requests[0].secondIdentity, "sha");
    EXPECT_EQ (requests[0].rootNote, 36);
    EXPECT_EQ (requests[0].playback, loop);
    EXPECT_EQ (requests[1].operation, OneShotState::Operation::rootNote);
    EXPECT_EQ (requests[1].rootNote, 40);
    EXPECT_EQ (requests[2].operation, OneShotState::Operation::playback);
    EXPECT_EQ (requests[3].operation, OneShotState::Operation::clear);
    EXPECT_EQ (requests[3].tableIndex, -1);
    EXPECT_EQ (requests[4].files.size(), 2u);
    EXPECT_TRUE (state.takeRequests().empty());
}

TEST (OneShotState, RefusesRequestsOutsideTheirRanges)
{
    OneShotState oneShots (OneShotState::Kind::oneShots);
    oneShots.loadSample (3, kFile, {}, {}, {}, -1, {});
    oneShots.loadSample (-1, kFile, {}, {}, {}, -1, {});
    oneShots.loadSample (0, kFile, {}, {}, {}, 128, {});
    oneShots.setRootNote (0, 128);
    oneShots.setRootNote (0, -1);
    oneShots.loadSampleSet (0, {}, {});
    oneShots.loadSampleSet (0, std::vector<juce::File> (5, kFile), {});
    oneShots.clearLane (0, 3); // built-in tables belong to the wavetable state
    EXPECT_TRUE (oneShots.takeRequests().empty());

    OneShotState wavetables (OneShotState::Kind::wavetables);
    wavetables.loadSampleSet (0, { kFile }, {});
    wavetables.clearLane (0, 10);
    wavetables.clearLane (0, 9);
    const auto requests = wavetables.takeRequests();
    ASSERT_EQ (requests.size(), 1u);
    EXPECT_EQ (requests[0].tableIndex, 9);
}

TEST (OneShotState, PreviewsArePerLane)
{
    OneShotState state (OneShotState::Kind::oneShots);
    EXPECT_EQ (state.getPreview (0), nullptr);
    auto record = std::make_shared<preview::OneShotPreview>();
    record->name = "Kick";
    state.setPreview (1, record);
    state.setPreview (3, record);
    EXPECT_EQ (state.getPreview (1), record);
    EXPECT_EQ (state.getPreview (3), nullptr);
    EXPECT_EQ (state.getPreview (0), nullptr);
}
} // namespace tarvelo::state
