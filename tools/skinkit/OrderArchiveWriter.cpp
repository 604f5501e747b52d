/*
 * Builds an order archive in memory and writes it out. Adding an image cuts it into tiles,
 * compresses the new ones and records which tile fills each slot. Writing then lays out a 64-byte
 * header, the compressed tiles and an index made of the metadata text, the tile records and the
 * slot references. Edits are kept apart from the tiles and applied afresh on each write, so one
 * builder can be written, altered and written again.
 */
#include "tools/skinkit/OrderArchiveWriter.h"

#include "content/integrity/Sha256Hasher.h"
#include "tools/skinkit/KitDigests.h"

#include <zlib.h>

#include <algorithm>
#include <numeric>
#include <stdexcept>

namespace tarvelo::skin::kit
{
namespace
{
constexpr int kZlibLevel = 6;
constexpr int kOrdersPerSkin = 120;
constexpr const char* kSkins[] = { "silver-console", "ember-walnut" };

juce::MemoryBlock zlibCompress (const void* data, std::size_t numBytes)
{
    auto bound = compressBound (uLong (numBytes));
    juce::MemoryBlock out (bound);
    // bound goes in as the buffer's capacity and comes back as the stream's real length, which is
    // why the block is cut to it afterwards.
    if (compress2 (static_cast<Bytef*> (out.getData()), &bound, static_cast<const Bytef*> (data), uLong (numBytes), kZlibLevel) != Z_OK)
        throw std::runtime_error ("zlib compression failed");
    out.setSize (bound);
    return out;
}

std::array<std::uint8_t, 32> rawSha256 (const void* data, std::size_t numBytes)
{
    state::Sha256Hasher hasher;
    hasher.feed (data, numBytes);
    return hasher.finish();
}

// The image number alone decides both order and skin. In version 2, image 120 has order 0 again
// but the second skin, and image 240 returns to the first.
juce::var imageObject (int number, int version, const juce::String& source, const juce::String& rgba)
{
    const auto order = OrderArchiveBuilder::engineOrderNumber (number % kOrdersPerSkin);
    auto image = objectOf ({ { "engineOrder", integerArray ({ order[0], order[1], order[2], order[3], order[4] }) },
                             { "sourceSha256", source },
                             { "rgbaSha256", rgba } });
    if (version == 2)
        image.getDynamicObject()->setProperty ("skin", kSkins[(number / kOrdersPerSkin) % 2]);
    return image;
}
} // namespace

RgbaImage RgbaImage::pattern (int w, int h, int seed)
{
    RgbaImage image { w, h, std::vector<std::uint8_t> (std::size_t (w) * std::size_t (h) * 4) };
    for (std::size_t i = 0; i < image.pixels.size(); i += 4)
    {
        const auto p = int (i / 4);
        const auto x = p % w, y = p / w;
        // The casts keep the low byte, so at seed 0 and x 49 red is 7 × 37 = 259, stored as 3. The
        // seed shifts red and green but not blue.
        image.pixels[i] = std::uint8_t ((x / 7 + seed) * 37);
        image.pixels[i + 1] = std::uint8_t ((y / 5) * 11 + seed);
        image.pixels[i + 2] = std::uint8_t ((x / 9 + y / 9) * 3);
        image.pixels[i + 3] = 255;
    }
    return image;
}

// Steps n times from 0, 1, 2, 3, 4, so n = 1 gives 0, 1, 2, 4, 3 and n = 119 gives 4, 3, 2, 1, 0.
// One step more wraps to the start.
std::array<int, 5> OrderArchiveBuilder::engineOrderNumber (int n)
{
    std::array<int, 5> order {};
    std::iota (order.begin(), order.end(), 0);
    for (int i = 0; i < n; ++i)
        std::next_permutation (order.begin(), order.end());
    return order;
}

// The image must have the builder's width and height, because rows are located with those and not
// with the image's own size. Slots run left to right, then top to bottom. The references and the
// two digest lists grow together, since the metadata reads them by the same image index.
void OrderArchiveBuilder::addImage (const RgbaImage& image, const juce::String& sourceSha256)
{
    std::vector<std::uint32_t> slots;
    for (int s = 0; s < tilesPerImage(); ++s)
    {
        const auto left = tileSize * (s % tilesPerRow()), top = tileSize * (s / tilesPerRow());
        // Tiles at the right and bottom edges are cut short, not padded: width 100 with tile size
        // 32 gives four columns, the last 4 pixels wide.
        const auto w = std::min (tileSize, width - left), h = std::min (tileSize, height - top);
        std::vector<std::uint8_t> pixels;
        for (int row = 0; row < h; ++row)
        {
            const auto* start = image.pixels.data() + (std::size_t (top + row) * std::size_t (width) + std::size_t (left)) * 4;
            pixels.insert (pixels.end(), start, start + std::size_t (w) * 4);
        }
        slots.push_back (tileFor (w, h, pixels));
    }
    references.push_back (std::move (slots));
    imageRgbaSha256.push_back (sha256Of (image.pixels.data(), image.pixels.size()));
    // Runs after the RGBA digest is appended, because back() has to be this image's digest.
    imageSourceSha256.push_back (sourceSha256.isEmpty() ? imageRgbaSha256.back() : sourceSha256);
}

// Goes around the lookup of stored tiles, so equal records stay separate and a later image with
// the same pixel still gets its own tile.
void OrderArchiveBuilder::addUnnamedTiles (int count)
{
    const std::vector<std::uint8_t> pixel { 1, 2, 3, 255 };
    const OrderArchiveTile tile { 1, 1, zlibCompress (pixel.data(), pixel.size()), rawSha256 (pixel.data(), pixel.size()) };
    tiles.insert (tiles.end(), std::size_t (count), tile);
}

// The lookup still maps the former pixels to this tile, so an image added later with those pixels
// refers to the replaced stream.
void OrderArchiveBuilder::recompressTile (std::uint32_t tile, const std::vector<std::uint8_t>& pixels)
{
    tiles[tile].compressed = zlibCompress (pixels.data(), pixels.size());
}

// The three prefixes name binary fields, where a later value replaces an earlier one. Any other
// path is a metadata edit, queued in call order together with the removals.
void OrderArchiveBuilder::set (const juce::String& path, const juce::var& value)
{
    if (path.startsWith ("header/") || path.startsWith ("index/") || path.startsWith ("records/"))
        fieldEdits[path] = value;
    else
        metadataEdits.push_back ({ path, value, false });
}

void OrderArchiveBuilder::remove (const juce::String& path)
{
    metadataEdits.push_back ({ path, {}, true });
}

void OrderArchiveBuilder::replaceText (const juce::String& from, const juce::String& to)
{
    textEdits.emplace_back (from, to);
}

juce::var OrderArchiveBuilder::metadata() const
{
    juce::Array<juce::var> images;
    for (std::size_t i = 0; i < references.size(); ++i)
        images.add (imageObject (int (i), version, imageSourceSha256[i], imageRgbaSha256[i]));
    auto document = objectOf ({ { "schema", "quorvane-lossless-order-prototype/v" + juce::String (version) },
                                { "canvas", integerArray ({ width, height }) },
                                { "tileSize", tileSize },
                                { "tileCount", int (tiles.size()) },
                                { "images", images } });
    // Edits come last so that they can override computed values such as tileCount, which also
    // counts tiles no image uses.
    applyEdits (document, metadataEdits);
    return document;
}

juce::String OrderArchiveBuilder::metadataText() const
{
    return withTextEdits (jsonText (metadata()), textEdits);
}

juce::var OrderArchiveBuilder::field (const juce::String& path, const juce::var& otherwise) const
{
    const auto found = fieldEdits.find (path);
    return found == fieldEdits.end() ? otherwise : found->second;
}

juce::MemoryBlock OrderArchiveBuilder::indexBytes (const std::vector<std::uint64_t>& offsets) const
{
    const auto text = metadataText();
    const auto metadataBytes = text.getNumBytesAsUTF8();
    juce::MemoryOutputStream index;
    index.preallocate (4 + metadataBytes + tiles.size() * 48 + references.size() * std::size_t (tilesPerImage()) * 4);
    // An edit here changes only the stated length; the whole text is still written after it. The
    // length counts UTF-8 bytes after the text edits, not characters.
    index.writeInt (int (field ("index/metadataLength", juce::int64 (metadataBytes))));
    index.write (text.toRawUTF8(), metadataBytes);
    for (std::size_t i = 0; i < tiles.size(); ++i)
    {
        const auto record = "records/" + juce::String (i) + "/";
        // Each record takes 48 bytes: offset 8, length 4, width 2, height 2 and digest 32.
        index.writeInt64 (juce::int64 (field (record + "offset", juce::int64 (offsets[i]))));
        index.writeInt (int (field (record + "length", juce::int64 (tiles[i].compressed.getSize()))));
        index.writeShort (short (tiles[i].width));
        index.writeShort (short (tiles[i].height));
        index.write (tiles[i].digest.data(), 32);
    }
    for (const auto& image : references)
        for (auto r : image)
            index.writeInt (int (r));
    return index.getMemoryBlock();
}

// The parts depend on each other in one direction: tile offsets come from the payload, the index
// holds those offsets, and the header holds the index's place, length and digest. The payload is
// therefore gathered first and the header formed last, though it leads the file.
juce::MemoryBlock OrderArchiveBuilder::bytes() const
{
    juce::MemoryOutputStream payload;
    std::vector<std::uint64_t> offsets;
    offsets.reserve (tiles.size());
    for (const auto& t : tiles)
    {
        // Offsets count from the start of the file, so the first tile lies at 64, just past the
        // header.
        offsets.push_back (64 + payload.getDataSize());
        payload.write (t.compressed.getData(), t.compressed.getSize());
    }
    const auto index = indexBytes (offsets);

    juce::MemoryOutputStream out;
    out.preallocate (64 + payload.getDataSize() + index.getSize());
    const auto magic = field ("header/magic", "QRVTILE").toString();
    out.write (magic.toRawUTF8(), 7);
    out.writeByte (0);
    // Editing this field alters the header alone, while the version member also sets the schema
    // name and the skin entries.
    out.writeInt (int (field ("header/version", version)));
    out.writeInt (int (field ("header/reserved", 0)));
    out.writeInt64 (juce::int64 (field ("header/indexOffset", juce::int64 (64 + payload.getDataSize()))));
    out.writeInt64 (juce::int64 (field ("header/indexLength", juce::int64 (index.getSize()))));
    const auto digest = rawSha256 (index.getData(), index.getSize());
    out.write (digest.data(), digest.size());
    out.write (payload.getData(), payload.getDataSize());
    out << index;
    return out.getMemoryBlock();
}

juce::String OrderArchiveBuilder::writeFile (const juce::File& file) const
{
    const auto data = bytes();
    if (! file.replaceWithData (data.getData(), data.getSize()))
        throw std::runtime_error ("order archive not written");
    // The digest starts at byte 32, after 7 + 1 + 4 + 4 + 8 + 8 bytes of header, and becomes 64
    // hex digits without spaces.
    return juce::String::toHexString (static_cast<const std::uint8_t*> (data.getData()) + 32, 32, 0);
}

skin::native::LosslessOrderArchive OrderArchiveBuilder::write (const juce::File& file) const
{
    const auto digest = writeFile (file);
    // The canvas passed is the builder's own size, even if an edit changed the one in the
    // metadata.
    return skin::native::LosslessOrderArchive (file, digest, width, height, {});
}

std::uint32_t OrderArchiveBuilder::tileFor (int w, int h, const std::vector<std::uint8_t>& pixels)
{
    // The size is part of the key because the bytes don't show the shape: 2 × 3 and 3 × 2 tiles
    // both hold 24 bytes.
    const auto key = std::make_tuple (w, h, pixels);
    if (const auto found = stored.find (key); found != stored.end())
        return found->second;
    tiles.push_back ({ w, h, zlibCompress (pixels.data(), pixels.size()), rawSha256 (pixels.data(), pixels.size()) });
    return stored[key] = std::uint32_t (tiles.size() - 1);
}
} // namespace tarvelo::skin::kit
