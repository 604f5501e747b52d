#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <string>

// Puts a finished file in place of another, whether or not that one exists: one rename(2), atomic
// either way, so a reader finds the old file or the new one and never neither. Retried a few
// times for a destination held open briefly (a scanner, a host's preview). The source must lie in
// the destination's file system. [any]
namespace tarvelo::platform
{
inline constexpr int kReplaceAttempts = 5;
inline constexpr int kReplacePauseMs = 100;

// The calls under the replacement. Tests swap them (never while a replacement runs) to inject
// failures and count attempts; each answers 0 or an errno value.
struct FileReplaceCalls
{
    std::function<int (const std::string& source, const std::string& destination)> rename;
    std::function<void (int milliseconds)> pause;
};

// The calls in use: rename(2) and a thread sleep.
FileReplaceCalls& fileReplaceCalls();
FileReplaceCalls systemFileReplaceCalls();

// Renames source over destination: up to kReplaceAttempts attempts kReplacePauseMs apart, then the
// destination's folder is synced (a failed sync is not reported). Answers 0 or the errno value of
// the last attempt; on failure both files are as they were.
int replaceFileByRename (const juce::File& source, const juce::File& destination);
} // namespace tarvelo::platform
