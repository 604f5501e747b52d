/*
 * Reads a stream into memory up to the caller's limit and refuses empty or longer input.
 */
#include "presets/BankImportStreams.h"

namespace tarvelo::state
{
bool readStreamBounded (juce::InputStream& stream, juce::int64 limit, juce::MemoryBlock& bytes)
{
    bytes.reset();
    if (limit < 1)
        return false;
    // With a limit of 10 it asks for 11 bytes: getting 10 passes, getting 11 fails.
    const auto count = juce::int64 (stream.readIntoMemoryBlock (bytes, ssize_t (limit + 1)));
    return count >= 1 && count <= limit;
}
} // namespace tarvelo::state
