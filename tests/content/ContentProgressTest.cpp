/*
 * The tests drive progress frames by hand: a ProgressScope ties a callback and a clock to the
 * running thread, and beginProgressStage and advanceProgress then act on whichever scope is
 * current there. A recorder keeps each report in order, so a test can compare the whole list and
 * catch a missing report as well as a surplus one. Time moves only when a test sets it, which
 * makes the 100 ms throttle exact. The last test covers the cancel check that stops an import by
 * throwing.
 */
#include "content/ContentProgress.h"

#include "content/integrity/ContentCancellation.h"
#include "content/integrity/ContentTexts.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <vector>

namespace tarvelo::state
{
namespace
{
// Each thread's own clock, moved by hand.
thread_local double fakeNowMs = 1000.0;

// Reads the calling thread's copy of the time, so a scope on one thread is not moved by another
// thread's test steps.
double fakeClock()
{
    return fakeNowMs;
}

struct Report
{
    juce::String stage;
    juce::int64 done, total;

    bool operator== (const Report& other) const
    {
        return stage == other.stage && done == other.done && total == other.total;
    }
};

void PrintTo (const Report& r, std::ostream* os)
{
    *os << "(" << r.stage << ", " << r.done << ", " << r.total << ")";
}

// A progress callback that keeps what it is told.
struct Recorder
{
    std::vector<Report> reports;
    // The lambda holds this, so a Recorder has to stay where it was built and outlive the scope
    // that reports to it. The tests therefore declare it before the scope.
    ProgressCallback callback = [this] (const juce::String& stage, juce::int64 done, juce::int64 total) {
        reports.push_back ({ stage, done, total });
    };
};

void advanceAt (double nowMs, juce::int64 units)
{
    // The time is set first because the advance compares it with the last report to decide whether
    // a new one is due.
    fakeNowMs = nowMs;
    advanceProgress (units);
}
} // namespace

TEST (ContentProgress, WithoutAFrameStagesAndAdvancesDoNothing)
{
    ASSERT_EQ (ProgressScope::current(), nullptr);
    EXPECT_NO_THROW (beginProgressStage (contentText::kStageCopying, 100));
    EXPECT_NO_THROW (advanceProgress (50));

    // A scope with an empty callback still becomes the current frame, but even a forced report has
    // nobody to tell and must not throw.
    const ProgressCallback none;
    ProgressScope scope (none, fakeClock);
    EXPECT_EQ (ProgressScope::current(), &scope);
    EXPECT_NO_THROW (beginProgressStage (contentText::kStageCopying, 100));
    EXPECT_NO_THROW (advanceAt (5000.0, 50));
    EXPECT_NO_THROW (scope.report (true));
}

// A dropped report loses no units, only the call. The first two advances stay silent, and the one
// at 1100, exactly 100 ms after the stage began, reports 30 for all three. The advance at 1150
// raises the count to 40, which the forced report shows.
TEST (ContentProgress, AStageReportsAtOnceAndReportsWithin100MsAreDroppedUnlessForced)
{
    Recorder recorder;
    ProgressScope scope (recorder.callback, fakeClock);
    fakeNowMs = 1000.0;
    beginProgressStage (contentText::kStageCopying, 1000);
    advanceAt (1050.0, 10); // dropped
    advanceAt (1099.0, 10); // dropped
    advanceAt (1100.0, 10);
    advanceAt (1150.0, 10); // dropped
    scope.report (false);   // dropped
    scope.report (true);
    fakeNowMs = 1160.0;
    // A new stage reports although only 10 ms have passed since the forced report, and its count
    // starts again at zero. From 1160 the next report is due at 1260, with 5 + 5 = 10 done.
    beginProgressStage (contentText::kStageVerifying, 0);
    advanceAt (1200.0, 5); // dropped: the new stage reported at 1160
    advanceAt (1260.0, 5);

    const std::vector<Report> expected {
        { "Copying", 0, 1000 }, { "Copying", 30, 1000 }, { "Copying", 40, 1000 },
        { "Verifying installed files", 0, 0 }, { "Verifying installed files", 10, 0 },
    };
    EXPECT_EQ (recorder.reports, expected);
}

// A total of 0 means the stage has no known end, so 250 is passed on as it is, while a total of
// 100 holds the same 250 down to 100.
TEST (ContentProgress, DoneIsClippedToTheTotalOnlyWhenTheStageCountsOne)
{
    Recorder recorder;
    ProgressScope scope (recorder.callback, fakeClock);
    beginProgressStage ("Installing", 100);
    // The step is relative because the thread's clock keeps the time an earlier test left it at.
    // Exactly 100 ms is enough to be reported.
    advanceAt (fakeNowMs + 100.0, 250);
    beginProgressStage (contentText::checkingListStage ("presets"), 0);
    advanceAt (fakeNowMs + 100.0, 250);

    const std::vector<Report> expected {
        { "Installing", 0, 100 }, { "Installing", 100, 100 },
        { "Checking presets", 0, 0 }, { "Checking presets", 250, 0 },
    };
    EXPECT_EQ (recorder.reports, expected);
}

TEST (ContentProgress, ANestedScopeRestoresTheOuterFrameAndCallbackExceptionsPropagate)
{
    Recorder outer, inner;
    ProgressScope outerScope (outer.callback, fakeClock);
    {
        ProgressScope innerScope (inner.callback, fakeClock);
        EXPECT_EQ (ProgressScope::current(), &innerScope);
        beginProgressStage ("Reading", 0);
    }
    EXPECT_EQ (ProgressScope::current(), &outerScope);
    beginProgressStage ("Preparing", 0);
    EXPECT_EQ (inner.reports, (std::vector<Report> { { "Reading", 0, 0 } }));
    EXPECT_EQ (outer.reports, (std::vector<Report> { { "Preparing", 0, 0 } }));

    const ProgressCallback throwing = [] (const juce::String&, juce::int64, juce::int64) {
        throw std::runtime_error ("callback failed");
    };
    try
    {
        // The scope lives inside the try block, so unwinding destroys it before the last check,
        // which shows that the outer frame comes back after a throw too.
        ProgressScope failing (throwing, fakeClock);
        beginProgressStage ("Copying", 10);
        FAIL() << "the callback's exception was swallowed";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_STREQ (e.what(), "callback failed");
    }
    EXPECT_EQ (ProgressScope::current(), &outerScope);
}

TEST (ContentProgressConcurrency, TwoThreadsOperationsNeverMixTheirProgress)
{
    auto operation = [] (const juce::String& stage, std::vector<Report>& seen) {
        Recorder recorder;
        ProgressScope scope (recorder.callback, fakeClock);
        beginProgressStage (stage, 0);
        for (int i = 1; i <= 2000; ++i)
        {
            // Each step is 100 ms, so no advance is throttled: the stage's own report and 2000
            // advances make 2001.
            advanceAt (fakeNowMs + 100.0, 1);
            std::this_thread::yield();
        }
        seen = recorder.reports;
    };
    std::vector<Report> first, second;
    std::thread a (operation, "Copying", std::ref (first));
    std::thread b (operation, "Installing", std::ref (second));
    // Both threads must have ended before their vectors are read here, as nothing else guards
    // them.
    a.join();
    b.join();

    ASSERT_EQ (first.size(), 2001u);
    ASSERT_EQ (second.size(), 2001u);
    for (std::size_t i = 0; i < first.size(); ++i)
    {
        // Report number i carries i units done, since entry 0 is the start of the stage. A foreign
        // stage name or a jump in the count would show that the threads had mixed.
        EXPECT_EQ (first[i], (Report { "Copying", juce::int64 (i), 0 }));
        EXPECT_EQ (second[i], (Report { "Installing", juce::int64 (i), 0 }));
    }
    EXPECT_EQ (ProgressScope::current(), nullptr);
}

TEST (ContentCancellation, ASetCancelCheckThrowsTheImportCancelledSentence)
{
    // An empty check counts as not cancelled, so callers can leave it out.
    EXPECT_NO_THROW (throwIfImportCancelled ({}));
    EXPECT_NO_THROW (throwIfImportCancelled ([] { return false; }));
    EXPECT_FALSE (cancelRequested ({}));
    try
    {
        throwIfImportCancelled ([] { return true; });
        FAIL() << "not cancelled";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_STREQ (e.what(), "Content import cancelled. Nothing was installed.");
    }
}
} // namespace tarvelo::state
