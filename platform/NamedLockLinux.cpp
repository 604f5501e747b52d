#include "platform/NamedLock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarvelo::platform
{
namespace
{
juce::File lockFolder()
{
    const juce::File varTmp ("/var/tmp");
    return varTmp.isDirectory() ? varTmp : juce::File ("/tmp");
}

// A name is one file name inside the lock folder.
bool isSingleFileName (const juce::String& name)
{
    return name.isNotEmpty() && name != "." && name != ".." && ! name.containsChar ('/');
}

// The lock folder is world-writable: whatever another user planted at the name is opened without
// blocking (a FIFO would wait for a writer) and without following a link, then judged by fstat.
constexpr int kLockOpenFlags = O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY;

int openExisting (const char* path)
{
    return ::open (path, kLockOpenFlags);
}

// flock needs no write access; opening before creating keeps another user's file in a sticky folder
// usable, where O_CREAT on it is refused.
int openOrCreate (const char* path)
{
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        const int fd = openExisting (path);
        if (fd >= 0 || errno != ENOENT)
            return fd;
        const int created = ::open (path, kLockOpenFlags | O_CREAT | O_EXCL, 0666);
        if (created >= 0 || errno != EEXIST)
            return created;
    }
    return -1;
}

bool isRegularFile (int fd)
{
    struct stat info {};
    return ::fstat (fd, &info) == 0 && S_ISREG (info.st_mode);
}

enum class Attempt
{
    locked,
    contended,
    failed
};

Attempt tryLock (int fd)
{
    for (;;)
    {
        if (::flock (fd, LOCK_EX | LOCK_NB) == 0)
            return Attempt::locked;
        if (errno == EINTR)
            continue;
        return errno == EWOULDBLOCK ? Attempt::contended : Attempt::failed;
    }
}
} // namespace

NamedLock::NamedLock (const juce::String& name)
    : file (lockFileFor (name)), validName (isSingleFileName (name))
{
}

NamedLock::~NamedLock()
{
    exit();
}

juce::File NamedLock::lockFileFor (const juce::String& name)
{
    return lockFolder().getChildFile (name);
}

int NamedLock::openLockFile() const
{
    if (! validName)
        return -1;
    const int fd = openOrCreate (file.getFullPathName().toRawUTF8());
    if (fd >= 0 && ! isRegularFile (fd))
    {
        ::close (fd);
        return -1;
    }
    return fd;
}

bool NamedLock::enter (int timeoutMs)
{
    if (isHeld())
        return true;

    const int fd = openLockFile();
    if (fd < 0)
        return false;

    const auto deadline = juce::Time::getMillisecondCounterHiRes() + juce::jmax (0, timeoutMs);
    for (;;)
    {
        const auto attempt = tryLock (fd);
        if (attempt == Attempt::locked)
        {
            descriptor = fd;
            return true;
        }
        if (attempt == Attempt::failed || juce::Time::getMillisecondCounterHiRes() >= deadline)
            break;
        juce::Thread::sleep (kRetryIntervalMs);
    }
    ::close (fd);
    return false;
}

void NamedLock::exit()
{
    if (! isHeld())
        return;
    ::flock (descriptor, LOCK_UN);
    ::close (descriptor);
    descriptor = -1;
}
} // namespace tarvelo::platform
