#include "content/LibraryLock.h"

#include "content/InterruptedRewrites.h"
#include "content/integrity/Sha256Digests.h"

namespace tarvelo::state
{
namespace
{
// Non-recursive and only ever tried, so a second change in this process is refused at once.
std::mutex& processWideLibraryMutex()
{
    static std::mutex mutex;
    return mutex;
}
} // namespace

LibraryLock::LibraryLock (const juce::String& libraryFolderPath)
    : processLock (processWideLibraryMutex(), std::try_to_lock),
      systemLock (lockNameFor (libraryFolderPath)),
      isHeld (processLock.owns_lock() && systemLock.enter (0))
{
    if (isHeld && juce::File::isAbsolutePath (libraryFolderPath))
        recoverInterruptedRewrites (juce::File (libraryFolderPath));
}

// Leaves the system-wide lock, destroys it, then unlocks the mutex (the members' reverse order).
LibraryLock::~LibraryLock()
{
    systemLock.exit();
}

juce::String LibraryLock::lockNameFor (const juce::String& libraryFolderPath)
{
    return "QUORVANE-bank-" + sha256HexOfText (libraryFolderPath);
}
} // namespace tarvelo::state
