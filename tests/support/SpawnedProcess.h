#pragma once

#include <juce_core/juce_core.h>

#include <sys/types.h>

#include <optional>
#include <string>

// One child process started with posix_spawnp, its standard output and error on one pipe. Unlike
// juce::ChildProcess it keeps the status it reaps, and a death by signal N reads as 128 + N, as a
// shell reports it, never as 0. Output is drained while waiting, so a chatty child never stalls on
// a full pipe. Killed and reaped on destruction.
namespace tarvelo::test
{
class SpawnedProcess
{
public:
    // command[0] is looked up on PATH; every argument is passed as given, empty ones too. The child
    // starts with no blocked signals and every signal at its default action.
    explicit SpawnedProcess (const juce::StringArray& command);
    ~SpawnedProcess();
    SpawnedProcess (const SpawnedProcess&) = delete;
    SpawnedProcess& operator= (const SpawnedProcess&) = delete;

    [[nodiscard]] bool started() const noexcept { return pid > 0; }
    [[nodiscard]] pid_t processId() const noexcept { return pid; }

    [[nodiscard]] bool isRunning();

    // The exit status once the child ended within timeoutMs (0: look once), else nullopt; the same
    // status on every later call. nullopt when it never started.
    [[nodiscard]] std::optional<juce::uint32> waitForExit (int timeoutMs);

    // Everything the child wrote, read until the pipe's end or for at most timeoutMs.
    [[nodiscard]] juce::String readAllOutput (int timeoutMs);

    // SIGKILL, then reaps it; its status reads 137.
    void kill();

private:
    bool reap (int waitOptions);
    void readAvailable (int timeoutMs);

    pid_t pid = -1;
    int outputFd = -1;
    std::optional<juce::uint32> status;
    std::string output;
};
} // namespace tarvelo::test
