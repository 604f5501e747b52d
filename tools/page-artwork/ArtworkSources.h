#pragma once

#include <juce_core/juce_core.h>

#include <optional>
#include <vector>

// The committed C++ sources that carry the page artwork, and the PNG bytes read back out of them.
// A reader accepts only the text its writer makes of the bytes it reads, so reading and writing
// again gives the same text.
namespace tarvelo::tools::artwork
{
// The logo's PNG bytes as a byte array.
juce::String logoSource (const juce::MemoryBlock& png);
std::optional<juce::MemoryBlock> readLogoSource (const juce::String& text);

// The r34 page's nameplate and scope badge PNGs as Base64 pieces.
struct R34Images
{
    juce::MemoryBlock nameplate;
    juce::MemoryBlock scopeBadge;
};
juce::String r34ImagesSource (const R34Images& pngs);
std::optional<R34Images> readR34ImagesSource (const juce::String& text);

// The standard Base64 text cut into pieces of at most 4096 characters (each a multiple of 4).
juce::StringArray base64Pieces (const juce::MemoryBlock& bytes);
} // namespace tarvelo::tools::artwork
