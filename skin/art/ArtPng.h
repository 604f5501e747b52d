#pragma once

#include <juce_core/juce_core.h>

// The structure of one art chunk's PNG payload, proved before it is decoded: the header of an
// 8-bit RGB or RGBA image of the chunk's size, whole chunks without colour-profile, transparency or
// animation metadata, and an empty IEND exactly at the end. CRCs are left to the decoder. Throws
// std::runtime_error with the sentence shown. [any]
namespace tarvelo::skin::native
{
void checkArtPng (const juce::MemoryBlock& payload, int width, int height);
} // namespace tarvelo::skin::native
