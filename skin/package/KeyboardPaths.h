#pragma once

#include <juce_core/juce_core.h>

// The path rules of keyboard art documents: forward slashes only, no colon, no ".." element.
// [any]
namespace tarvelo::skin::native
{
// No backslash and no colon.
bool isPortableKeyboardPath (const juce::String& path);

// Whether an element between slashes is "..".
bool hasParentElement (const juce::String& path);

// "Keyboard paths require portable forward-slash notation", then "Keyboard path traversal is not allowed".
void checkKeyboardPath (const juce::String& path);
} // namespace tarvelo::skin::native
