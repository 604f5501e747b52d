#pragma once

#include <juce_core/juce_core.h>

// Folders leave a library by being moved aside into the content root first, so that a failed
// change can put them back. A retired folder is ".retired-" + a new UUID text and is deleted
// right after the move; a recovery folder (or receipt backup) is ".skin-removal-recovery-" + a
// new UUID text and is kept until its rewrite has succeeded. [content job threads, under the library lock]
namespace tarvelo::state
{
inline constexpr const char* kRetiredPrefix = ".retired-";
inline constexpr const char* kRecoveryPrefix = ".skin-removal-recovery-";
inline constexpr int kRetireRetryIntervalMs = 20;
inline constexpr int kRetireRetryLimitMs = 2000;

// The content root's child of the prefix and a new UUID text.
juce::File newWorkingEntry (const juce::File& contentRoot, const char* prefix);

// Moves the folder to a new retired (or recovery) entry of the content root and returns it. A
// move refused for access (EACCES, EPERM) or because the folder is busy (EBUSY) is tried again
// every 20 ms for up to 2000 ms from the first attempt. Throws std::runtime_error with the
// sentence the user sees; nothing has moved then.
juce::File retireFolder (const juce::File& folder, const juce::File& contentRoot, bool recovery);
} // namespace tarvelo::state
