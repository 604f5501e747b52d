#include "presets/OneShotShared.h"

#include "presets/OneShotBundleBuilder.h"

#include <gtest/gtest.h>

namespace tarvelo::state
{
// The process-wide empty set always has other owners; once the audio thread has let go of it,
// the state drops it from its retained bundles instead of waiting for a last owner forever.
TEST (OneShotSharedTest, RetainedEmptySetIsCollectedOnceTheAudioThreadLetsGo)
{
    OneShotShared shared;
    std::lock_guard<std::mutex> lock (shared.mutex);
    shared.publish (emptyOneShotBundle());
    shared.publish (std::make_shared<const OneShotBundle>());
    ASSERT_EQ (shared.retained.size(), 1u);

    shared.audioCurrent.store (emptyOneShotBundle().get());
    EXPECT_FALSE (shared.hasCollectable());
    shared.audioCurrent.store (nullptr);
    EXPECT_TRUE (shared.hasCollectable());
    shared.pruneRetired();
    EXPECT_TRUE (shared.retained.empty());
    EXPECT_FALSE (shared.collectPending.load());
}
} // namespace tarvelo::state
