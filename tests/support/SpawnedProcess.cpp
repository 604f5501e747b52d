/*
 * Starts a child with its output on a pipe and follows it by polling, without a thread or signal
 * handler. Every wait for the child goes through reap(), which keeps the first result, so later
 * questions are answered from the stored status and a reaped pid is not used again. Waiting for
 * the exit alternates with draining the pipe, and the collected text stays available to later
 * reads. Nothing here locks, so one object belongs to one thread at a time.
 */
#include "support/SpawnedProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <vector>

extern char** environ;

namespace tarvelo::test
{
namespace
{
constexpr int kPollIntervalMs = 5;
constexpr juce::uint32 kSignalStatusBase = 128;
constexpr juce::uint32 kStatusLost = 255; // waitpid failed: someone else reaped the child

using Clock = std::chrono::steady_clock;

int msUntil (Clock::time_point deadline)
{
    // The cast drops fractions, so 0.6 ms left reads as 0 and counts as expired. The clamp matters
    // because poll() takes a negative timeout as no limit.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds> (deadline - Clock::now()).count();
    return int (std::max<decltype (left)> (left, 0));
}

juce::uint32 statusOf (int waitStatus)
{
    // Signal 9 reads as 137, which a plain exit with 137 would also give.
    if (WIFSIGNALED (waitStatus))
        return kSignalStatusBase + juce::uint32 (WTERMSIG (waitStatus));
    return juce::uint32 (WEXITSTATUS (waitStatus));
}

// Writes both streams to writeFd; the pipe's own descriptors are close-on-exec.
pid_t spawn (const juce::StringArray& command, int writeFd)
{
    std::vector<std::string> texts;
    for (const auto& argument : command)
        texts.push_back (argument.toStdString());
    // Pointers are taken only once texts is complete: growing the vector can move the strings, and
    // short ones hold their characters inside themselves.
    std::vector<char*> argv;
    for (auto& text : texts)
        argv.push_back (text.data());
    argv.push_back (nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init (&actions);
    // The duplicates do not inherit close-on-exec, so they survive the exec while the original
    // pipe ends close.
    posix_spawn_file_actions_adddup2 (&actions, writeFd, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2 (&actions, writeFd, STDERR_FILENO);

    posix_spawnattr_t attributes;
    posix_spawnattr_init (&attributes);
    sigset_t none, all;
    // A blocked mask and ignored signals would otherwise pass from the parent to the child through
    // exec.
    sigemptyset (&none);
    sigfillset (&all);
    posix_spawnattr_setsigmask (&attributes, &none);
    posix_spawnattr_setsigdefault (&attributes, &all);
    // Without these flags the two signal sets above have no effect.
    posix_spawnattr_setflags (&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    pid_t child = -1;
    // Failure comes back as the return value, and child is then unspecified, so it is set to -1
    // again for started().
    if (posix_spawnp (&child, argv[0], &actions, &attributes, argv.data(), environ) != 0)
        child = -1;
    posix_spawnattr_destroy (&attributes);
    posix_spawn_file_actions_destroy (&actions);
    return child;
}
} // namespace

SpawnedProcess::SpawnedProcess (const juce::StringArray& command)
{
    int ends[2];
    // An empty command stops before a pipe is made; pid and outputFd then keep their -1.
    if (command.isEmpty() || pipe2 (ends, O_CLOEXEC) != 0)
        return;
    pid = spawn (command, ends[1]);
    // The parent must drop its write end, or the read end would not reach end of file after the
    // child exits.
    close (ends[1]);
    if (started())
        outputFd = ends[0];
    else
        close (ends[0]);
}

SpawnedProcess::~SpawnedProcess()
{
    kill();
    if (outputFd >= 0)
        close (outputFd);
}

bool SpawnedProcess::isRunning()
{
    return started() && ! reap (WNOHANG);
}

std::optional<juce::uint32> SpawnedProcess::waitForExit (int timeoutMs)
{
    if (! started())
        return std::nullopt;
    const auto deadline = Clock::now() + std::chrono::milliseconds (timeoutMs);
    // Reaping comes before the deadline check, so a timeout of 0 still looks once.
    while (! reap (WNOHANG))
    {
        const auto left = msUntil (deadline);
        if (left == 0)
            return std::nullopt;
        // Capped at 5 ms because the exit itself may not wake poll(), for instance when a
        // grandchild still holds the pipe.
        readAvailable (std::min (left, kPollIntervalMs));
    }
    return status;
}

juce::String SpawnedProcess::readAllOutput (int timeoutMs)
{
    const auto deadline = Clock::now() + std::chrono::milliseconds (timeoutMs);
    // The limit covers the whole loop, not each read; a timeout of 0 returns just what was
    // collected before.
    for (int left = timeoutMs; outputFd >= 0 && left > 0; left = msUntil (deadline))
        readAvailable (left);
    return juce::String::fromUTF8 (output.data(), int (output.size()));
}

void SpawnedProcess::kill()
{
    // Once reaped, the pid may belong to another process, so it must not be signalled.
    if (! started() || status.has_value())
        return;
    ::kill (pid, SIGKILL);
    reap (0);
}

// Whether the child has ended, its status kept from the one waitpid that reaped it.
bool SpawnedProcess::reap (int waitOptions)
{
    if (status.has_value())
        return true;
    int waitStatus = 0;
    pid_t reaped = -1;
    do
        reaped = waitpid (pid, &waitStatus, waitOptions);
    while (reaped < 0 && errno == EINTR);
    if (reaped == 0)
        return false;
    // After a failed waitpid the child counts as ended, which keeps waiting loops from spinning on
    // a status that will not come.
    status = reaped == pid ? statusOf (waitStatus) : kStatusLost;
    return true;
}

// Waits up to timeoutMs for output and appends one chunk of it; closes the pipe at its end. With
// the pipe closed this only sleeps.
void SpawnedProcess::readAvailable (int timeoutMs)
{
    // With a count of 0 poll() ignores the entry and merely sleeps.
    pollfd readable { outputFd, POLLIN, 0 };
    if (poll (&readable, outputFd >= 0 ? 1 : 0, timeoutMs) <= 0)
        return;
    char chunk[4096];
    const auto count = read (outputFd, chunk, sizeof (chunk));
    if (count > 0)
        output.append (chunk, size_t (count));
    else if (count == 0 || errno != EINTR)
    {
        // End of file and read errors both end the output; an interrupted read leaves the pipe
        // open for the next call.
        close (outputFd);
        outputFd = -1;
    }
}
} // namespace tarvelo::test
