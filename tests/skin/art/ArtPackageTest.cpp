/*
 * Tests the opening of art package files: which defects in digest, header or index are refused,
 * with which sentence, and what an accepted package then holds. A small valid package is built in
 * a temporary folder, changed through the writer, written and opened. Each write takes over the
 * new file digest, so a change made through the writer gets past the digest check to the rule it
 * is meant for, while bytes patched into the file afterwards do not. Other tests cover the cancel
 * check, the decoded budget, range reads and file handles.
 */
#include "content/integrity/ContentTexts.h"
#include "skin/art/ArtPackage.h"
#include "skin/art/ArtTexts.h"
#include "support/FailureText.h"
#include "support/ScopedTempFolder.h"
#include "tools/skinkit/ArtPackageWriter.h"
#include "tools/skinkit/KitDigests.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
using namespace tarvelo;
using skin::kit::ArtPackageWriter;
using skin::native::ArtPackage;
namespace text = skin::native::artText;

constexpr auto kBudget = ArtPackage::kLoadDecodedBudget;

// Two chunks: a drawn 3 × 2 picture, and a 1 × 1 placeholder whose 8-byte payload ends exactly at
// indexOffset; asset "a" names the first, "b" the second.
struct Package
{
    test::ScopedTempFolder folder;
    // Initialised from folder, so folder has to be declared first.
    juce::File file = folder.file ("art.orartpk");
    ArtPackageWriter writer;
    juce::String sha256;
    ArtPackageWriter::Written written;

    Package()
    {
        writer.addPictureChunk (skin::kit::drawPattern (3, 2, 7));
        writer.addPlaceholderChunk (1, 1, juce::MemoryBlock ("8 bytes!", 8));
        writer.addAsset ("a", 0);
        writer.addAsset ("b", 1);
    }

    void write()
    {
        written = writer.write (file);
        sha256 = written.sha256;
    }

    // Opens the package as last written and gives the failure's text, or an empty one if it was
    // accepted. The opened package is a temporary and is gone again on return.
    std::string open (const state::CancelCheck& cancel = {}, std::uint64_t budget = kBudget) const
    {
        return test::failureOf ([&] { ArtPackage (file, sha256, cancel, budget); });
    }
};

struct Row
{
    const char* name;
    std::function<void (Package&)> edit; // edits, then writes
    const char* sentence;                // nullptr: accepted
};

// Sets one value by its slash-separated path, where numbers are array positions, then writes. Only
// the pointer to the path is kept, so it must be a literal or live as long as the table.
std::function<void (Package&)> setting (const char* path, juce::var value)
{
    return [path, value] (Package& p) {
        p.writer.set (path, value);
        p.write();
    };
}

// 64 characters and valid hex, so the upper case is the only thing to refuse.
juce::String upperDigest() { return juce::String::repeatedString ("AB", 32); }

