/*
 * Opens an art package and checks it in layers: size, whole-file digest, header, then the JSON
 * index with its chunks and assets. Each layer relies on the one before, and a failure throws out
 * of the constructor, so no half-checked object is left. Digest, header and range reads share one
 * stream and its position, so readHeader and readRange seek before they read.
 */
#include "skin/art/ArtPackage.h"

#include "content/integrity/Sha256Digests.h"
#include "skin/art/ArtTexts.h"
#include "skin/art/StrictJsonReader.h"

#include <cstring>
#include <stdexcept>

namespace tarvelo::skin::native
{
namespace
{
[[noreturn]] void fail (const char* sentence) { throw std::runtime_error (sentence); }

constexpr char kMagic[8] = { 'O', 'R', 'A', 'R', 'T', 'P', 'K', '\0' };
constexpr std::int32_t kVersion = 1;
constexpr std::int32_t kFlags = 0;
} // namespace

ArtPackage::CancellableInput::CancellableInput (juce::InputStream& input, const state::CancelCheck& check) noexcept
    : source (input), cancel (check)
{
}

int ArtPackage::CancellableInput::read (void* destination, int maxBytes)
{
    // The allowance starts at 0, which makes the first read ask. It may be overshot: with 10 bytes
    // left, a read of 4,096 is still delivered whole and the next call asks.
    if (allowance < 1)
    {
        if (cancel && cancel())
            fail (artText::kArtChecksumSuperseded);
        allowance = kCheckBytes;
    }
    const auto got = source.read (destination, maxBytes);
    if (got > 0)
        allowance -= got;
    return got;
}

ArtPackage::ArtPackage (const juce::File& file, const juce::String& expectedSha256, const state::CancelCheck& cancel,
                        std::uint64_t decodedBudget)
    : stream (std::make_unique<platform::RegularFileInputStream> (file))
{
    // A file that did not open counts as 0 bytes and is refused by the same test as one with no
    // room for an index after its header.
    fileSize = stream->openedOk() ? stream->getTotalLength() : 0;
    if (fileSize <= kHeaderBytes || fileSize > kMaxFileBytes)
        fail (artText::kArtFileInvalid);
    if (! state::isSha256Digest (expectedSha256))
        fail (artText::kArtDigestRequired);
    CancellableInput input (*stream, cancel);
    fileSha256 = state::sha256HexOfStream (input);
    if (fileSha256 != expectedSha256)
        fail (artText::kArtDigestDiffers);

    const auto indexOffset = readHeader();
    const auto index = readIndexDocument (indexOffset);
    auto* root = index.getDynamicObject();
    if (root == nullptr || index["schema"].toString() != "orvin-art-package")
        fail (artText::kArtUnsupportedIndex);
    (void) integerIn (index["version"], kVersion, kVersion);
    if (index["codec"].toString() != "png")
        fail (artText::kArtRequiresPng);
    checkPixelEncoding (index["encoding"]);
    readChunks (index["chunks"], indexOffset, decodedBudget);
    readAssets (index["assets"]);
}

ArtPackage::~ArtPackage() = default;

std::int64_t ArtPackage::readHeader()
{
    if (! stream->setPosition (0))
        fail (artText::kArtCannotSeek);
    char header[kHeaderBytes] {};
    const auto got = stream->read (header, int (kHeaderBytes));
    if (got < int (sizeof kMagic) || std::memcmp (header, kMagic, sizeof kMagic) != 0)
        fail (artText::kArtInvalidHeader);
    // The fields are little-endian: version at 8, flags at 12, index offset at 16 and index length
    // at 24.
    const auto version = std::int32_t (juce::ByteOrder::littleEndianInt (header + 8));
    const auto flags = std::int32_t (juce::ByteOrder::littleEndianInt (header + 12));
    if (version != kVersion || flags != kFlags)
        fail (artText::kArtUnsupportedVersion);
    const auto indexOffset = std::int64_t (juce::ByteOrder::littleEndianInt64 (header + 16));
    const auto indexLength = std::int64_t (juce::ByteOrder::littleEndianInt64 (header + 24));
    // The index must run exactly to the end of the file: with 1,000 bytes and an offset of 900,
    // only a length of 100 passes. Stored values too large for a signed number turn negative and
    // fail the lower bounds.
    if (indexOffset < kHeaderBytes || indexOffset > fileSize || indexLength < 1 || indexLength > kMaxIndexBytes
        || indexLength != fileSize - indexOffset)
        fail (artText::kArtIndexRange);
    return indexOffset;
}

juce::var ArtPackage::readIndexDocument (std::int64_t indexOffset)
{
    // Kept outside the try, so a failed read keeps its own sentence and only parsing errors get
    // the invalid-JSON prefix.
    const auto bytes = readRange (indexOffset, fileSize - indexOffset);
    try
    {
        StrictJsonReader reader (static_cast<const std::uint8_t*> (bytes.getData()), bytes.getSize(),
                                 std::uint64_t (kMaxIndexBytes), std::uint64_t (kMaxIndexValues), {});
        return reader.readDocument();
    }
    catch (const std::exception& e)
    {
        throw std::runtime_error (std::string (artText::kArtIndexInvalidJson) + e.what());
    }
}

juce::MemoryBlock ArtPackage::readRange (std::int64_t offset, std::int64_t length)
{
    // Compares length with the bytes left instead of adding it to offset, as that sum could
    // overflow. The read limit also keeps length within an int for the casts below.
    if (offset < 0 || offset > fileSize || length < 0 || fileSize - offset < length || length > kMaxReadBytes)
        fail (artText::kArtReadRange);
    if (! stream->setPosition (offset))
        fail (artText::kArtSeekFailed);
    juce::MemoryBlock bytes (static_cast<std::size_t> (length));
    if (stream->read (bytes.getData(), int (length)) != int (length))
        fail (artText::kArtReadTruncated);
    return bytes;
}

std::int64_t ArtPackage::integerIn (const juce::var& value, std::int64_t min, std::int64_t max)
{
    // The type is tested before the cast because a var would silently convert a string or a
    // boolean to a number.
    if (! value.isInt() && ! value.isInt64())
        fail (artText::kArtIntegerExpected);
    const auto integer = std::int64_t (static_cast<juce::int64> (value));
    if (integer < min || integer > max)
        fail (artText::kArtIntegerRange);
    return integer;
}
} // namespace tarvelo::skin::native
