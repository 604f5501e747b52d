#pragma once

#include <juce_core/juce_core.h>

// Removal of staging folders that a crashed inspection, publish or receipt rewrite left in the
// content root. [content job threads]
namespace tarvelo::state
{
// Staging folders older than this are abandoned.
inline constexpr double kAbandonedStagingSeconds = 86400.0;

// Deletes every direct child of the root named ".inspect-", ".publish-", ".retired-" or
// ".receipt-"… that is no link and was last modified more than a day before now, never following
// a link inside; ".skin-removal-recovery-" folders always stay. Failures are ignored.
void removeAbandonedStagingFolders (const juce::File& contentRoot, juce::Time now = juce::Time::getCurrentTime());
} // namespace tarvelo::state
