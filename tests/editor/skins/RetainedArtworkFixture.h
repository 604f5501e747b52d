#pragma once

#include "editor/skins/RetainedSkinArt.h"
#include "processor/InstanceRegistry.h"

#include "support/ArtworkReleaseRecord.h"

#include <gtest/gtest.h>

namespace tarvelo::test
{
// One plug-in instance as the registry counts it.
struct LiveInstance
{
    LiveInstance() { state::registerLiveInstance(); }
    ~LiveInstance() { state::unregisterLiveInstance(); }
    LiveInstance (const LiveInstance&) = delete;
    LiveInstance& operator= (const LiveInstance&) = delete;
};

// An empty retained store with its release hook in place, and no instance alive.
class RetainedArtworkFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ (state::liveInstanceCount(), 0);
        // Another test of this binary may have replaced the process-wide hook: the store's goes back.
        skin::RetainedSkinArt::storage();
        state::setLastInstanceReleaseHook (&skin::RetainedSkinArt::releaseAll);
        skin::RetainedSkinArt::releaseAll();
    }

    void TearDown() override
    {
        state::setLastInstanceReleaseHook (&skin::RetainedSkinArt::releaseAll);
        skin::RetainedSkinArt::releaseAll();
    }

    std::shared_ptr<ArtworkReleaseRecord> record = ArtworkReleaseRecord::make();
};
} // namespace tarvelo::test
