#pragma once

#include <juce_core/juce_core.h>

#include <optional>

// The canonical path of an existing file or folder: absolute, with every link followed and no "."
// or ".." left. [any]
namespace tarvelo::platform
{
// None when the item does not exist or its path cannot be resolved.
std::optional<juce::File> canonicalPath (const juce::File& item);
} // namespace tarvelo::platform
