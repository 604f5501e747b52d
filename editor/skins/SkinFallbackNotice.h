#pragma once

#include <juce_core/juce_core.h>

// The notice that a chosen expansion skin is not shown and which built-in skin is: given once per
// requested id for the lifetime of the process, across every editor.
namespace tarvelo::skin
{
inline constexpr int kFallbackNoticeMilliseconds = 9000;

// [any] True the first time the process asks for the requested id, false after.
bool claimFallbackNotice (const juce::String& requestedId);

// Skin "name" (or "The selected skin" without a stored name) is not installed …, showing the
// shown built-in skin's display name.
juce::String skinFallbackNoticeText (const juce::String& storedName, const juce::String& shownId);
} // namespace tarvelo::skin
