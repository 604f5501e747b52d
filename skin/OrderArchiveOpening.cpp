/*
 * Opens an order archive and proves its header and index before any image is decoded. The
 * constructor reads the fixed header, loads the index that the header locates, matches its digest,
 * and parses the JSON metadata at its front. From the metadata it derives where the tile records
 * and tile references lie, then walks both. The order matters: each step relies on bounds that the
 * steps before it have proved, and the helpers write into or read from the half-filled archive.
 * The first check that fails throws, so no partly checked archive reaches a caller.
 */
#include "skin/LosslessOrderArchive.h"

#include "content/integrity/ContentTexts.h"
#include "content/integrity/Sha256Digests.h"
#include "platform/BoundedJson.h"
#include "platform/PositionalFile.h"
#include "platform/RegularFile.h"
#include "skin/SkinDocumentBytes.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <set>
#include <stdexcept>
#include <utility>

namespace tarvelo::skin::native
{
namespace
{
namespace text = orderArchiveText;

constexpr std::int64_t kMaxFileBytes = 1073741824;
// Also the size of the little-endian metadata length that starts the index, so that field can be
// read without a further check.
constexpr std::uint64_t kMinIndexBytes = 4;
constexpr std::uint64_t kMaxIndexBytes = 67108864;
constexpr std::uint32_t kMaxMetadataBytes = 262144;
constexpr int kMaxCanvasSide = 8192;
// Tighter than the side limit alone: 8192 x 2048 just fits, 8192 x 8192 does not.
constexpr std::int64_t kMaxCanvasPixels = 16777216;
// At 48 bytes a record, a million tiles take 48000000 bytes, which still fits in kMaxIndexBytes.
constexpr int kMaxTileCount = 1000000;
constexpr int kMaxVersionOneImages = 120;
constexpr int kVersionTwoImages = 240;
constexpr std::size_t kRecordsPerCancelCheck = 1024;
constexpr std::size_t kEffects = 5;
constexpr const char* kSchemaPrefix = "quorvane-lossless-order-prototype/v";
constexpr const char* kVersionTwoSkins[] = { "silver-console", "ember-walnut" };

[[noreturn]] void fail (const char* message)
{
    throw std::runtime_error (message);
}

void failUnless (bool condition, const char* message)
{
    if (! condition)
        fail (message);
}

void throwIfObsolete (const state::CancelCheck& cancel)
{
    failUnless (! state::cancelRequested (cancel), text::kObsoleteRequest);
}

// The length test also rejects an empty string, which containsOnly accepts. Upper case is refused
// because digests are compared as text with lower-case hex.
bool isLowerHexDigest (const juce::String& digest)
{
    return digest.length() == 64 && digest.containsOnly ("0123456789abcdef");
}

// A JSON integer within the signed 32-bit range, as the metadata's integers must be.
bool readInt32 (const juce::var& value, int& result)
{
    if (! platform::isJsonInteger (value))
        return false;
    // Checked while still 64 bits wide: 4294967297 would otherwise narrow to 1 and pass as a small
    // number. On failure the result is left untouched.
    const auto wide = static_cast<juce::int64> (value);
    if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max())
        return false;
    result = int (wide);
    return true;
}

struct Header
{
    std::uint32_t version = 0;
    std::uint64_t indexOffset = 0;
    std::uint64_t indexLength = 0;
    juce::String indexSha256;
};

Header readHeader (const platform::PositionalFile& file, std::uint64_t fileSize)
{
    std::uint8_t bytes[LosslessOrderArchive::kHeaderBytes];
    failUnless (file.readAt (0, bytes, sizeof (bytes)) == sizeof (bytes), text::kHeaderTruncated);

    Header header;
    header.version = juce::ByteOrder::littleEndianInt (bytes + 8);
    // Eight bytes are compared, so the zero that ends the seven-letter literal is part of the
    // signature. The four bytes after the version must be zero too.
    failUnless (std::memcmp (bytes, "QRVTILE", 8) == 0 && (header.version == 1 || header.version == 2)
                    && juce::ByteOrder::littleEndianInt (bytes + 12) == 0,
                text::kUnsupportedHeader);

    header.indexOffset = juce::ByteOrder::littleEndianInt64 (bytes + 16);
    header.indexLength = juce::ByteOrder::littleEndianInt64 (bytes + 24);
    // The index must end exactly at the end of the file: with 10000 bytes and an offset of 9000,
    // only a length of 1000 passes. The offset is tested against the file size first, so the
    // subtraction cannot wrap.
    failUnless (header.indexOffset >= LosslessOrderArchive::kHeaderBytes && header.indexOffset <= fileSize
                    && header.indexLength >= kMinIndexBytes && header.indexLength <= kMaxIndexBytes
                    && header.indexLength == fileSize - header.indexOffset,
                text::kInvalidIndexBounds);
    // A group size of 0 writes the digits without spaces, in the form isLowerHexDigest expects.
    header.indexSha256 = juce::String::toHexString (bytes + 32, 32, 0);
    return header;
}

// The metadata's fields that shape the index, checked in the opening order.
struct Shape
{
    int tileSize = 0;
    int tileCount = 0;
    // Points into the parsed metadata, which must stay alive until readEntries is done.
    juce::Array<juce::var>* images = nullptr;
};

void readCanvas (const juce::var& metadata, int expectedWidth, int expectedHeight, LosslessOrderArchive& archive)
{
    const auto* canvas = metadata["canvas"].getArray();
    failUnless (canvas != nullptr && canvas->size() == 2 && readInt32 (canvas->getReference (0), archive.canvasWidth)
                    && readInt32 (canvas->getReference (1), archive.canvasHeight),
                text::kInvalidCanvas);
    const auto inRange = [] (int side) { return side >= 1 && side <= kMaxCanvasSide; };
    failUnless (archive.canvasWidth == expectedWidth && archive.canvasHeight == expectedHeight && inRange (archive.canvasWidth)
                    && inRange (archive.canvasHeight)
                    && std::int64_t (archive.canvasWidth) * archive.canvasHeight <= kMaxCanvasPixels,
                text::kCanvasDiffers);
}

Shape readShape (const juce::var& metadata, std::uint32_t version)
{
    Shape shape;
    failUnless (readInt32 (metadata["tileSize"], shape.tileSize) && readInt32 (metadata["tileCount"], shape.tileCount),
                text::kInvalidTileMetadata);
    const auto sizeAllowed = shape.tileSize == 32 || shape.tileSize == 64 || shape.tileSize == 128 || shape.tileSize == 256;
    failUnless (sizeAllowed && shape.tileCount >= 1 && shape.tileCount <= kMaxTileCount, text::kInvalidTileCounts);

    shape.images = metadata["images"].getArray();
    // A missing array counts as 0 images, which neither version accepts, so images is never null
    // once this function returns.
    const auto count = shape.images == nullptr ? 0 : shape.images->size();
    failUnless (version == 1 ? count >= 1 && count <= kMaxVersionOneImages : count == kVersionTwoImages,
                text::kInvalidImageCount);
    return shape;
}

// Tiles must lie back to back from the end of the header. Lengths of 100 and 50 need offsets 64
// and 164, and the index must then start at 214.
void walkTileRecords (const LosslessOrderArchive& archive, const state::CancelCheck& cancel)
{
    const auto* records = static_cast<const std::uint8_t*> (archive.indexBytes.getData()) + archive.tileRecordsPosition;
    auto expectedOffset = std::uint64_t (LosslessOrderArchive::kHeaderBytes);
    for (std::size_t r = 0; r < archive.tileCount; ++r)
    {
        if (r % kRecordsPerCancelCheck == 0)
            throwIfObsolete (cancel);
        const auto* record = records + r * LosslessOrderArchive::kTileRecordBytes;
        const auto offset = juce::ByteOrder::littleEndianInt64 (record);
        const auto length = std::uint64_t (juce::ByteOrder::littleEndianInt (record + 8));
        const int width = juce::ByteOrder::littleEndianShort (record + 12);
        const int height = juce::ByteOrder::littleEndianShort (record + 14);
        // expectedOffset never passes indexOffset, since each length is held to the bytes that
        // remain, so the last subtraction cannot wrap. A compressed tile may exceed its raw size
        // by 128 bytes at most: 4224 for a 32 x 32 tile.
        failUnless (offset == expectedOffset && width >= 1 && width <= archive.tileSize && height >= 1
                        && height <= archive.tileSize && length >= 1
                        && length <= std::uint64_t (width) * std::uint64_t (height) * 4 + 128
                        && length <= archive.indexOffset - offset,
                    text::kInvalidTileRecord);
        expectedOffset += length;
    }
    // Without this, unused bytes between the last tile and the index would go unnoticed.
    failUnless (expectedOffset == archive.indexOffset, text::kPayloadGap);
}

std::array<int, 5> readEngineOrder (const juce::var& image)
{
    const auto* values = image["engineOrder"].getArray();
    failUnless (values != nullptr && std::size_t (values->size()) == kEffects, text::kEngineOrderMissing);
    std::array<int, 5> order {};
    std::array<bool, 5> seen {};
    for (std::size_t p = 0; p < kEffects; ++p)
    {
        auto& engine = order[p];
        // Five values, each in 0..4 and none repeated, can only be a permutation. The range is
        // tested before the value is used to look into seen.
        failUnless (readInt32 (values->getReference (int (p)), engine) && engine >= 0 && engine < int (kEffects)
                        && ! seen[std::size_t (engine)],
                    text::kInvalidEngineOrder);
        seen[std::size_t (engine)] = true;
    }
    return order;
}

juce::String readSkin (const juce::var& image, std::uint32_t version)
{
    const auto& skin = image["skin"];
    // Version 1 has no skins, so a field that is absent or empty passes and any other value is an
    // error.
    if (version == 1)
    {
        failUnless (skin.isVoid() || (skin.isString() && skin.toString().isEmpty()), text::kInvalidSkin);
        return {};
    }
    const auto name = skin.toString();
    failUnless (skin.isString()
                    && std::any_of (std::begin (kVersionTwoSkins), std::end (kVersionTwoSkins),
                                    [&name] (const char* allowed) { return name == allowed; }),
                text::kInvalidSkin);
    return skin.toString();
}

void readEntries (const juce::Array<juce::var>& images, std::uint32_t version, LosslessOrderArchive& archive)
{
    // Keyed by skin and order together, so the same order may appear once under each skin. Five
    // effects have 120 orders; with two skins that makes 240, so a valid version 2 archive holds
    // every combination exactly once.
    std::set<std::pair<juce::String, std::array<int, 5>>> seen;
    archive.entries.reserve (std::size_t (images.size()));
    for (const auto& image : images)
    {
        LosslessOrderArchive::Entry entry;
        entry.engineOrder = readEngineOrder (image);
        entry.skin = readSkin (image, version);
        failUnless (seen.emplace (entry.skin, entry.engineOrder).second, text::kDuplicateEngineOrder);
        // A digest that is missing or not a string becomes empty and fails the check below.
        entry.sourceSha256 = image["sourceSha256"].isString() ? image["sourceSha256"].toString() : juce::String();
        entry.rgbaSha256 = image["rgbaSha256"].isString() ? image["rgbaSha256"].toString() : juce::String();
        failUnless (isLowerHexDigest (entry.sourceSha256) && isLowerHexDigest (entry.rgbaSha256), text::kInvalidImageHash);
        archive.entries.push_back (std::move (entry));
    }
}

void checkTileReferences (const LosslessOrderArchive& archive)
{
    const auto* references = static_cast<const std::uint8_t*> (archive.indexBytes.getData()) + archive.tileReferencesPosition;
    // The constructor has already matched the index length to the metadata, so this count equals
    // the number of images times tilesPerImage.
    const auto count = (archive.indexBytes.getSize() - archive.tileReferencesPosition) / 4;
    for (std::size_t r = 0; r < count; ++r)
        failUnless (juce::ByteOrder::littleEndianInt (references + 4 * r) < archive.tileCount, text::kInvalidTileReference);
}
} // namespace

