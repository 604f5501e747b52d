/*
 * Stress test for import cards that are replaced, restarted and destroyed while pool threads still
 * report progress to them. ReportingOperations swaps in operations that report many times and then
 * hand over a small plan or result; the test keeps changing two cards on its own thread and pumps
 * messages in between. Little is asserted beyond the pool running empty and some progress having
 * been reported, since the aim is to get through without a crash or a hang.
 */
#include "FakeContentOperations.h"

#include "support/ScopedWatchdog.h"

#include <atomic>

namespace tarvelo::test
{
namespace
{
using state::ContentKind;
constexpr int kReports = 400;
constexpr int kReportsPerPause = 20;
constexpr int kWaitMs = 30000;

// Operations that report progress from their worker until cancelled, the first two together on both
// pool threads, and then hand over a small plan or result.
class ReportingOperations
{
public:
    ReportingOperations() : previous (ui::replaceContentOperations (operations())) {}
    // The installed lambdas use this object through this, so it has to outlive the jobs. The wait
    // ends after about 30 s at most, and only then do the previous operations return.
    ~ReportingOperations()
    {
        for (int waited = 0; state::contentJobPool().getNumJobs() > 0 && waited < kWaitMs; waited += 2)
            juce::Thread::sleep (2);
        EXPECT_EQ (state::contentJobPool().getNumJobs(), 0);
        ui::replaceContentOperations (std::move (previous));
    }
    // A copy would leave the installed lambdas pointing at the first object.
    ReportingOperations (const ReportingOperations&) = delete;
    ReportingOperations& operator= (const ReportingOperations&) = delete;

    // Written by the pool threads and read by the test thread, hence atomic.
    std::atomic<int> started { 0 };
    std::atomic<int> reports { 0 };

private:
    void report (const state::CancelCheck& cancel, const state::ProgressCallback& progress)
    {
        ++started;
        // The first worker waits here until a second one has started, so that their reports
        // overlap. Later jobs find the count at 2 or more and go straight on; a cancel also ends
        // the wait.
        for (int waited = 0; started.load() < 2 && waited < kWaitMs && ! cancel(); waited += 1)
            juce::Thread::sleep (1);
        for (int i = 0; i < kReports && ! cancel(); ++i)
        {
            progress (i % 2 == 0 ? "Copying" : "Checking oneShots", i, kReports);
            ++reports;
            // True for i = 0, 20, 40 and so on, which gives 20 pauses of 1 ms in a full run of 400
            // reports.
            if (i % kReportsPerPause == 0)
                juce::Thread::sleep (1); // so that the cards change while jobs still report
        }
    }

    ui::ContentOperations operations()
    {
        return {
            [this] (const juce::File&, const juce::File&, int, const state::CancelCheck& cancel, const state::ProgressCallback& progress)
            {
                // A cancel only cuts the reports short: the plan is still returned, so a result
                // can turn up for a card that no longer wants it.
                report (cancel, progress);
                PlanBuilder b;
                b.named ("Pack", 10).item (ContentKind::presets, "p");
                return b.plan;
            },
            [this] (const std::shared_ptr<ui::ContentOperations::Plan>&, int, const juce::File&, const state::CancelCheck& cancel,
                    const state::ProgressCallback& progress)
            {
                report (cancel, progress);
                ui::ContentOperations::Result result;
                result.message = "Installed.";
                return result;
            },
            [] (const juce::File&) {},
        };
    }

    ui::ContentOperations previous;
};

TEST (ContentImportConcurrency, ProgressFromBothPoolThreadsWhileCardsAreReplacedAndDestroyed)
{
    const ScopedWatchdog watchdog ("content import cards replaced during progress", 120000);
    ReportingOperations operations;
    // Declared before the cards, whose callbacks hold a reference to it.
    std::atomic<int> imported { 0 };
    const auto makeCard = [&imported] (const char* name)
    {
        return std::make_unique<ui::ContentImportPanel> (juce::File ("/tmp").getChildFile (name), juce::File ("/tmp/User Presets"),
                                                         [&imported] (const ui::ContentImportPanel::Result&) { ++imported; });
    };

    std::array<std::unique_ptr<ui::ContentImportPanel>, 2> cards { makeCard ("a.zip"), makeCard ("b.zip") };
    // Even rounds work on card 0 and odd ones on card 1. Without a plan, round 3 replaces card 1,
    // round 5 makes it inspect again, and round 15 replaces it because the test for 3 comes first.
    for (int round = 0; round < 40; ++round)
    {
        auto& card = cards[size_t (round % 2)];
        pumpPendingMessages();
        if (card->hasPlan())
            card->install(); // an installation reports from the pool as well
        else if (round % 3 == 0)
            card = makeCard (round % 2 == 0 ? "a.zip" : "b.zip"); // replaced mid-job
        else if (round % 5 == 0)
            card->inspect (4); // superseded
        juce::Thread::sleep (1);
    }
    // The cards go one at a time, so the second may still be receiving progress while messages run
    // after the first has gone.
    cards[0].reset();
    pumpPendingMessages();
    cards[1].reset();
    ASSERT_TRUE (pumpMessagesUntil ([] { return state::contentJobPool().getNumJobs() == 0; }, kWaitMs));
    // Runs whatever is still queued now that both cards are destroyed.
    pumpPendingMessages();
    EXPECT_GT (operations.reports.load(), 0);
}
} // namespace
} // namespace tarvelo::test
