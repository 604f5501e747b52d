#pragma once

#include "content/integrity/ContentCancellation.h"
#include "skin/package/Package.h"
#include "support/TestChildProcess.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>

// Exit-order tests: a child holds a pool job inside Package::load through the load hook, which
// posts "holding" into the child's mailbox and polls only the job's own cancel check, then exits;
// the parent expects a clean end within two seconds.
namespace tarvelo::test
{
inline const Mailbox*& holdingMailbox()
{
    static const Mailbox* mailbox = nullptr;
    return mailbox;
}

inline void holdTheLoad (skin::native::Package::HookEvent event, std::thread::id)
{
    if (event != skin::native::Package::HookEvent::load)
        return;
    holdingMailbox()->post ("holding");
    while (! state::cancelRequested ({}))
        std::this_thread::sleep_for (std::chrono::milliseconds (1));
}

// Installs holdTheLoad, posting into a copy of the child's mailbox that lives until exit.
inline const Mailbox& holdLoadsPostingTo (const Mailbox& mailbox)
{
    static const Mailbox box (mailbox.folder);
    holdingMailbox() = &box;
    skin::native::Package::hook.store (&holdTheLoad);
    return box;
}

inline bool reportsASanitizerFault (const juce::String& output)
{
    return output.contains ("Sanitizer") || output.contains ("runtime error");
}

// Waits for the child to hold its load, then for it to end with status 0 within two seconds.
inline void expectCleanExitWithinTwoSeconds (TestChildProcess& child, const std::string& label = {})
{
    ASSERT_TRUE (child.mailbox().waitFor ("holding", 30'000).has_value()) << label << child.output();
    const auto start = juce::Time::getMillisecondCounterHiRes();
    EXPECT_EQ (child.waitForExit (30'000), std::optional<juce::uint32> (0)) << label << child.output();
    EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - start, 2000.0) << label;
    EXPECT_FALSE (reportsASanitizerFault (child.output())) << label;
}
} // namespace tarvelo::test
