#pragma once

#include "skin/art/ArtPackage.h"

#include <juce_graphics/juce_graphics.h>

#include <cstdint>

// One image reference of a skin document turned into a verified, decoded software ARGB image:
// {"assetId": id} names a decoded art asset (shared, not charged again); {"path": p, "sha256": d}
// names a PNG file inside the package folder, proved by size, digest and header, and charged to
// the caller's decoded counter against the load budget from its header, before any decode.
// Nothing is charged for a failed reference. Throws std::runtime_error with the sentence shown.
// [the loading worker thread; several at once, each with its own counter]
namespace tarvelo::skin::native
{
struct ExpectedPixelSize
{
    int width = 0; // 0: any size
    int height = 0;
};

juce::Image loadImageReference (const juce::File& packageFolder, const juce::var& reference, std::uint64_t& decodedBytes,
                                const ArtPackage::Decoded* art, ExpectedPixelSize expected = {});
} // namespace tarvelo::skin::native
