#pragma once

#include <functional>

// Runs the message thread's queue from a test on the message thread: posted messages, timers,
// change broadcasts, asynchronous menus and dialog deletion. The build has no modal loops, so the
// pump dispatches the system queue one message at a time.
namespace tarvelo::test
{
// Dispatches every message already pending, then returns.
void pumpPendingMessages();

// Dispatches messages until the condition holds or the timeout passes; whether it held.
bool pumpMessagesUntil (const std::function<bool()>& condition, int timeoutMs);
} // namespace tarvelo::test
