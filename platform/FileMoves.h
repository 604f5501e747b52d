#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <string>

// Moves and replacements that callers can undo: a move that never replaces what is at its
// destination, and a replacement that keeps the old file as a backup. Each syncs the folders it
// changed before it returns, so a power cut cannot bring back the old entries. Both answer 0 or
// the errno value of the failing call. A move never copies: across file systems it fails (EXDEV).
// [any; the callers hold the library lock]
namespace tarvelo::platform
{
// The system calls under the moves. Tests replace them (never while a move runs) to inject
// failures and to count the folder syncs; each answers 0 or an errno value.
struct FileMoveCalls
{
    std::function<int (const std::string& source, const std::string& destination)> renameNoReplace;
    std::function<int (const std::string& existing, const std::string& newLink)> hardLink;
    std::function<int (const std::string& folder)> syncFolder;
};

// The calls in use: renameat2 with RENAME_NOREPLACE, link, and an fsync of the opened folder.
FileMoveCalls& fileMoveCalls();
FileMoveCalls systemFileMoveCalls();

// Moves a file or folder to a destination that must not exist. Where the file system refuses
// the no-replace flag (EINVAL), the destination is tested for absence and then renamed. After a
// move the destination's parent folder is synced, and the source's when it differs; a failed
// sync does not undo the move and is not reported.
int moveWithoutReplacing (const juce::File& source, const juce::File& destination);

// Replaces target by replacement (a file in the same file system), keeping the old target at
// backup (which must not exist): a hard link where the file system has them, else a synced copy.
// The replacement's bytes are synced first, then it is renamed over the target, then the
// target's folder is synced; a reader finds the old or the new target at every instant. On a
// failure the backup may be left for the caller to judge.
int replaceKeepingBackup (const juce::File& target, const juce::File& replacement, const juce::File& backup);
} // namespace tarvelo::platform
