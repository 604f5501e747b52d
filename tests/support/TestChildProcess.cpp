/*
 * Runs one test across two processes, with code for both ends. The parent end creates a mailbox
 * folder, starts this same executable with the role switch and the folder on its command line, and
 * then polls for message files while it drains the child's output. The child end recognises the
 * switch, finds the role's body by name and calls it with the remaining arguments and the same
 * folder. The table of roles is filled by static objects, so it has to work before main begins.
 */
#include "support/TestChildProcess.h"

#include <map>
#include <string>

namespace tarvelo::test
{
namespace
{
constexpr const char* kRoleSwitch = "--quorvane-child-role";
constexpr int kPollIntervalMs = 5;
constexpr int kOutputEndMs = 10000; // the pipe ends with the killed child unless it left heirs

// Built on first use, so a ChildRole in another translation unit can register whatever the order
// of static initialisation.
std::map<std::string, ChildRoleBody>& roles()
{
    static std::map<std::string, ChildRoleBody> registered;
    return registered;
}

juce::File makeMailboxFolder()
{
    auto folder = juce::File::createTempFile ("quorvane-child");
    folder.createDirectory();
    return folder;
}

// Puts the role in argv[2], the folder in argv[3] and the role's own arguments from argv[4] on,
// where runChildRole reads them.
juce::StringArray roleCommand (const juce::String& role, const juce::File& mailboxFolder, const juce::StringArray& arguments)
{
    juce::StringArray command { juce::File::getSpecialLocation (juce::File::currentExecutableFile).getFullPathName(),
                                kRoleSwitch, role, mailboxFolder.getFullPathName() };
    command.addArray (arguments);
    return command;
}
} // namespace

void Mailbox::post (const juce::String& name, const juce::String& text) const
{
    const auto temporary = folder.getChildFile (name + ".partial");
    temporary.replaceWithText (text);
    temporary.moveFileTo (folder.getChildFile (name));
}

std::optional<juce::String> Mailbox::waitFor (const juce::String& name, int timeoutMs) const
{
    const auto file = folder.getChildFile (name);
    const auto deadline = juce::Time::getMillisecondCounterHiRes() + timeoutMs;
    for (;;)
    {
        // Looked at before the deadline, so a timeout of 0 still makes one check;
        // TestChildProcess::waitFor builds on that.
        if (file.existsAsFile())
            return file.loadFileAsString();
        if (juce::Time::getMillisecondCounterHiRes() >= deadline)
            return std::nullopt;
        juce::Thread::sleep (kPollIntervalMs);
    }
}

ChildRole::ChildRole (const char* name, ChildRoleBody body)
{
    roles()[name] = body;
}

// The command needs the folder's path, so box must be declared before process in the class.
TestChildProcess::TestChildProcess (const juce::String& role, const juce::StringArray& arguments)
    : box (makeMailboxFolder()), process (roleCommand (role, box.folder, arguments))
{
}

TestChildProcess::~TestChildProcess()
{
    // The child goes first, or it could still post into the folder while it is being deleted.
    process.kill();
    box.folder.deleteRecursively();
}

std::optional<juce::String> TestChildProcess::waitFor (const juce::String& name, int timeoutMs)
{
    const auto deadline = juce::Time::getMillisecondCounterHiRes() + timeoutMs;
    for (;;)
    {
        // Sampled before the mailbox: a child that posts and exits in between is still heard by
        // the check that follows. In the other order its last message could be lost.
        const bool running = process.isRunning();
        if (auto text = box.waitFor (name, 0))
            return text;
        if (! running || juce::Time::getMillisecondCounterHiRes() >= deadline)
            return std::nullopt;
        (void) process.waitForExit (kPollIntervalMs); // a pause that drains the child's output
    }
}

void TestChildProcess::kill()
{
    process.kill();
}

std::optional<juce::uint32> TestChildProcess::waitForExit (int timeoutMs)
{
    return process.waitForExit (timeoutMs);
}

juce::String TestChildProcess::output()
{
    process.kill();
    return process.readAllOutput (kOutputEndMs);
}

int reportAndHold (const Mailbox& mailbox, bool held, int holdMs)
{
    mailbox.post ("entered", held ? "held" : "refused");
    if (holdMs >= 0)
        juce::Thread::sleep (holdMs);
    else if (! mailbox.waitFor ("release", 60000))
        return 1;
    return 0;
}

bool asksForChildRole (int argc, char** argv)
{
    // Four are the program, switch, role and folder, so runChildRole can index up to argv[3].
    return argc >= 4 && juce::String (argv[1]) == kRoleSwitch;
}

int runChildRole (int argc, char** argv)
{
    const auto role = roles().find (argv[2]);
    if (role == roles().end())
        return 2;
    juce::StringArray arguments;
    for (int i = 4; i < argc; ++i)
        arguments.add (juce::String::fromUTF8 (argv[i]));
    return role->second (arguments, Mailbox (juce::File (juce::String::fromUTF8 (argv[3]))));
}
} // namespace tarvelo::test
