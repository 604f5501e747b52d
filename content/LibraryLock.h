#pragma once

#include "platform/NamedLock.h"

#include <juce_core/juce_core.h>

#include <mutex>

// The guard of one change to a user library (an install, a skin removal, a preset save, edit or
// delete, a bank import or deletion). It never waits: one process-wide mutex, taken by try-lock,
// keeps to one change per process at a time whatever the library, and a named system-wide lock of
// the library keeps other processes out. Callers test isHeld and change nothing when it is false.
// Taking it first repairs what a process that died inside a receipt rewrite left in the library.
// Construct and destroy on one thread. [any]
namespace tarvelo::state
{
class LibraryLock
{
public:
    // libraryFolderPath: the user preset folder's full path text, hashed exactly as passed.
    explicit LibraryLock (const juce::String& libraryFolderPath);
    ~LibraryLock();
    LibraryLock (const LibraryLock&) = delete;
    LibraryLock& operator= (const LibraryLock&) = delete;

    // "QUORVANE-bank-" and the SHA-256 of the path text.
    static juce::String lockNameFor (const juce::String& libraryFolderPath);

private:
    std::unique_lock<std::mutex> processLock; // declared first: unlocked last
    platform::NamedLock systemLock;

public:
    // Both the process-wide mutex and the system-wide lock are held by this guard.
    const bool isHeld;
};
} // namespace tarvelo::state
