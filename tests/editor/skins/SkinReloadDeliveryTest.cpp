/*
 * Checks the way of a reload result from the worker through the message queue to its handler, and
 * the points where it is dropped: before the job runs, during verification, and between posting
 * and delivery. The tests control these points by choosing when messages are pumped and when the
 * generation moves.
 */
#include "SkinEditorFixture.h"
#include "SkinReloadFixture.h"

#include "support/ScopedWatchdog.h"

#include <chrono>
#include <thread>
#include <vector>

namespace tarvelo::test
{
namespace
{
// What reached the result handler.
struct DeliveryLog
{
    std::vector<skin::SkinReloadResult> results;

    skin::SkinReloadResultHandler handler()
    {
        // The handler keeps a pointer to this log, so the log must outlive the queued reloads.
        return [this] (TarveloAudioProcessorEditor&, skin::SkinReloadResult result) { results.push_back (std::move (result)); };
    }
};

class SkinReloadDelivery : public SkinEditorFixture
{
protected:
    void SetUp() override { writeAllBuiltInSkins (rig.skinRootFolder); }

    skin::SkinReloadRequest requestFor (TarveloAudioProcessorEditor& target, const juce::String& id)
    {
        auto made = rig.request (base, id);
        made.editor = &target;
        return made;
    }

    SkinReloadRig rig { temp.file ("skins") };
    DeliveryLog log;
};

TEST_F (SkinReloadDelivery, TheResultComesBackThroughTheMessageQueue)
{
    const ScopedWatchdog watchdog ("a reload result posted back", 60000);
    auto& shown = open();
    skin::queueSkinReload (requestFor (shown, "black-console"), log.handler());
    ASSERT_TRUE (pumpMessagesUntil ([this] { return ! log.results.empty(); }, 30000));
    ASSERT_EQ (log.results.size(), 1u);
    EXPECT_EQ (log.results[0].resolvedId, "black-console");
    EXPECT_EQ (log.results[0].editor.get(), &shown);
    EXPECT_EQ (log.results[0].generation, 1);
}

TEST_F (SkinReloadDelivery, NothingArrivesForAStaleGenerationOrAClosedEditor)
{
    const ScopedWatchdog watchdog ("stale reload results dropped", 60000);
    auto& shown = open();
    auto stale = requestFor (shown, "silver-console");
    // The request already holds generation 1, so it is stale before it is queued.
    rig.generation->store (2);
    skin::queueSkinReload (stale, log.handler());
    drainReloadWorker();
    EXPECT_TRUE (log.results.empty());

    // Posted while current, then the generation moves on before the message runs.
    skin::queueSkinReload (requestFor (shown, "silver-console"), log.handler());
    // Sleeps instead of pumping: pumping would deliver the result before the generation can move.
    while (skin::skinReloadJobPool().getNumJobs() > 0)
        std::this_thread::sleep_for (std::chrono::milliseconds (1));
    rig.generation->store (3);
    pumpPendingMessages();
    EXPECT_TRUE (log.results.empty());

    skin::queueSkinReload (requestFor (shown, "silver-console"), log.handler());
    while (skin::skinReloadJobPool().getNumJobs() > 0)
        std::this_thread::sleep_for (std::chrono::milliseconds (1));
    // The generation is left at 3, which the request carries, so only the closed editor can stop
    // this delivery.
    editor.reset();
    pumpPendingMessages();
    EXPECT_TRUE (log.results.empty());
}

TEST_F (SkinReloadDelivery, AGenerationMovedOnCancelsTheVerification)
{
    const ScopedWatchdog watchdog ("a verification cancelled by a newer generation", 60000);
    auto& shown = open();
    installBankSkin ("Bank", skinWithId ("expansion.latched"));
    auto released = std::make_shared<std::atomic<bool>> (false);
    // -1 means not checked yet, 0 not cancelled, 1 cancelled.
    auto cancelSeen = std::make_shared<std::atomic<int>> (-1);
    CountingVerifier latched;
    // Runs inside the verification and holds it open until the test has moved the generation on.
    latched.during = [released, cancelSeen] (const state::CancelCheck& cancel) {
        while (! released->load())
            std::this_thread::sleep_for (std::chrono::milliseconds (1));
        cancelSeen->store (state::cancelRequested (cancel) ? 1 : 0);
        if (cancelSeen->load() == 1)
            throw std::runtime_error ("cancelled");
    };
    skin::queueSkinReload (requestFor (shown, "expansion.latched"), log.handler(), latched.verifier());
    while (latched.runs->load() == 0)
        std::this_thread::sleep_for (std::chrono::milliseconds (1));
    // The generation must move before the verification is let go; the other way round, the check
    // could still find the request current and store 0.
    rig.generation->store (2);
    released->store (true);
    drainReloadWorker();
    EXPECT_EQ (cancelSeen->load(), 1);
    EXPECT_TRUE (log.results.empty());
}
} // namespace
} // namespace tarvelo::test
