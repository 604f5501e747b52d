#include "support/MessagePump.h"

#include <juce_events/juce_events.h>

#include <thread>

namespace juce
{
// JUCE's Linux message loop step, defined in juce_events but declared in no public header.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace tarvelo::test
{
void pumpPendingMessages()
{
    for (int i = 0; i < 100000 && juce::dispatchNextMessageOnSystemQueue (true); ++i)
    {
    }
}

bool pumpMessagesUntil (const std::function<bool()>& condition, int timeoutMs)
{
    const auto end = juce::Time::getMillisecondCounterHiRes() + timeoutMs;
    for (;;)
    {
        pumpPendingMessages();
        if (condition())
            return true;
        if (juce::Time::getMillisecondCounterHiRes() >= end)
            return false;
        std::this_thread::sleep_for (std::chrono::milliseconds (1));
    }
}
} // namespace tarvelo::test
