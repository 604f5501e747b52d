#pragma once

#include <juce_core/juce_core.h>

// The canonical pixel digest of an art chunk: SHA-256 over the canonical descriptor text of its
// pixel encoding and size, one zero byte, then its RGBA bytes (rows top to bottom, alpha 255).
// Throws std::runtime_error "System SHA-256 operation failed." when the hasher fails. [any]
namespace tarvelo::skin::native
{
// The descriptor as one JSON object, members in name order, without whitespace.
juce::String canonicalDescriptorText (int width, int height);

// 64 lower-case hexadecimal digits.
juce::String canonicalPixelSha256 (const juce::String& descriptorText, const juce::MemoryBlock& rgba);
} // namespace tarvelo::skin::native