const std::vector<Row> kRows {
    { "Written", [] (Package& p) { p.write(); }, nullptr },
    { "ThirtyTwoByteFile", [] (Package& p) { p.write(); skin::kit::truncateFile (p.file, 32); }, text::kArtFileInvalid },
    { "FlippedDataByte",
      [] (Package& p) {
          p.write();
          skin::kit::patchFile (p.file, 40, juce::MemoryBlock ("\xFF", 1));
      },
      text::kArtDigestDiffers },
    { "BrokenMagicAndWrongDigest",
      [] (Package& p) {
          // Both the magic and the digest are wrong after the patch, and the digest is named: it
          // is compared before the header is judged. The next row breaks the magic through the
          // writer, which renews the digest, and so reaches the header check.
          p.write();
          skin::kit::patchFile (p.file, 0, juce::MemoryBlock ("X", 1));
      },
      text::kArtDigestDiffers },
    { "BrokenMagic", setting ("header/magic", "ORARTPX"), text::kArtInvalidHeader },
    { "Version2", setting ("header/version", 2), text::kArtUnsupportedVersion },
    { "Flags1", setting ("header/flags", 1), text::kArtUnsupportedVersion },
    { "IndexOneByteShortOfTheEnd",
      [] (Package& p) {
          p.write();
          // The first write supplies the file size and the index offset. The true index length is
          // their difference, and one less leaves the last byte of the file uncovered.
          p.writer.set ("header/indexLength", juce::int64 (p.file.getSize() - p.written.indexOffset - 1));
          p.write();
      },
      text::kArtIndexRange },
    { "IndexOffsetBelowTheHeader", setting ("header/indexOffset", 31), text::kArtIndexRange },
    { "VersionOnePointZero", setting ("version", 1.0), text::kArtIntegerExpected },
    { "Version2InTheIndex", setting ("version", 2), text::kArtIntegerRange },
    { "SchemaInAnotherCase", setting ("schema", "Orvin-Art-Package"), text::kArtUnsupportedIndex },
    { "UpperCaseCodec", setting ("codec", "PNG"), text::kArtRequiresPng },
    { "Channels", setting ("encoding/channels", "RGB"), text::kArtPixelEncoding },
    { "BitsPerChannel", setting ("encoding/bits_per_channel", 16), text::kArtIntegerRange },
    { "Alpha", setting ("encoding/alpha", "premultiplied"), text::kArtPixelEncoding },
    { "ColorEncoding", setting ("encoding/color_encoding", "linear-sRGB"), text::kArtPixelEncoding },
    { "Origin", setting ("encoding/origin", "bottom-left"), text::kArtPixelEncoding },
    { "RowOrder", setting ("encoding/row_order", "bottom-to-top"), text::kArtPixelEncoding },
    { "Packing", setting ("encoding/packing", "padded"), text::kArtPixelEncoding },
    { "EncodingNotAnObject", setting ("encoding", "RGBA"), text::kArtPixelEncoding },
    { "DescriptorAlpha", setting ("chunks/1/descriptor/alpha", "Straight"), text::kArtPixelEncoding },
    { "NoChunks", setting ("chunks", juce::Array<juce::var>()), text::kArtChunkCount },
    { "ChunkNotAnObject", setting ("chunks/1", 1), text::kArtInvalidChunk },
    { "ChunkIdsZeroTwo", setting ("chunks/1/id", 2), text::kArtChunkIds },
    { "Offset36", setting ("chunks/0/offset", 36), text::kArtChunkPlacement },
    { "TenthDescriptorKey", setting ("chunks/0/descriptor/depth", 1), text::kArtDescriptorFields },
    { "Width65536", setting ("chunks/0/descriptor/width", 65536), text::kArtIntegerRange },
    { "DecodedLengthOfAnotherSize", setting ("chunks/0/decoded_length", 28), text::kArtDecodedDimensions },
    { "UpperCaseChunkChecksum", setting ("chunks/0/rgba_sha256", upperDigest()), text::kArtChunkChecksum },
    { "TwoAssetsOnOneChunk",
      [] (Package& p) {
          p.writer.addAsset ("c", 0);
          p.write();
      },
      nullptr },
    { "NoAssets", setting ("assets", juce::Array<juce::var>()), text::kArtAssetCount },
    { "DuplicateAssetId", setting ("assets/1/id", "a"), text::kArtDuplicateAsset },
    { "AssetIdOf1025Characters", setting ("assets/0/id", juce::String::repeatedString ("x", 1025)), text::kArtAssetId },
    { "EmptyAssetId", setting ("assets/0/id", ""), text::kArtAssetId },
    { "AssetCanonicalDigestOfAnotherChunk",
      [] (Package& p) {
          p.write();
          // The first write fills the index from which chunk 1's digest is taken. That digest is
          // well formed but belongs to the other chunk, as asset "a" names chunk 0.
          p.writer.set ("assets/0/canonical_pixel_sha256", p.written.index["chunks"][1]["canonical_pixel_sha256"]);
          p.write();
      },
      text::kArtAssetIdentity },
    { "UpperCaseSourceDigest", setting ("assets/0/source_file_sha256", upperDigest()), text::kArtAssetIdentity },
    { "UnreferencedChunk",
      [] (Package& p) {
          p.writer.remove ("assets/1");
          p.write();
      },
      text::kArtUnreferencedChunks },
};

class ArtPackageRow : public testing::TestWithParam<Row>
{
};

TEST_P (ArtPackageRow, GivesItsSentence)
{
    Package p;
    GetParam().edit (p);
    EXPECT_EQ (p.open(), GetParam().sentence == nullptr ? "" : GetParam().sentence);
}

INSTANTIATE_TEST_SUITE_P (Rows, ArtPackageRow, testing::ValuesIn (kRows),
                          [] (const testing::TestParamInfo<Row>& info) { return std::string (info.param.name); });

