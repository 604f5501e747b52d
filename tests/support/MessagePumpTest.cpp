/*
 * Runs the pump against JUCE's real queue: a posted call stays pending until something pumps, a
 * delayed call arrives while the pump waits, and a condition that stays false ends the wait no
 * earlier than its timeout.
 */
#include "support/MessagePump.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

namespace tarvelo::test
{
TEST (MessagePump, RunsPostedMessagesAndDelayedCalls)
{
    bool posted = false;
    juce::MessageManager::callAsync ([&] { posted = true; });
    EXPECT_FALSE (posted);
    pumpPendingMessages();
    EXPECT_TRUE (posted);

    bool delayed = false;
    const auto start = juce::Time::getMillisecondCounterHiRes();
    juce::Timer::callAfterDelay (50, [&] { delayed = true; });
    EXPECT_TRUE (pumpMessagesUntil ([&] { return delayed; }, 5000));
    // Allows 5 ms of slack under the requested 50.
    EXPECT_GE (juce::Time::getMillisecondCounterHiRes() - start, 45.0) << "not before its delay";
}

TEST (MessagePump, ReturnsFalseAtItsTimeoutWhenTheConditionNeverHolds)
{
    const auto start = juce::Time::getMillisecondCounterHiRes();
    EXPECT_FALSE (pumpMessagesUntil ([] { return false; }, 100));
    EXPECT_GE (juce::Time::getMillisecondCounterHiRes() - start, 100.0);
}
} // namespace tarvelo::test
