#pragma once

#include <juce_core/juce_core.h>

// The operating-system and documentation clutter that package scans and archive readers skip
// without error. Every other entry, hidden files included, is content and must be declared. [any]
namespace tarvelo::state
{
// relativePath: "/" separators.
bool isIgnorableArchiveEntry (const juce::String& relativePath);
} // namespace tarvelo::state
