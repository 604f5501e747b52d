#pragma once

#include <juce_core/juce_core.h>

// The text rules of content identities, shared by packages, receipts and items. [any]
namespace tarvelo::state
{
// 1 to 128 characters of A-Z a-z 0-9 . _ -, not starting with ".": item ids, package ids and versions.
bool isValidContentId (const juce::String& text);

// 1 to 160 characters, no leading or trailing white space, no CR or LF.
bool isValidDisplayName (const juce::String& text);
} // namespace tarvelo::state
