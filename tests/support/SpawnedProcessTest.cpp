/*
 * Exercises process handling with real programs found on PATH, checking arguments, failed starts,
 * cleanup and death by signal. Tests that start a child run under a 30 second watchdog, longer
 * than the 20 second limit of a single wait, so an ordinary timeout is reported as a failed
 * expectation first.
 */
#include "support/ScopedWatchdog.h"
#include "support/SpawnedProcess.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <cerrno>
#include <filesystem>
#include <iterator>

namespace tarvelo::test
{
namespace
{
std::ptrdiff_t openDescriptorCount()
{
    // The listing includes the descriptor opened to read it, so only the difference between two
    // counts means anything.
    return std::distance (std::filesystem::directory_iterator ("/proc/self/fd"), std::filesystem::directory_iterator());
}
} // namespace

TEST (SpawnedProcess, PassesEveryArgumentAsGivenEmptyOnesToo)
{
    const ScopedWatchdog watchdog ("the child process", 30'000);
    // The word after the script becomes $0, so "$@" starts at "a". printf repeats its format per
    // argument, and the empty one shows as two adjacent bars.
    SpawnedProcess shell ({ "sh", "-c", "printf '%s|' \"$@\"", "sh", "a", "", "b c" });
    ASSERT_TRUE (shell.started());
    EXPECT_EQ (shell.readAllOutput (20'000), "a||b c|");
    EXPECT_EQ (shell.waitForExit (20'000), std::optional<juce::uint32> (0));
}

TEST (SpawnedProcess, AProgramThatCannotBeFoundDoesNotStart)
{
    SpawnedProcess missing ({ "/nonexistent/quorvane-tool" });
    EXPECT_FALSE (missing.started());
    EXPECT_FALSE (missing.isRunning());
    EXPECT_EQ (missing.waitForExit (0), std::nullopt);
    EXPECT_EQ (missing.readAllOutput (0), "");
}

TEST (SpawnedProcess, DestructionKillsAndReapsTheChildAndClosesThePipe)
{
    const ScopedWatchdog watchdog ("the child processes", 30'000);
    const auto descriptorsBefore = openDescriptorCount();
    pid_t sleeper = -1;
    {
        SpawnedProcess running ({ "sleep", "30" });
        ASSERT_TRUE (running.started());
        EXPECT_TRUE (running.isRunning());
        sleeper = running.processId();
    }
    // Cleared so that an earlier ESRCH cannot satisfy the check below. Signal 0 only tests for
    // existence, and a zombie would still be found.
    errno = 0;
    EXPECT_EQ (::kill (sleeper, 0), -1) << "neither running nor a zombie";
    EXPECT_EQ (errno, ESRCH);

    {
        SpawnedProcess ended ({ "true" });
        EXPECT_EQ (ended.waitForExit (20'000), std::optional<juce::uint32> (0));
    }
    EXPECT_EQ (openDescriptorCount(), descriptorsBefore);
}

TEST (SpawnedProcess, AKilledChildReadsAsEndedBySigkill)
{
    const ScopedWatchdog watchdog ("the child process", 30'000);
    SpawnedProcess running ({ "sleep", "30" });
    ASSERT_TRUE (running.started());
    EXPECT_EQ (running.waitForExit (0), std::nullopt);
    running.kill();
    EXPECT_FALSE (running.isRunning());
    // 128 + 9 = 137, answered from the status stored by kill().
    EXPECT_EQ (running.waitForExit (0), std::optional<juce::uint32> (128 + SIGKILL));
}
} // namespace tarvelo::test
