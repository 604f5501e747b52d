#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

// File times at the file system's full resolution; the framework's are whole milliseconds. [any]
namespace tarvelo::platform
{
// Nanoseconds since 1970 of the last change of the entry's data, not following a link; 0 when it
// cannot be read.
std::int64_t modificationTimeNanoseconds (const juce::File& file);
} // namespace tarvelo::platform
