#pragma once

#include <juce_core/juce_core.h>

// The rules for the texts of a one-shot slot, wherever a slot is made, read or checked. [any]
namespace tarvelo::state
{
constexpr int kMaxOneShotNameLength = 160;
constexpr int kMaxOneShotFactoryIdLength = 256;

// At most `maxLength` characters and neither CR nor LF.
inline bool isSingleLineOneShotText (const juce::String& text, int maxLength)
{
    return text.length() <= maxLength && ! text.containsAnyOf ("\r\n");
}

// 1..160 characters on one line.
inline bool isValidOneShotName (const juce::String& name)
{
    return name.isNotEmpty() && isSingleLineOneShotText (name, kMaxOneShotNameLength);
}

// At most 256 characters on one line; empty for a user file.
inline bool isValidOneShotFactoryId (const juce::String& factoryId)
{
    return isSingleLineOneShotText (factoryId, kMaxOneShotFactoryIdLength);
}
} // namespace tarvelo::state
