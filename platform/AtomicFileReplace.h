#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <functional>

// Replaces a file's whole content so that a reader sees either the old or the new file: the
// bytes go to a hidden temporary file in the same folder, are flushed to disk, read back and
// compared, then renamed over the target. The temporary file never outlives the call. [any]
namespace tarvelo::platform
{
enum class AtomicReplaceFailure
{
    none,
    open,     // no temporary file could be created
    write,    // not every byte was written
    flush,    // flushing or closing reported an error
    readBack, // the temporary file does not hold the bytes
    replace,  // the rename over the target was refused
};

struct AtomicReplaceOutcome
{
    AtomicReplaceFailure failure = AtomicReplaceFailure::none;
    juce::String systemMessage; // the system's message for a failure
};

// `beforeReadBack`, when given, is called with the written temporary file before it is read
// back (a test seam). The target is unchanged on failure.
AtomicReplaceOutcome replaceFileVerified (const juce::File& target, const void* data, std::size_t size,
                                          const std::function<void (const juce::File&)>& beforeReadBack = {});

// Empty on success, else the system's message.
juce::String replaceFileAtomically (const juce::File& target, const void* data, std::size_t size);
} // namespace tarvelo::platform
