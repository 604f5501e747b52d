/*
 * Runs small commands through runCommand and checks the exit code and the combined output it hands
 * back. The cases cover a normal end, a chosen code, death by signal and a command that does not
 * exist.
 */
#include "support/ScopedWatchdog.h"
#include "support/ToolRun.h"

#include <gtest/gtest.h>

namespace tarvelo::test
{
TEST (ToolRun, ReadsHowTheToolEndedAndAllItWrote)
{
    const ScopedWatchdog watchdog ("the tools", 120'000);
    const struct
    {
        const char* name;
        juce::StringArray command;
        // SIGSEGV is 11, so the crash reads as 128 + 11 = 139. SIGKILL would read as 137, but
        // runCommand leaves its default of 255 in place for that value.
        juce::uint32 exitCode;
    } cases[] {
        { "a clean end", { "sh", "-c", "echo said on stdout; echo said on stderr >&2" }, 0 },
        { "exit 3", { "sh", "-c", "echo said on stdout; echo said on stderr >&2; exit 3" }, 3 },
        { "a crash", { "sh", "-c", "ulimit -c 0; echo said on stdout; echo said on stderr >&2; kill -SEGV $$" }, 139 },
        // Indistinguishable from the watchdog's own kill.
        { "SIGKILL", { "sh", "-c", "echo said on stdout; echo said on stderr >&2; kill -KILL $$" }, 255 },
    };
    for (const auto& c : cases)
    {
        const auto run = runCommand (c.command);
        EXPECT_EQ (run.exitCode, c.exitCode) << c.name << "\n" << run.output;
        EXPECT_TRUE (run.output.contains ("said on stdout\n")) << c.name << "\n" << run.output;
        EXPECT_TRUE (run.output.contains ("said on stderr\n")) << c.name << "\n" << run.output;
    }
}

TEST (ToolRun, AToolThatCannotBeFoundReadsAsNotRun)
{
    const ScopedWatchdog watchdog ("the tool", 60'000);
    // The timeout wrapper itself does start, so the result is its own code and message, not the
    // empty ToolRun with 255.
    const auto run = runCommand ({ "/nonexistent/quorvane-tool" });
    EXPECT_EQ (run.exitCode, 127u) << run.output; // timeout(1): the command was not found
    EXPECT_TRUE (run.output.contains ("/nonexistent/quorvane-tool")) << run.output;
}
} // namespace tarvelo::test
