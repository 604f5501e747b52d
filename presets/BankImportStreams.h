#pragma once

#include <juce_core/juce_core.h>

// Whole documents read from a stream into memory, bounded before they are read. [any]
namespace tarvelo::state
{
// Reads at most limit + 1 bytes from the stream's position into `bytes`; true when 1 to limit
// bytes came, so that a stream longer than the limit shows without being read whole.
bool readStreamBounded (juce::InputStream& stream, juce::int64 limit, juce::MemoryBlock& bytes);
} // namespace tarvelo::state
