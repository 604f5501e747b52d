#pragma once

#include <juce_core/juce_core.h>

// Runs a command-line tool to its end, its standard output and error read together, under a
// watchdog: a tool that blocks (on a FIFO, a device) is killed after a minute.
namespace tarvelo::test
{
inline constexpr juce::uint32 kWatchdogKilled = 137; // timeout(1) after SIGKILL

struct ToolRun
{
    juce::String output;
    juce::uint32 exitCode = 255; // 255 when it could not start or did not finish in a minute
};

inline ToolRun runCommand (const juce::StringArray& command)
{
    juce::StringArray watched { "timeout", "--signal=KILL", "60" };
    watched.addArray (command);
    juce::ChildProcess process;
    if (! process.start (watched))
        return {};
    ToolRun run { process.readAllProcessOutput() };
    if (process.waitForProcessToFinish (60000) && process.getExitCode() != kWatchdogKilled)
        run.exitCode = process.getExitCode();
    return run;
}
} // namespace tarvelo::test
