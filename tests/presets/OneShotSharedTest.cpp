#include "presets/OneShotShared.h"

#include "presets/format/OneShotBundleBuilder.h"
#include "support/HistoryTestSupport.h"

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

// Waiting records are trimmed, oldest first, past eight records or past the history's budget,
// a 65th distinct shared object counting as over.
TEST (OneShotSharedTest, WaitingResultsAreTrimmedByCountBytesAndSharedObjects)
{
    struct Case
    {
        std::vector<std::uint64_t> costs;
        std::size_t distinctObjects;
        std::size_t kept;
    };
    constexpr std::uint64_t kBudget = EditHistory::kMemoryBudgetBytes;
    const Case cases[] = {
        { std::vector<std::uint64_t> (8, 1), 0, 8 },
        { std::vector<std::uint64_t> (9, 1), 0, 8 },
        { { 1, kBudget - 1 }, 0, 2 },
        { { 2, kBudget - 1 }, 0, 1 },
        { { 1, kBudget + 1 }, 0, 0 },
        { { 1, 1 }, 64, 2 },
        { { 1, 1 }, 65, 1 },
    };
    static const char objects[65] = {};
    for (const auto& c : cases)
    {
        OneShotShared shared;
        for (std::size_t i = 0; i < c.costs.size(); ++i)
        {
            auto record = std::make_shared<test::CountingAction> (c.costs[i]);
            // The oldest holds half the objects, the newest the rest.
            const std::size_t half = c.distinctObjects / 2;
            const std::size_t from = i == 0 ? 0 : half, to = i == 0 ? half : c.distinctObjects;
            if (i == 0 || i + 1 == c.costs.size())
                for (std::size_t k = from; k < to; ++k)
                    record->resources.push_back ({ &objects[k], 0 });
            shared.results.push_back (std::move (record));
        }
        const auto newest = shared.results.back();
        std::vector<OneShotShared::SharedAction> trimmed;
        shared.trimResults (trimmed);
        EXPECT_EQ (shared.results.size(), c.kept) << c.costs.size() << " " << c.distinctObjects;
        EXPECT_EQ (trimmed.size(), c.costs.size() - c.kept);
        EXPECT_EQ (shared.resultsTrimmed, c.kept < c.costs.size());
        if (c.kept > 0)
            EXPECT_EQ (shared.results.back(), newest);
    }
}
} // namespace tarvelo::state
