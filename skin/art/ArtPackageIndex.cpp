// The art package index: the package's pixel encoding, then every chunk and every asset, in the
// order their sentences are checked.
#include "content/integrity/Sha256Digests.h"
#include "skin/art/ArtPackage.h"
#include "skin/art/ArtTexts.h"
#include "skin/art/DecodedBudget.h"

#include <stdexcept>

namespace tarvelo::skin::native
{
namespace
{
[[noreturn]] void fail (const char* sentence) { throw std::runtime_error (sentence); }

// Bounds the chunk list and the asset list alike, which keeps counts and ids well inside an int.
constexpr int kMaxEntries = 100'000;
constexpr std::int64_t kMaxSide = 65'535;
// One pixel: 1 × 1 × 4 bytes.
constexpr std::int64_t kSmallestDecoded = 4;
// 256 MiB for a single chunk, which an 8192 × 8192 image fills exactly: 8192 × 8192 × 4 =
// 268,435,456.
constexpr std::int64_t kMaxDecoded = 268'435'456;
constexpr std::int64_t kBytesPerPixel = 4;
constexpr std::int64_t kChunkAlignment = 8;
constexpr std::int64_t kMaxAssetIdCharacters = 1024;
constexpr int kDescriptorFields = 9; // the pixel encoding and the size

// The pixel encoding's texts; bits_per_channel sits between channels and alpha.
struct EncodingText
{
    const char* key;
    const char* value;
};
constexpr EncodingText kChannels { "channels", "RGBA" };
constexpr EncodingText kEncodingTexts[] {
    { "alpha", "straight" },        { "color_encoding", "display-referred-sRGB" }, { "origin", "top-left" },
    { "row_order", "top-to-bottom" }, { "packing", "tight" },
};
constexpr std::int64_t kBitsPerChannel = 8;

// A missing member reads as a void var, whose text equals none of the expected values, so absence
// and a wrong value fail alike. The comparison is exact, case included.
void requireText (const juce::var& object, const EncodingText& text)
{
    if (object[text.key].toString() != text.value)
        fail (artText::kArtPixelEncoding);
}

int entryCount (const juce::var& list, const char* sentence)
{
    if (! list.isArray() || list.size() < 1 || list.size() > kMaxEntries)
        fail (sentence);
    return list.size();
}

bool isDigestText (const juce::var& value) { return value.isString() && state::isSha256Digest (value.toString()); }
} // namespace

// Accepts one encoding only, the same values that canonicalDescriptorText writes, so the two
// tables must change together. Extra members pass here; readChunks catches them in a chunk's
// descriptor by counting.
void ArtPackage::checkPixelEncoding (const juce::var& encoding)
{
    if (encoding.getDynamicObject() == nullptr)
        fail (artText::kArtPixelEncoding);
    requireText (encoding, kChannels);
    (void) integerIn (encoding["bits_per_channel"], kBitsPerChannel, kBitsPerChannel);
    for (const auto& text : kEncodingTexts)
        requireText (encoding, text);
}

// Appends to chunks, which must be empty on entry because readAssets takes a chunk's id as its
// position there. A throw leaves the entries read so far in place.
void ArtPackage::readChunks (const juce::var& list, std::int64_t indexOffset, std::uint64_t decodedBudget)
{
    const auto count = entryCount (list, artText::kArtChunkCount);
    chunks.reserve (std::size_t (count));
    std::int64_t previousEnd = kHeaderBytes;
    std::uint64_t decodedTotal = 0;
    for (int i = 0; i < count; ++i)
    {
        const auto& entry = list[i];
        if (entry.getDynamicObject() == nullptr)
            fail (artText::kArtInvalidChunk);
        if (integerIn (entry["id"], 0, kMaxEntries - 1) != i)
            fail (artText::kArtChunkIds);
        Chunk chunk;
        chunk.offset = integerIn (entry["offset"], kHeaderBytes, indexOffset);
        chunk.length = integerIn (entry["length"], 1, kMaxReadBytes);
        // Chunks stand in file order on 8-byte boundaries, and gaps between them pass. The end is
        // tested without forming offset + length: with indexOffset 1000 and offset 992, length 8
        // passes and 9 fails. A chunk ending at 1001 lets the next begin at 1008 at the earliest.
        if (chunk.offset % kChunkAlignment != 0 || chunk.offset < previousEnd || indexOffset - chunk.offset < chunk.length)
            fail (artText::kArtChunkPlacement);
        const auto& descriptor = entry["descriptor"];
        checkPixelEncoding (descriptor);
        // checkPixelEncoding has thrown unless this is an object, so the pointer is not null here.
        // Seven encoding members, width and height make nine; one more of any name is refused.
        if (descriptor.getDynamicObject()->getProperties().size() != kDescriptorFields)
            fail (artText::kArtDescriptorFields);
        chunk.width = std::int32_t (integerIn (descriptor["width"], 1, kMaxSide));
        chunk.height = std::int32_t (integerIn (descriptor["height"], 1, kMaxSide));
        chunk.decodedLength = integerIn (entry["decoded_length"], kSmallestDecoded, kMaxDecoded);
        // Widened before multiplying, since two sides of 65,535 give 17,179,344,900 bytes, beyond
        // 32 bits.
        if (chunk.decodedLength != std::int64_t (chunk.width) * chunk.height * kBytesPerPixel)
            fail (artText::kArtDecodedDimensions);
        // Tested before the addition, so decodedTotal never passes the budget. After a total of
        // 40, a chunk of 60 bytes still fits a budget of 100; one of 64 does not.
        if (exceedsDecodedBudget (decodedTotal, std::uint64_t (chunk.decodedLength), decodedBudget))
            fail (artText::kArtOverBudget);
        decodedTotal += std::uint64_t (chunk.decodedLength);
        for (const auto* key : { "payload_sha256", "rgba_sha256", "canonical_pixel_sha256" })
            if (! isDigestText (entry[key]))
                fail (artText::kArtChunkChecksum);
        chunk.payloadSha256 = entry["payload_sha256"].toString();
        chunk.rgbaSha256 = entry["rgba_sha256"].toString();
        chunk.canonicalPixelSha256 = entry["canonical_pixel_sha256"].toString();
        previousEnd = chunk.offset + chunk.length;
        chunks.push_back (std::move (chunk));
    }
}

// Needs the chunks from readChunks: each asset names a chunk by position and must repeat that
// chunk's canonical digest. Several assets may share a chunk.
void ArtPackage::readAssets (const juce::var& list)
{
    const auto count = entryCount (list, artText::kArtAssetCount);
    std::vector<bool> referenced (chunks.size(), false);
    std::size_t distinct = 0;
    for (int i = 0; i < count; ++i)
    {
        const auto& entry = list[i];
        const auto& id = entry["id"];
        if (! id.isString() || id.toString().isEmpty() || id.toString().length() > kMaxAssetIdCharacters)
            fail (artText::kArtAssetId);
        Asset asset { id.toString(), integerIn (entry["chunk"], 0, std::int64_t (chunks.size()) - 1), {}, {} };
        const auto& canonical = entry["canonical_pixel_sha256"];
        // The canonical digest needs no test of its form, as it must equal one that readChunks has
        // already tested. The source digest has no counterpart here, so its form is all that is
        // checked.
        if (! isDigestText (entry["source_file_sha256"]) || ! canonical.isString()
            || canonical.toString() != chunks[std::size_t (asset.chunk)].canonicalPixelSha256)
            fail (artText::kArtAssetIdentity);
        if (assets.count (asset.id) != 0)
            fail (artText::kArtDuplicateAsset);
        asset.sourceFileSha256 = entry["source_file_sha256"].toString();
        asset.canonicalPixelSha256 = canonical.toString();
        if (! referenced[std::size_t (asset.chunk)])
        {
            referenced[std::size_t (asset.chunk)] = true;
            ++distinct;
        }
        // A separate copy, because asset is moved from in the same call and its own id could be
        // emptied before the key is built.
        const auto key = asset.id;
        assets.emplace (key, std::move (asset));
    }
    // Three chunks with assets on 0, 0 and 2 give distinct 2, so the package is refused for chunk
    // 1.
    if (distinct < chunks.size())
        fail (artText::kArtUnreferencedChunks);
}
} // namespace tarvelo::skin::native
