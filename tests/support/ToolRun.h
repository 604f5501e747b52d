#pragma once

#include <juce_core/juce_core.h>

// Runs a command-line tool to its end, its standard output and error read together.
namespace tarvelo::test
{
struct ToolRun
{
    juce::String output;
    juce::uint32 exitCode = 255; // 255 when it could not start or did not finish in a minute
};

inline ToolRun runCommand (const juce::StringArray& command)
{
    juce::ChildProcess process;
    if (! process.start (command))
        return {};
    ToolRun run { process.readAllProcessOutput() };
    if (process.waitForProcessToFinish (60000))
        run.exitCode = process.getExitCode();
    return run;
}
} // namespace tarvelo::test
