/*
 * Checks NamedLock between two objects in one process, between processes, and at paths that cannot
 * serve as a lock file. A child process in the holdNamedLock role takes the lock and reports
 * through its mailbox, and the parent waits for that report before it tries the lock itself.
 * ScopedLockFile supplies a unique name and the matching path, which keeps the tests from
 * disturbing one another.
 */
#include "platform/NamedLock.h"

#include "support/ScopedLockFile.h"
#include "support/ScopedWatchdog.h"
#include "support/TestChildProcess.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

namespace tarvelo::platform
{
namespace
{
using test::ScopedLockFile;
using test::TestChildProcess;

// The child enters the named lock once and holds it for the given milliseconds (-1: until released).
const test::ChildRole holdNamedLock { "holdNamedLock", [] (const juce::StringArray& args, const test::Mailbox& mailbox) {
    NamedLock lock (args[0]);
    // enter (0) is evaluated before the hold begins, so the report tells whether the lock was got
    // at once. `lock` lives until reportAndHold returns.
    return test::reportAndHold (mailbox, lock.enter (0), args[1].getIntValue());
} };

// The flags of this process's descriptor of the file, -1 when it has none open.
int descriptorFlagsOf (const juce::File& file)
{
    // Entries of /proc/self/fd are links named by descriptor number, each pointing to what that
    // descriptor has open.
    for (const auto& entry : juce::File ("/proc/self/fd").findChildFiles (juce::File::findFiles, false))
        if (entry.getLinkedTarget() == file)
            return fcntl (entry.getFileName().getIntValue(), F_GETFD);
    return -1;
}
} // namespace

TEST (NamedLock, TwoOfOneNameInOneProcessExcludeEachOtherUntilTheFirstExits)
{
    const ScopedLockFile lockFile (test::uniqueLockName());
    NamedLock first (lockFile.name), second (lockFile.name);
    EXPECT_FALSE (lockFile.file().exists()); // construction touches no file

    ASSERT_TRUE (first.enter (0));
    EXPECT_FALSE (second.enter (0));
    // A wait that runs out must fail just as an attempt without a wait does.
    EXPECT_FALSE (second.enter (30));
    EXPECT_TRUE (first.isHeld());
    EXPECT_FALSE (second.isHeld());

    first.exit();
    EXPECT_TRUE (second.enter (0));
    // The exclusion works the other way round too, now that `second` holds the lock.
    EXPECT_FALSE (first.enter (0));
}

TEST (NamedLock, TheLockFileStaysAfterReleaseAndItsDescriptorIsCloseOnExecWhileHeld)
{
    const ScopedLockFile lockFile (test::uniqueLockName());
    NamedLock lock (lockFile.name);
    ASSERT_TRUE (lock.enter (0));
    EXPECT_EQ (lockFile.file().getParentDirectory(), juce::File ("/var/tmp"));
    const int flags = descriptorFlagsOf (lockFile.file());
    ASSERT_GE (flags, 0);
    // Without this flag a program started while the lock is held would inherit the descriptor.
    EXPECT_NE (flags & FD_CLOEXEC, 0);

    lock.exit();
    EXPECT_TRUE (lockFile.file().existsAsFile());
    // The file stays but no descriptor of it does: exit closes the descriptor without deleting the
    // file.
    EXPECT_EQ (descriptorFlagsOf (lockFile.file()), -1);
}

TEST (NamedLock, AFileThatCannotBeOpenedAsARegularLockFileGivesNotHeld)
{
    const ScopedLockFile target (test::uniqueLockName());
    // The target is an ordinary file, so a refusal of the link is due to the link and not to what
    // it points to.
    ASSERT_TRUE (target.file().replaceWithText ("x"));

    const ScopedLockFile folder (test::uniqueLockName()), link (test::uniqueLockName());
    ASSERT_TRUE (folder.file().createDirectory());
    ASSERT_TRUE (target.file().createSymbolicLink (link.file(), false));

    // The last three are a name with a slash, an empty name and the parent folder.
    for (const auto& name : { folder.name, link.name, "sub/" + target.name, juce::String(), juce::String ("..") })
    {
        NamedLock lock (name);
        EXPECT_FALSE (lock.enter (0)) << name;
        EXPECT_FALSE (lock.isHeld()) << name;
    }
    EXPECT_TRUE (folder.file().isDirectory());
}

TEST (NamedLock, AWaitOfOneSecondGetsTheLockAnotherProcessReleasesAfter200Ms)
{
    const ScopedLockFile lockFile (test::uniqueLockName());
    TestChildProcess other ("holdNamedLock", { lockFile.name, "200" });
    ASSERT_TRUE (other.started());
    // Wait until the child holds the lock, or the parent could take it first and the 200 ms would
    // measure nothing. The long limit allows for a slow process start.
    ASSERT_EQ (other.waitFor ("entered", 30000).value_or ("none"), "held") << other.output();

    NamedLock lock (lockFile.name);
    EXPECT_TRUE (lock.enter (1000));
    EXPECT_EQ (other.waitForExit (30000), std::optional<juce::uint32> (0));
}

TEST (NamedLock, AHolderKilledWithSigkillFreesTheLock)
{
    const ScopedLockFile lockFile (test::uniqueLockName());
    TestChildProcess other ("holdNamedLock", { lockFile.name, "-1" });
    ASSERT_EQ (other.waitFor ("entered", 30000).value_or ("none"), "held") << other.output();

    NamedLock lock (lockFile.name);
    // Proves that the child really holds the lock, so the success after the kill means something.
    EXPECT_FALSE (lock.enter (0));
    other.kill();
    // SIGKILL lets no code of the child run, so the system has to free the lock. The wait covers
    // the time it takes to end the process.
    EXPECT_TRUE (lock.enter (1000));
}
} // namespace tarvelo::platform

namespace tarvelo::platform
{
// Anyone may plant a FIFO at the predictable name in the shared folder: the lock is refused at
// once, with or without a wait, and never blocks in open.
TEST (NamedLock, AFifoAtTheLockFilePathIsRefusedAtOnce)
{
    const ScopedLockFile lockFile (test::uniqueLockName());
    ASSERT_EQ (::mkfifo (lockFile.file().getFullPathName().toRawUTF8(), 0600), 0);
    for (const int waitMs : { 0, 5000 })
    {
        // The limit of 1000 ms is below the wait of 5000 ms, so a lock that waited out its time at
        // the FIFO would trip it. Each round gets its own watchdog.
        const test::ScopedWatchdog watchdog ("entering a lock at a FIFO", 1000);
        NamedLock lock (lockFile.name);
        EXPECT_FALSE (lock.enter (waitMs)) << waitMs;
        EXPECT_FALSE (lock.isHeld());
    }
}
} // namespace tarvelo::platform
