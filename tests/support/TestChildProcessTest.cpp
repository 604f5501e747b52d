/*
 * Tries the child-process harness on real children, started from this binary in the three roles
 * registered here. One role ends in a chosen way, one waits for a message and one floods its
 * output. The tests then compare the status and the output that the parent sees with what the role
 * did. Each test holds a watchdog for its whole scope.
 */
#include "support/ScopedWatchdog.h"
#include "support/TestChildProcess.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace tarvelo::test
{
namespace
{
constexpr int kChatterBytes = 1 << 20; // well past a pipe's 64 KiB

// Writes a line to each stream, then ends as told: "exit" N, "abort" or "signal" N, the signal at
// its default action and without a core file.
const ChildRole endAs { "endAs", [] (const juce::StringArray& arguments, const Mailbox&) {
    std::fputs ("said on stdout\n", stdout);
    // Output to a pipe is buffered, and neither abort nor a fatal signal flushes it, so without
    // this the line would be lost. The stderr stream is unbuffered and needs no flush.
    std::fflush (stdout);
    std::fputs ("said on stderr\n", stderr);
    const auto number = arguments[1].getIntValue();
    if (arguments[0] == "exit")
        return number;
    const rlimit noCoreFile { 0, 0 };
    setrlimit (RLIMIT_CORE, &noCoreFile);
    if (arguments[0] == "abort")
    {
        std::signal (SIGABRT, SIG_DFL);
        std::abort();
    }
    // For SIGKILL this call fails and changes nothing, since its action is fixed; raise still ends
    // the process.
    std::signal (number, SIG_DFL);
    std::raise (number);
    return 1;
} };

const ChildRole holdUntilReleased { "holdUntilReleased", [] (const juce::StringArray&, const Mailbox& mailbox) {
    mailbox.post ("holding");
    return mailbox.waitFor ("release", 60'000).has_value() ? 0 : 1;
} };

const ChildRole chatter { "chatter", [] (const juce::StringArray&, const Mailbox&) {
    const std::string line (1023, 'x');
    // A pass counts 1023 characters and the newline, so 1024 passes make exactly 1 << 20 bytes,
    // the length the parent expects.
    for (int written = 0; written < kChatterBytes; written += int (line.size()) + 1)
        std::printf ("%s\n", line.c_str());
    return 0;
} };

struct EndCase
{
    const char* name;
    juce::StringArray arguments;
    // On Linux SIGABRT is 6, giving 134, and SIGKILL is 9, giving 137.
    juce::uint32 status;
};
} // namespace

TEST (TestChildProcess, ReportsHowTheChildEndedAfterItWasSeenToEnd)
{
    const ScopedWatchdog watchdog ("the child processes", 120'000);
    const EndCase cases[] {
        { "exit 0", { "exit", "0" }, 0 },
        { "exit 3", { "exit", "3" }, 3 },
        { "abort", { "abort", "0" }, 128 + SIGABRT },
        { "SIGSEGV", { "signal", juce::String (SIGSEGV) }, 128 + SIGSEGV },
        { "SIGKILL", { "signal", juce::String (SIGKILL) }, 128 + SIGKILL },
    };
    for (const auto& c : cases)
    {
        TestChildProcess child ("endAs", c.arguments);
        ASSERT_TRUE (child.started()) << c.name;
        // Gives up once the child has gone, as a test waiting on a message from a crashed child does.
        EXPECT_FALSE (child.waitFor ("never posted", 30'000).has_value()) << c.name;
        // No time is allowed, because the wait above should already have seen the child end.
        EXPECT_EQ (child.waitForExit (0), std::optional<juce::uint32> (c.status)) << c.name << "\n" << child.output();
        // The system hands out a child's status only once, so the second answer must come from a
        // remembered value.
        EXPECT_EQ (child.waitForExit (0), std::optional<juce::uint32> (c.status)) << c.name << ", asked again";
        EXPECT_TRUE (child.output().contains ("said on stdout\n")) << c.name << "\n" << child.output();
        EXPECT_TRUE (child.output().contains ("said on stderr\n")) << c.name << "\n" << child.output();
    }
}

TEST (TestChildProcess, AKilledChildReadsAsEndedBySigkill)
{
    const ScopedWatchdog watchdog ("the child process", 60'000);
    TestChildProcess child ("holdUntilReleased", {});
    ASSERT_TRUE (child.waitFor ("holding", 30'000).has_value()) << child.output();
    // Nobody has posted "release", so the child is still waiting and has no status yet.
    EXPECT_EQ (child.waitForExit (0), std::nullopt);
    child.kill();
    EXPECT_EQ (child.waitForExit (0), std::optional<juce::uint32> (128 + SIGKILL));
}

TEST (TestChildProcess, AChildWritingMoreThanThePipeHoldsEndsWhileItsParentWaits)
{
    const ScopedWatchdog watchdog ("the child process", 60'000);
    TestChildProcess child ("chatter", {});
    // Waits before any output is read: if the wait did not drain the pipe, the child would block
    // on a full one and never reach its exit.
    EXPECT_EQ (child.waitForExit (30'000), std::optional<juce::uint32> (0));
    EXPECT_EQ (child.output().length(), kChatterBytes);
}
} // namespace tarvelo::test
