#pragma once

#include <juce_core/juce_core.h>

#include <optional>

// Environment variables read as text. The framework's conversion copies past the end of a value
// whose bytes are not UTF-8, so such a value reads as if the variable were not set. [any]
namespace tarvelo::platform
{
// The variable's value; none when it is not set or is not UTF-8.
std::optional<juce::String> environmentText (const char* name);

// The file the variable names when its value is an absolute path (as juce::File reads one, so a
// leading "~" counts); none when it is unset, relative or empty.
std::optional<juce::File> environmentFile (const char* name);
} // namespace tarvelo::platform
