#pragma once

#include "skin/LosslessOrderArchive.h"
#include "tools/skinkit/KitDocument.h"

#include <juce_core/juce_core.h>

#include <array>
#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

// The skin kit's writer of "QRVTILE" order archives: RGBA images cut into tiles (equal tiles stored
// once), each part open to alteration before writing. The stored tiles and the per-image tile
// references are public; the rest is an editable document written on every call: set a header
// field ("header/magic", "header/version", "header/reserved", "header/indexOffset",
// "header/indexLength"), the metadata length ("index/metadataLength"), a tile record's payload
// place ("records/3/offset", "records/3/length") or any metadata field ("tileSize",
// "images/2/skin"), remove a metadata field, or edit the metadata text after it is formatted.
// Everything not edited is recomputed from what is written, the header's index digest always.
// Image i stands for the i-th permutation of the five effects in lexicographic order (of its
// skin's 120 in version 2, the first 120 images "silver-console", the next "ember-walnut").
namespace tarvelo::skin::kit
{
struct OrderArchiveTile
{
    int width = 0;
    int height = 0;
    juce::MemoryBlock compressed;
    std::array<std::uint8_t, 32> digest {};
};

struct RgbaImage
{
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels; // R, G, B, A rows top to bottom

    static RgbaImage pattern (int w, int h, int seed);
};

class OrderArchiveBuilder
{
public:
    int width = 0, height = 0, tileSize = 0;
    int version = 1;
    std::vector<OrderArchiveTile> tiles;
    std::vector<std::vector<std::uint32_t>> references; // per image, per slot
    std::vector<juce::String> imageRgbaSha256;
    std::vector<juce::String> imageSourceSha256;

    OrderArchiveBuilder (int w, int h, int tile) : width (w), height (h), tileSize (tile) {}

    int tilesPerRow() const { return (width + tileSize - 1) / tileSize; }
    int tilesPerImage() const { return tilesPerRow() * ((height + tileSize - 1) / tileSize); }

    // The source digest names the baseline PNG the image stands for; empty: the image's RGBA digest.
    void addImage (const RgbaImage& image, const juce::String& sourceSha256 = {});
    // count more records of one 1 x 1 tile that no image names.
    void addUnnamedTiles (int count);

    // Replaces one stored tile's stream with these pixels, keeping its recorded size and digest.
    void recompressTile (std::uint32_t tile, const std::vector<std::uint8_t>& pixels);

    void set (const juce::String& path, const juce::var& value);
    void remove (const juce::String& path);
    void replaceText (const juce::String& from, const juce::String& to);

    // The metadata document and its text as the next write formats them, edits applied.
    juce::var metadata() const;
    juce::String metadataText() const;

    juce::MemoryBlock bytes() const;
    // Writes the file and returns the index digest its header holds.
    juce::String writeFile (const juce::File& file) const;
    // Writes the file and opens it as the product does, with the digest and canvas it wrote.
    skin::native::LosslessOrderArchive write (const juce::File& file) const;

    // The effect index at each rack position of the n-th of the 120 orders.
    static std::array<int, 5> engineOrderNumber (int n);

private:
    std::uint32_t tileFor (int w, int h, const std::vector<std::uint8_t>& pixels);
    juce::var field (const juce::String& path, const juce::var& otherwise) const;
    juce::MemoryBlock indexBytes (const std::vector<std::uint64_t>& offsets) const;

    std::map<std::tuple<int, int, std::vector<std::uint8_t>>, std::uint32_t> stored;
    std::map<juce::String, juce::var> fieldEdits;
    std::vector<DocumentEdit> metadataEdits;
    TextEdits textEdits;
};
} // namespace tarvelo::skin::kit