LosslessOrderArchive::LosslessOrderArchive (const juce::File& file, const juce::String& expectedIndexSha256, int expectedWidth,
                                            int expectedHeight, const state::CancelCheck& cancel)
    : archiveFile (file)
{
    throwIfObsolete (cancel);
    const auto inLengthRange = [] (std::int64_t size) { return size >= std::int64_t (kHeaderBytes) && size <= kMaxFileBytes; };
    failUnless (platform::isRegularFileEntry (file) && inLengthRange (file.getSize()), text::kInvalidLength);
    const platform::PositionalFile opened (file);
    failUnless (opened.isOpen(), text::kOpenFailed);
    const auto fileSize = opened.size();
    // Measured again on the opened file, because the file at this path may have changed since the
    // first look. The bounds below use this second size.
    failUnless (inLengthRange (fileSize), text::kInvalidLength);

    const auto header = readHeader (opened, std::uint64_t (fileSize));
    indexOffset = header.indexOffset;
    indexLength = header.indexLength;
    // Compared before the index is loaded, so a different archive is turned away without reading
    // up to 64 MiB.
    failUnless (isLowerHexDigest (expectedIndexSha256) && expectedIndexSha256 == header.indexSha256, text::kIndexIdentityDiffers);

    indexBytes.setSize (std::size_t (indexLength));
    failUnless (opened.readAt (indexOffset, indexBytes.getData(), indexBytes.getSize()) == indexBytes.getSize(),
                text::kIndexTruncated);
    // The header only states a digest; this one is computed from the bytes that will be used.
    failUnless (state::sha256HexOfMemoryBlock (indexBytes) == expectedIndexSha256, text::kIndexHashMismatch);

    const auto* index = static_cast<const std::uint8_t*> (indexBytes.getData());
    const auto metadataLength = juce::ByteOrder::littleEndianInt (index);
    // The sum is made in 64 bits because kMinIndexBytes is, so a large metadata length cannot wrap
    // it.
    failUnless (metadataLength >= 1 && metadataLength <= kMaxMetadataBytes && metadataLength + kMinIndexBytes <= indexLength,
                text::kInvalidMetadataLength);
    const auto metadata = parseSkinDocumentBytes (index + 4, metadataLength);
    failUnless (platform::isJsonObject (metadata) && metadata["schema"].isString()
                    && metadata["schema"].toString() == kSchemaPrefix + juce::String (header.version),
                text::kUnsupportedSchema);

    readCanvas (metadata, expectedWidth, expectedHeight, *this);
    const auto shape = readShape (metadata, header.version);
    tileSize = shape.tileSize;
    tileCount = std::size_t (shape.tileCount);
    // Both divisions round up, so a partial tile at the edge still gets a slot: 300 pixels with
    // tiles of 128 need (300 + 127) / 128 = 3.
    tilesPerRow = (canvasWidth + tileSize - 1) / tileSize;
    tilesPerImage = tilesPerRow * ((canvasHeight + tileSize - 1) / tileSize);
    // With 1000 bytes of metadata, 10 tiles and 2 images of 12 slots, the records start at 1004
    // and the references at 1484, and the index must be 1484 + 96 = 1580 bytes long.
    tileRecordsPosition = kMinIndexBytes + metadataLength;
    tileReferencesPosition = tileRecordsPosition + kTileRecordBytes * tileCount;
    const auto referenceBytes = std::uint64_t (shape.images->size()) * std::uint64_t (tilesPerImage) * 4;
    failUnless (indexLength == tileReferencesPosition + referenceBytes, text::kIndexShapeDiffers);

    // Runs only after the exact length check above, which proves that all records and references
    // lie inside indexBytes.
    walkTileRecords (*this, cancel);
    readEntries (*shape.images, header.version, *this);
    checkTileReferences (*this);
}
} // namespace tarvelo::skin::native
