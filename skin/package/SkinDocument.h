#pragma once

#include "skin/SkinDocumentBytes.h"

#include <juce_core/juce_core.h>

#include <cstddef>

// The one reader of the skin documents parsed as JSON (keyboard manifests and their
// qualifications, skin manifests, effects descriptors, composite sources, order-archive metadata).
// The bytes are read once, under the caller's size cap, and handed back with the value parsed from
// them, so a digest of the bytes proves exactly the text that was parsed; the bytes are parsed by
// parseSkinDocumentBytes (skin/SkinDocumentBytes.h). [any]
namespace tarvelo::skin::native
{
struct SkinDocument
{
    juce::MemoryBlock bytes; // the whole file, 1..maxBytes bytes
    juce::var value;         // void when the text is refused
};

// The sentences of the caller's own read failures.
struct SkinDocumentFailures
{
    const char* size;       // no regular file at the path, or 0 or more than maxBytes bytes
    const char* readFailed; // the file could not be read
};

// Throws std::runtime_error with the failure's sentence.
SkinDocument readSkinDocument (const juce::File& file, std::size_t maxBytes, const SkinDocumentFailures& failures);
} // namespace tarvelo::skin::native
