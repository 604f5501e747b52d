/*
 * Checks that a cancel check captured inside a thread pool job still reports that job's exit
 * request when other threads ask it, and that outside a job it simply passes on the check it was
 * given. The test thread and the job hand over through atomics: the job answers once before the
 * exit request, then keeps asking until the answer turns.
 */
#include "content/integrity/ContentCancellation.h"

#include <juce_core/juce_core.h>

#include "support/ScopedWatchdog.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

namespace tarvelo::test
{
namespace
{
// The captured check, built inside a pool job and asked from std::async threads before and after
// the pool asks its jobs to exit.
class CapturingJob final : public juce::ThreadPoolJob
{
public:
    CapturingJob() : juce::ThreadPoolJob ("capturing") {}

    // Each answer starts at the value its expectation rejects, so a job that never stored one
    // fails the test.
    std::atomic<bool> askedBefore { false }, answeredBefore { true }, answeredAfter { false };

    JobStatus runJob() override
    {
        const auto check = state::capturedCancelCheck ({});
        answeredBefore.store (std::async (std::launch::async, check).get());
        askedBefore.store (true);
        // Bounded, so a check that never turns true ends the job instead of hanging it; the sleeps
        // alone add up to 20 s.
        for (int i = 0; i < 20'000 && ! answeredAfter.load(); ++i)
        {
            answeredAfter.store (std::async (std::launch::async, check).get());
            std::this_thread::sleep_for (std::chrono::milliseconds (1));
        }
        return jobHasFinished;
    }
};

TEST (CapturedCancelCheck, AnswersStopOnOtherThreadsOnceThePoolAsksItsJobToExit)
{
    const ScopedWatchdog watchdog ("the captured check", 60'000);
    juce::ThreadPool pool (1);
    CapturingJob job;
    pool.addJob (&job, false);
    // Waiting here makes sure the first answer was taken before the exit request.
    while (! job.askedBefore.load())
        std::this_thread::sleep_for (std::chrono::milliseconds (1));
    EXPECT_FALSE (job.answeredBefore.load());
    EXPECT_TRUE (pool.removeAllJobs (true, 30'000));
    EXPECT_TRUE (job.answeredAfter.load());
}

TEST (CapturedCancelCheck, OffAPoolJobItIsTheGivenCheck)
{
    // With no check given and no job around, the result is an empty function.
    EXPECT_FALSE (state::capturedCancelCheck ({}));
    bool cancelled = false;
    const auto check = state::capturedCancelCheck ([&cancelled] { return cancelled; });
    EXPECT_FALSE (check());
    cancelled = true;
    EXPECT_TRUE (check());
}

} // namespace
} // namespace tarvelo::test
