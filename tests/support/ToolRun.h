#pragma once

#include "support/SpawnedProcess.h"

#include <juce_core/juce_core.h>

// Runs a command-line tool to its end, its standard output and error read together, under a
// watchdog: a tool that blocks (on a FIFO, a device) is killed after a minute. A tool that dies by
// a signal reads as 128 + N (timeout(1) raises the tool's signal on itself).
namespace tarvelo::test
{
inline constexpr juce::uint32 kWatchdogKilled = 137; // timeout(1) after SIGKILL

struct ToolRun
{
    juce::String output;
    juce::uint32 exitCode = 255; // 255 when it could not start, did not finish in a minute or was killed
};

inline ToolRun runCommand (const juce::StringArray& command)
{
    constexpr int kLimitSeconds = 60, kGraceMs = 10'000;
    juce::StringArray watched { "timeout", "--signal=KILL", juce::String (kLimitSeconds) };
    watched.addArray (command);
    SpawnedProcess process (watched);
    if (! process.started())
        return {};
    ToolRun run { process.readAllOutput (kLimitSeconds * 1000 + kGraceMs) };
    const auto status = process.waitForExit (kGraceMs);
    if (status.has_value() && *status != kWatchdogKilled)
        run.exitCode = *status;
    return run;
}
} // namespace tarvelo::test
