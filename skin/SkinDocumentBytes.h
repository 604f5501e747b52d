#pragma once

#include <juce_core/juce_core.h>

// The value of a skin document's bytes, parsed as JSON under the skin documents' rules: the
// framework's parser recurses without a bound and its character walk runs past the end of broken
// UTF-8, so a text is refused, and reads as a void value, when it holds a zero byte or broken
// UTF-8, nests deeper than the bounded reader allows or has anything but white space after its
// top-level value; no text is ever reinterpreted in another encoding. [any]
namespace tarvelo::skin::native
{
juce::var parseSkinDocumentBytes (const void* data, std::size_t size);
juce::var parseSkinDocumentBytes (const juce::MemoryBlock& bytes);
} // namespace tarvelo::skin::native
