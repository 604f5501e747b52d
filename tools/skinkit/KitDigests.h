#pragma once

#include "tools/skinkit/KitPicture.h"

#include <juce_core/juce_core.h>

// The skin kit's digests, through the landed Sha256Hasher. The canonical pixel digest is built
// from the kit's own literal of the descriptor text, never from the product's code, so a wrong
// text in the product cannot pass the kit's fixtures.
namespace tarvelo::skin::kit
{
juce::String sha256Of (const void* data, std::size_t numBytes);
juce::String sha256Of (const juce::MemoryBlock& bytes);
// The whole file's; throws std::invalid_argument when it cannot be read.
juce::String sha256OfFile (const juce::File& file);

// The canonical descriptor text of an 8-bit straight RGBA picture of this size.
juce::String canonicalDescriptorText (int width, int height);

// SHA-256 over the descriptor text, one zero byte, then the RGBA bytes.
juce::String canonicalPixelSha256 (const Picture& picture);
} // namespace tarvelo::skin::kit
