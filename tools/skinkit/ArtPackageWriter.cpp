/*
 * Builds art package files in memory and writes them out: a fixed header, the chunk payloads, then
 * a JSON index that describes them. Callers add chunks and assets and queue edits. A write then
 * lays out the payloads, builds the index from their offsets and digests, applies the edits, and
 * fills in the header once the index's place is known. Edits stay queued from one write to the
 * next, and the index of the last write is kept as the source of stale values. The functions at
 * the end search for the largest index within the bounds and alter finished files.
 */
#include "tools/skinkit/ArtPackageWriter.h"

#include "tools/skinkit/KitDigests.h"
#include "tools/skinkit/KitDocument.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <stdexcept>

namespace tarvelo::skin::kit
{
namespace
{
// The end of the last header field: offset 24 plus 8 bytes.
constexpr std::int64_t kHeaderBytes = 32;
constexpr std::int64_t kAlignment = 8;

// One fixed-width field of the header. Its path shares the form that set() and remove() take, and
// the "header/" prefix keeps such edits out of the JSON index.
struct HeaderField
{
    const char* path;
    int offset;
    int width;
};
// write() pairs these with its list of values by position, so both must keep the same order.
constexpr HeaderField kHeaderFields[] { { "header/magic", 0, 8 },        { "header/version", 8, 4 },
                                        { "header/flags", 12, 4 },       { "header/indexOffset", 16, 8 },
                                        { "header/indexLength", 24, 8 } };

// Makes a new object on each call. A juce::var shares its DynamicObject when copied, and
// indexFor() adds a width and height to each chunk's descriptor, so one shared object would give
// all chunks the last size.
juce::var encodingObject()
{
    auto* object = new juce::DynamicObject();
    object->setProperty ("channels", "RGBA");
    object->setProperty ("bits_per_channel", 8);
    object->setProperty ("alpha", "straight");
    object->setProperty ("color_encoding", "display-referred-sRGB");
    object->setProperty ("origin", "top-left");
    object->setProperty ("row_order", "top-to-bottom");
    object->setProperty ("packing", "tight");
    return object;
}

// Text is cut to the field's width and padded with zeros, so it never reaches the next field.
// Numbers go in little-endian: 300 in a 4-byte field becomes the bytes 44, 1, 0, 0.
void putField (juce::MemoryBlock& header, const HeaderField& field, const juce::var& value)
{
    auto* bytes = static_cast<char*> (header.getData()) + field.offset;
    if (value.isString())
    {
        std::memset (bytes, 0, std::size_t (field.width));
        std::memcpy (bytes, value.toString().toRawUTF8(), std::min<std::size_t> (value.toString().getNumBytesAsUTF8(), std::size_t (field.width)));
        return;
    }
    const auto number = static_cast<juce::int64> (value);
    for (int i = 0; i < field.width; ++i)
        bytes[i] = char (std::uint64_t (number) >> (8 * i));
}
} // namespace

// The returned position is also the chunk's id in the index and the number addAsset() expects.
int ArtPackageWriter::addPictureChunk (Picture picture, PngOptions png)
{
    chunks.push_back ({ std::move (picture), png, {} });
    return int (chunks.size()) - 1;
}

// Stores the payload as it is, with a picture that has a size but no pixels. The payload must not
// be empty, because an empty one is what marks a chunk as drawn and to be encoded as PNG.
int ArtPackageWriter::addPlaceholderChunk (int width, int height, juce::MemoryBlock payload)
{
    chunks.push_back ({ Picture { width, height, {} }, {}, std::move (payload) });
    return int (chunks.size()) - 1;
}

// The chunk number is not checked here; building the index throws std::out_of_range if no such
// chunk exists.
void ArtPackageWriter::addAsset (const juce::String& id, int chunk) { assets.emplace_back (id, chunk); }

// Edits are applied in the order they were queued, so the last one for a path wins.
void ArtPackageWriter::set (const juce::String& path, const juce::var& value) { edits.push_back ({ path, value, false }); }

void ArtPackageWriter::remove (const juce::String& path) { edits.push_back ({ path, {}, true }); }

// Keeps the value this path had in the last written index, even if the chunks have changed since,
// so it needs an earlier write().
void ArtPackageWriter::keepStale (const juce::String& digestPath) { stale.push_back (digestPath); }

// Works on the finished JSON text, after all edits by path. The index that write() returns does
// not show these changes, but the header's index length counts them.
void ArtPackageWriter::replaceText (const juce::String& from, const juce::String& to) { textEdits.emplace_back (from, to); }

// Compares whole paths, so an edit of a parent such as "assets/0" does not count as an edit of the
// fields below it.
bool ArtPackageWriter::isEdited (const juce::String& path) const
{
    for (const auto& edit : edits)
        if (edit.path == path)
            return true;
    return std::find (stale.begin(), stale.end(), path) != stale.end();
}

// Payloads and offsets must run parallel to chunks, as layOut() fills them.
juce::var ArtPackageWriter::indexFor (const std::vector<juce::MemoryBlock>& payloads, const std::vector<std::int64_t>& offsets)
{
    juce::Array<juce::var> chunkList, assetList;
    std::vector<juce::String> canonical;
    for (std::size_t i = 0; i < chunks.size(); ++i)
    {
        const auto& source = chunks[i];
        const bool drawn = source.placeholder.isEmpty();
        const auto payloadSha = sha256Of (payloads[i]);
        // For a drawn chunk this depends on the picture alone, whatever the PNG options. A
        // placeholder has no pixels, so its payload digest stands in for the pixel digests.
        canonical.push_back (drawn ? canonicalPixelSha256 (source.picture) : payloadSha);
        auto descriptor = encodingObject();
        descriptor.getDynamicObject()->setProperty ("width", source.picture.width);
        descriptor.getDynamicObject()->setProperty ("height", source.picture.height);
        auto* chunk = new juce::DynamicObject();
        chunk->setProperty ("id", int (i));
        chunk->setProperty ("offset", juce::int64 (offsets[i]));
        chunk->setProperty ("length", juce::int64 (payloads[i].getSize()));
        chunk->setProperty ("descriptor", descriptor);
        // Four bytes per pixel: 120 by 120 gives 57600. Widening the first factor keeps large
        // sizes from overflowing int.
        chunk->setProperty ("decoded_length", juce::int64 (source.picture.width) * source.picture.height * 4);
        chunk->setProperty ("payload_sha256", payloadSha);
        chunk->setProperty ("rgba_sha256", drawn ? sha256Of (source.picture.rgba.data(), source.picture.rgba.size()) : payloadSha);
        chunk->setProperty ("canonical_pixel_sha256", canonical.back());
        chunkList.add (chunk);
    }
    for (const auto& [id, chunk] : assets)
    {
        auto* asset = new juce::DynamicObject();
        asset->setProperty ("id", id);
        asset->setProperty ("chunk", chunk);
        asset->setProperty ("source_file_sha256", sha256Of (payloads.at (std::size_t (chunk))));
        asset->setProperty ("canonical_pixel_sha256", canonical.at (std::size_t (chunk)));
        assetList.add (asset);
    }
    auto* root = new juce::DynamicObject();
    root->setProperty ("schema", "orvin-art-package");
    root->setProperty ("version", 1);
    root->setProperty ("codec", "png");
    root->setProperty ("encoding", encodingObject());
    root->setProperty ("chunks", chunkList);
    root->setProperty ("assets", assetList);
    juce::var index (root);

    // Stale values go in before the edits, so an edit of the same path wins.
    for (const auto& path : stale)
        setAtPath (index, path, valueAtPath (previousIndex, path));
    for (const auto& edit : edits)
        if (! edit.path.startsWith ("header/"))
            edit.removes ? removeAtPath (index, edit.path) : setAtPath (index, edit.path, edit.value);
    // An asset names the canonical digest its chunk is written with, unless the asset's own field was edited.
    const auto* assetEntries = index["assets"].getArray();
    const auto* chunkEntries = index["chunks"].getArray();
    // An edited chunk digest is carried over to the assets that use the chunk: with
    // "chunks/0/canonical_pixel_sha256" set, an asset on chunk 0 takes the new value too. Edits
    // may have removed or retyped these arrays and fields, hence the tests before each use.
    for (int a = 0; assetEntries != nullptr && chunkEntries != nullptr && a < assetEntries->size(); ++a)
    {
        const auto path = "assets/" + juce::String (a) + "/canonical_pixel_sha256";
        const auto& chunk = (*assetEntries)[a]["chunk"];
        if (! isEdited (path) && (*assetEntries)[a].isObject() && chunk.isInt() && juce::isPositiveAndBelow (int (chunk), chunkEntries->size()))
            setAtPath (index, path, (*chunkEntries)[int (chunk)]["canonical_pixel_sha256"]);
    }
    return index;
}

// Appends to both vectors, so they must come in empty. The buffer starts with a zeroed header,
// which makes each offset count from the start of the file.
juce::MemoryBlock ArtPackageWriter::layOut (std::vector<juce::MemoryBlock>& payloads, std::vector<std::int64_t>& offsets) const
{
    juce::MemoryBlock data (std::size_t (kHeaderBytes), true);
    for (const auto& source : chunks)
    {
        payloads.push_back (source.placeholder.isEmpty() ? writePng (source.picture, source.png) : source.placeholder);
        offsets.push_back (std::int64_t (data.getSize()));
        data.append (payloads.back().getData(), payloads.back().getSize());
        // Rounds up to the next multiple of 8 with zero bytes: a 13-byte payload after the header
        // ends at 45, and the next starts at 48. The index still records 13 as the length.
        data.setSize ((data.getSize() + kAlignment - 1) / kAlignment * kAlignment, true);
    }
    return data;
}

// Gives the index without writing a file or touching the kept one, so stale values are unaffected.
juce::var ArtPackageWriter::buildIndex()
{
    std::vector<juce::MemoryBlock> payloads;
    std::vector<std::int64_t> offsets;
    (void) layOut (payloads, offsets);
    return indexFor (payloads, offsets);
}

ArtPackageWriter::Written ArtPackageWriter::write (const juce::File& file)
{
    std::vector<juce::MemoryBlock> payloads;
    std::vector<std::int64_t> offsets;
    auto data = layOut (payloads, offsets);
    const auto index = indexFor (payloads, offsets);
    auto text = jsonText (index);
    text = withTextEdits (text, textEdits);

    const auto indexOffset = std::int64_t (data.getSize());
    // Counted in bytes and after the text edits, so that the header matches what is appended.
    const auto indexLength = std::int64_t (text.getNumBytesAsUTF8());
    const juce::var headerValues[] { "ORARTPK", 1, 0, juce::int64 (indexOffset), juce::int64 (indexLength) };
    for (std::size_t f = 0; f < std::size (kHeaderFields); ++f)
        putField (data, kHeaderFields[f], headerValues[f]);
    // Header edits come after the computed values and so replace them. A removal carries an empty
    // value, which is written as zeros. The index itself stays where it was laid out.
    for (const auto& edit : edits)
        for (const auto& field : kHeaderFields)
            if (edit.path == field.path)
                putField (data, field, edit.value);
    data.append (text.toRawUTF8(), std::size_t (indexLength));

    if (! file.replaceWithData (data.getData(), data.getSize()))
        throw std::runtime_error ("the kit could not write " + file.getFullPathName().toStdString());
    // Reached only when the file was written, so a failed write leaves the stale values' source as
    // it was.
    previousIndex = index;
    return { file, sha256Of (data), index, indexOffset };
}

namespace
{
constexpr std::size_t kIndexBytesBound = 16'777'216;
constexpr std::uint64_t kIndexValuesBound = 1'000'000;

// Placeholders save encoding any picture, and 8 bytes need no padding.
LargestIndex indexOfPairs (int pairs)
{
    ArtPackageWriter writer;
    for (int i = 0; i < pairs; ++i)
    {
        writer.addPlaceholderChunk (1, 1, juce::MemoryBlock ("8 bytes!", 8));
        writer.addAsset ("asset-" + juce::String (i), i);
    }
    const auto index = writer.buildIndex();
    return { jsonText (index), pairs, countValues (index) };
}

bool withinBounds (const LargestIndex& index)
{
    return index.text.getNumBytesAsUTF8() <= kIndexBytesBound && index.values <= kIndexValuesBound;
}
} // namespace

LargestIndex largestArtIndex()
{
    // Estimated from the growth between two sizes, then found exactly by bisection.
    const auto small = indexOfPairs (1000), large = indexOfPairs (2000);
    // Taking the difference cancels the part of the index that does not grow with the pairs.
    const auto bytesPerPair = double (large.text.getNumBytesAsUTF8() - small.text.getNumBytesAsUTF8()) / 1000.0;
    const auto valuesPerPair = double (large.values - small.values) / 1000.0;
    const auto estimate = int (std::min (double (kIndexBytesBound) / bytesPerPair, double (kIndexValuesBound) / valuesPerPair));
    // The loop tests neither end, so the estimate must lie within 1000 pairs of the answer.
    int fits = estimate - 1000, fails = estimate + 1000;
    // Here fits stays within the bounds and fails outside them until they are neighbours. The 2000
    // pairs between them take at most 11 rounds.
    while (fails - fits > 1)
    {
        const auto middle = (fits + fails) / 2;
        (withinBounds (indexOfPairs (middle)) ? fits : fails) = middle;
    }
    return indexOfPairs (fits);
}

// Overwrites bytes in place and keeps the file's size. A digest taken earlier no longer matches
// once the bytes differ.
void patchFile (const juce::File& file, std::int64_t offset, const juce::MemoryBlock& bytes)
{
    juce::MemoryBlock data;
    if (! file.loadFileAsData (data) || offset < 0 || std::size_t (offset) + bytes.getSize() > data.getSize())
        throw std::invalid_argument ("patchFile outside the file");
    data.copyFrom (bytes.getData(), int (offset), bytes.getSize());
    file.replaceWithData (data.getData(), data.getSize());
}

// Keeps the first size bytes. The current size is allowed and changes nothing; a larger one
// throws.
void truncateFile (const juce::File& file, std::int64_t size)
{
    juce::MemoryBlock data;
    if (! file.loadFileAsData (data) || size < 0 || std::size_t (size) > data.getSize())
        throw std::invalid_argument ("truncateFile beyond the file");
    data.setSize (std::size_t (size));
    file.replaceWithData (data.getData(), data.getSize());
}

// Grows the file without loading it, so the size may exceed memory. The added range reads as
// zeros, and whether it takes disk space is up to the file system.
void extendFileSparse (const juce::File& file, std::int64_t size)
{
    if (! file.existsAsFile() || size < file.getSize())
        throw std::invalid_argument ("extendFileSparse would shrink the file");
    std::filesystem::resize_file (file.getFullPathName().toStdString(), std::uintmax_t (size));
}
} // namespace tarvelo::skin::kit