TEST (ArtPackage, AcceptedPackageHoldsItsChunksAndAssets)
{
    Package p;
    p.write();
    const ArtPackage package (p.file, p.sha256, {}, kBudget);
    ASSERT_EQ (package.getChunks().size(), 2u);
    ASSERT_EQ (package.getAssets().size(), 2u);
    EXPECT_EQ (package.getFileSha256(), p.sha256);
    const auto& placeholder = package.getChunks()[1];
    EXPECT_EQ (placeholder.offset + placeholder.length, p.written.indexOffset); // ends exactly at the index
    // 1 × 1 × 4 bytes: the decoded length follows from the dimensions and not from the payload,
    // which has 8 bytes.
    EXPECT_EQ (placeholder.decodedLength, 4);
    const auto& drawn = package.getChunks()[0];
    EXPECT_EQ (drawn.width, 3);
    EXPECT_EQ (drawn.height, 2);
    EXPECT_EQ (drawn.canonicalPixelSha256, skin::kit::canonicalPixelSha256 (p.writer.picture (0)));
    EXPECT_EQ (package.getAssets().at ("a").canonicalPixelSha256, drawn.canonicalPixelSha256);
    EXPECT_EQ (package.getAssets().at ("b").chunk, 1);
}

TEST (ArtPackage, TextAfterTheIndexRootIsTheReadersNestedText)
{
    Package p;
    p.writer.replaceText ("}", "} 0");
    p.write();
    EXPECT_EQ (p.open(), std::string (text::kArtIndexInvalidJson) + text::kInvalidJson + text::kTrailingBytes);
    Package duplicate;
    // The second codec has the same value, yet the repeated key alone is refused.
    duplicate.writer.replaceText ("\"codec\": \"png\"", "\"codec\": \"png\", \"codec\": \"png\"");
    duplicate.write();
    EXPECT_EQ (duplicate.open(), std::string (text::kArtIndexInvalidJson) + text::kInvalidJson + text::kDuplicateKey);
}

TEST (ArtPackage, DigestFormIsCheckedBeforeAnyReadAndCancelAtTheFirstRead)
{
    Package p;
    p.write();
    int calls = 0;
    const state::CancelCheck counting = [&calls] { ++calls; return false; };
    // The same digest in upper case is refused by its form. No call of the check means that
    // nothing was read yet.
    p.sha256 = p.sha256.toUpperCase();
    EXPECT_EQ (p.open (counting), text::kArtDigestRequired);
    EXPECT_EQ (calls, 0);
    p.sha256 = p.written.sha256;
    EXPECT_EQ (p.open ([] { return true; }), text::kArtChecksumSuperseded);
}

TEST (ArtPackage, CountingCheckIsAskedThreeTimesOverThreeMebibytesLessOneByte)
{
    // A zero chunk pads the data region, then an asset id of the last few bytes lands the whole
    // file on 3 MiB − 1 bytes.
    constexpr std::int64_t kWanted = 3 * 1024 * 1024 - 1;
    Package p;
    p.write();
    auto gap = (kWanted - p.file.getSize()) / 8 * 8;
    p.writer.addPlaceholderChunk (1, 1, juce::MemoryBlock (std::size_t (gap), true));
    p.writer.addAsset ("gap", 2);
    p.write();
    const auto over = p.file.getSize() - kWanted; // the new chunk's and asset's index entries
    ASSERT_GT (over, 0);
    auto shorter = Package();
    // The first build only measured the overshoot, which is now taken off the payload, rounded up
    // to a multiple of 8 so that the file ends slightly short. An overshoot of 300 bytes shrinks
    // the payload by 304.
    shorter.writer.addPlaceholderChunk (1, 1, juce::MemoryBlock (std::size_t (gap - (over + 7) / 8 * 8), true));
    shorter.writer.addAsset ("gap", 2);
    shorter.write();
    const auto shortBy = kWanted - shorter.file.getSize();
    ASSERT_GE (shortBy, 0);
    // The id can grow one byte at a time, which the payload, kept to multiples of 8, can't: 4
    // missing bytes give "gapxxxx".
    shorter.writer.set ("assets/2/id", "gap" + juce::String::repeatedString ("x", int (shortBy)));
    shorter.write();
    ASSERT_EQ (shorter.file.getSize(), kWanted);
    int calls = 0;
    EXPECT_EQ (shorter.open ([&calls] { ++calls; return false; }), "");
    // Fits one question for each mebibyte begun: 3,145,727 bytes are two full ones and a third
    // that lacks a byte.
    EXPECT_EQ (calls, 3);
}

