#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>

// Replaces a file's whole content so that a reader sees either the old or the new file: the
// bytes go to a temporary file in the same folder, are flushed to disk, then renamed over the
// target. [any]
namespace tarvelo::platform
{
// Empty on success, else the system's message; the target is unchanged on failure.
juce::String replaceFileAtomically (const juce::File& target, const void* data, std::size_t size);
} // namespace tarvelo::platform
