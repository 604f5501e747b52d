#pragma once

#include "support/SpawnedProcess.h"

#include <juce_core/juce_core.h>

#include <optional>

// Two-process tests: the test binary doubles as the other process. Started with
// "--quorvane-child-role <role> <mailbox folder> [arguments…]", main runs the registered role instead
// of the tests (spawned with posix_spawn, never a bare fork of the threaded binary). Parent and child
// talk through one-line messages, each a file in the mailbox folder.
namespace tarvelo::test
{
class Mailbox
{
public:
    explicit Mailbox (juce::File folderToUse) : folder (std::move (folderToUse)) {}

    // Writes the message whole (a temporary file renamed into place).
    void post (const juce::String& name, const juce::String& text = {}) const;

    // The message's text once it is there, polled every 5 ms; nullopt after timeoutMs.
    [[nodiscard]] std::optional<juce::String> waitFor (const juce::String& name, int timeoutMs) const;

    const juce::File folder;
};

// The body of a role; its result is the child's exit code.
using ChildRoleBody = int (*) (const juce::StringArray& arguments, const Mailbox& mailbox);

// Registers a role at static initialisation: `const ChildRole holdSomething { "holdSomething", body };`
struct ChildRole
{
    ChildRole (const char* name, ChildRoleBody body);
};

// One child run of this binary in a role, with its own mailbox; killed on destruction if still running.
class TestChildProcess
{
public:
    TestChildProcess (const juce::String& role, const juce::StringArray& arguments);
    ~TestChildProcess();
    TestChildProcess (const TestChildProcess&) = delete;
    TestChildProcess& operator= (const TestChildProcess&) = delete;

    [[nodiscard]] bool started() const noexcept { return process.started(); }
    [[nodiscard]] const Mailbox& mailbox() const noexcept { return box; }

    // As Mailbox::waitFor, but gives up at once when the child has ended without posting.
    [[nodiscard]] std::optional<juce::String> waitFor (const juce::String& name, int timeoutMs);

    // SIGKILL, then waits until the process is gone.
    void kill();

    // The exit code once the child ended within timeoutMs, else nullopt; 128 + N after signal N.
    [[nodiscard]] std::optional<juce::uint32> waitForExit (int timeoutMs);

    // All the child wrote to stdout and stderr, on every call; a child still running is killed first.
    [[nodiscard]] juce::String output();

private:
    Mailbox box;
    SpawnedProcess process;
};

// The common body of lock-holding roles: posts "entered" as "held" or "refused", then keeps the lock
// for holdMs, or until the parent posts "release" when holdMs is negative.
int reportAndHold (const Mailbox& mailbox, bool held, int holdMs);

// Called first by main: whether this run is a child's, then the role's exit code (2: unknown role).
bool asksForChildRole (int argc, char** argv);
int runChildRole (int argc, char** argv);
} // namespace tarvelo::test