TEST (ArtPackage, ThreeLargeChunksPassTheBudgetAtTheThird)
{
    for (const int count : { 2, 3 })
    {
        Package p;
        for (int i = 0; i < count; ++i)
        {
            // Each chunk declares 8192 × 6400 × 4 bytes, 200 MiB, with a payload of just 8 bytes.
            // Two make 400 MiB and pass, three make 600 MiB and don't, so the budget is applied to
            // the declared sizes without decoding anything.
            p.writer.addPlaceholderChunk (8192, 6400, juce::MemoryBlock ("8 bytes!", 8));
            p.writer.addAsset ("large" + juce::String (i), 2 + i);
        }
        p.write();
        EXPECT_EQ (p.open(), count == 3 ? text::kArtOverBudget : "") << count;
    }
}

TEST (ArtPackage, ReadRangeReadsExactlyTheBytesAskedFor)
{
    Package p;
    p.write();
    ArtPackage package (p.file, p.sha256, {}, kBudget);
    juce::MemoryBlock file;
    ASSERT_TRUE (p.file.loadFileAsData (file));
    const auto size = std::int64_t (file.getSize());
    // In turn: a start before the file, an end one byte past it, a start past it even with nothing
    // to read, a negative length, and one byte over the limit for a single read.
    const std::vector<std::pair<std::int64_t, std::int64_t>> refused { { -1, 1 }, { size - 1, 2 }, { size + 1, 0 },
                                                                       { 0, -1 }, { 0, ArtPackage::kMaxReadBytes + 1 } };
    for (const auto& [offset, length] : refused)
        EXPECT_EQ (test::failureOf ([&] { package.readRange (offset, length); }), text::kArtReadRange) << offset << "+" << length;
    for (const auto& [offset, length] : std::vector<std::pair<std::int64_t, std::int64_t>> { { 0, size }, { 5, 11 }, { size, 0 } })
    {
        const auto bytes = package.readRange (offset, length);
        ASSERT_EQ (std::int64_t (bytes.getSize()), length);
        // An empty block may have no data pointer, which memcmp must not be given.
        if (length > 0)
        {
            EXPECT_EQ (std::memcmp (bytes.getData(), static_cast<const char*> (file.getData()) + offset, std::size_t (length)), 0);
        }
    }
}

// Counts the entries of the process's descriptor folder, which exists on Linux. A descriptor that
// the listing itself opens is counted on every call, so only the difference between two calls
// means something.
int openDescriptors()
{
    return juce::File ("/proc/self/fd").getNumberOfChildFiles (juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles);
}

TEST (ArtPackage, FailedOpenLeavesNoFileOpen)
{
    Package p;
    p.writer.set ("codec", "PNG");
    p.write();
    const auto before = openDescriptors();
    // The three failures fall at different stages: in the index, before any read because of the
    // digest's form, and at a file that doesn't exist. Repeating them makes leaked handles add up.
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ (p.open(), text::kArtRequiresPng);
        EXPECT_EQ (test::failureOf ([&] { ArtPackage (p.file, "0", {}, kBudget); }), text::kArtDigestRequired);
        EXPECT_EQ (test::failureOf ([&] { ArtPackage (p.folder.file ("missing"), p.sha256, {}, kBudget); }), text::kArtFileInvalid);
    }
    EXPECT_EQ (openDescriptors(), before);
}

TEST (ArtPackage, IntegerInTakesOnlyIntegers)
{
    EXPECT_EQ (ArtPackage::integerIn (7, 0, 9), 7);
    EXPECT_EQ (ArtPackage::integerIn (juce::int64 (1) << 40, 0, juce::int64 (1) << 41), juce::int64 (1) << 40);
    // A juce::var would convert these to a number on request, so the type itself has to be looked
    // at: even 1.0 is refused.
    for (const auto& value : { juce::var (1.0), juce::var ("1"), juce::var (true), juce::var() })
        EXPECT_EQ (test::failureOf ([&] { ArtPackage::integerIn (value, 0, 9); }), text::kArtIntegerExpected);
    EXPECT_EQ (test::failureOf ([] { ArtPackage::integerIn (10, 0, 9); }), text::kArtIntegerRange);
}
} // namespace
