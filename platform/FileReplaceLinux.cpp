/*
 * Renames a finished file over another with retries, through a table of calls that can be swapped.
 * A failed rename is retried whatever its errno, and the folder is synced only after a success.
 */
#include "platform/FileReplace.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace tarvelo::platform
{
namespace
{
int renameSystem (const std::string& source, const std::string& destination)
{
    return ::rename (source.c_str(), destination.c_str()) == 0 ? 0 : errno;
}

void pauseSystem (int milliseconds) { juce::Thread::sleep (milliseconds); }

void syncFolder (const juce::File& folder)
{
    const int fd = ::open (folder.getFullPathName().toRawUTF8(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync (fd);
    ::close (fd);
}
} // namespace

FileReplaceCalls systemFileReplaceCalls() { return { renameSystem, pauseSystem }; }

FileReplaceCalls& fileReplaceCalls()
{
    // One table serves the whole process; returning a reference lets a swapped call stay in effect
    // for later replacements.
    static FileReplaceCalls calls = systemFileReplaceCalls();
    return calls;
}

int replaceFileByRename (const juce::File& source, const juce::File& destination)
{
    const auto from = source.getFullPathName().toStdString(), to = destination.getFullPathName().toStdString();
    int error = 0;
    for (int attempt = 0; attempt < kReplaceAttempts; ++attempt)
    {
        // Pauses come only between attempts: 5 attempts with 100 ms pauses wait 4 times, about 400
        // ms, before the failure is returned.
        if (attempt > 0)
            fileReplaceCalls().pause (kReplacePauseMs);
        error = fileReplaceCalls().rename (from, to);
        if (error == 0)
        {
            syncFolder (destination.getParentDirectory());
            return 0;
        }
    }
    return error;
}
} // namespace tarvelo::platform
