#include "skin/session/CompositingRig.h"
#include "support/ScopedWatchdog.h"

#include <gtest/gtest.h>

// The poll on the message thread and the compositing job on its thread, run against each other
// without waiting for each other: requests replace pending ones while the job projects, results
// are taken while new ones are made, and the session goes while a job runs. Run under
// ThreadSanitizer by the test script.
namespace tarvelo::skin::native
{
namespace
{
using test::CompositingRig;

juce::Label& presetLabel (CompositingRig& rig) { return *dynamic_cast<juce::Label*> (rig.page->findVisibleComponentByRef ("VAL-002")); }
} // namespace

TEST (NativeSkinCompositingConcurrency, ThePollAndTheJobRunAgainstEachOther)
{
    const tarvelo::test::ScopedWatchdog watchdog ("polls against the compositing job", 120'000);
    CompositingRig rig;
    ASSERT_TRUE (rig.mount()) << rig.session->errorText();
    auto& label = presetLabel (rig);
    const auto id = label.getProperties()["r73.sourceId"].toString();
    for (int i = 0; i < 200; ++i)
    {
        label.setText ("PRESET " + juce::String (i), juce::dontSendNotification);
        rig.session->pollCompositing();
        if (i % 3 == 0)
            std::this_thread::yield();
    }
    ASSERT_TRUE (rig.settle());
    const auto posts = rig.counts().posts;
    EXPECT_EQ (posts, 200);
    ASSERT_TRUE (rig.composite()); // the last result, whichever request it answered last
    ASSERT_TRUE (rig.composite());
    EXPECT_TRUE (rig.session->errorText().isEmpty()) << rig.session->errorText();
    EXPECT_NE (rig.imageOf (id), nullptr);
    EXPECT_EQ ((std::int64_t) rig.images().size(), rig.counts().items);
}

TEST (NativeSkinCompositingConcurrency, SessionsGoWhileTheirJobsRun)
{
    const tarvelo::test::ScopedWatchdog watchdog ("sessions destroyed under their jobs", 120'000);
    CompositingRig rig;
    for (int round = 0; round < 5; ++round)
    {
        ASSERT_TRUE (rig.mount()) << rig.session->errorText();
        rig.session->pollCompositing(); // every control is projected: the job runs for a while
        const auto worker = rig.session->workerState();
        rig.session.reset();
        for (int i = 0; i < 20'000 && ! worker.expired(); ++i)
            std::this_thread::sleep_for (std::chrono::milliseconds (1));
        EXPECT_TRUE (worker.expired()) << round;
        rig.makeSession();
    }
}
} // namespace tarvelo::skin::native
