#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

// Reads a JSON descriptor of the content library (an install receipt, a package or skin
// descriptor) through the bounded JSON reader. [content job threads]
namespace tarvelo::state
{
inline constexpr std::int64_t kMaxDescriptorBytes = 4194304;

// The parsed object. Throws "Missing or oversized content descriptor: <name>" unless the file is
// an ordinary file of 1 byte to 4 MiB, and "Invalid JSON in <name>" unless it holds one JSON object.
juce::var readContentDescriptor (const juce::File& file);
} // namespace tarvelo::state
