#include "support/ScopedTempFolder.h"
#include "tools/skinkit/ArtPackageWriter.h"
#include "tools/skinkit/KitDigests.h"
#include "tools/skinkit/KitDocument.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace
{
using namespace tarvelo;
using namespace tarvelo::skin::kit;

TEST (SkinKitDigests, CanonicalDigestOfTheGoldenImage)
{
    // Computed once with sha256sum over the descriptor text, one zero byte and the RGBA bytes.
    const Picture golden { 2, 1, { 0x11, 0x22, 0x33, 0xFF, 0x44, 0x55, 0x66, 0xFF } };
    const auto descriptor = canonicalDescriptorText (2, 1);
    EXPECT_EQ (descriptor, R"({"alpha":"straight","bits_per_channel":8,"channels":"RGBA","color_encoding":"display-referred-sRGB",)"
                           R"("height":1,"origin":"top-left","packing":"tight","row_order":"top-to-bottom","width":2})");
    EXPECT_EQ (descriptor.getNumBytesAsUTF8(), 187u);
    EXPECT_EQ (canonicalPixelSha256 (golden), "874a8376239cbf863831ee6adff4e2182a99a0b0a453eb345dacc3e722ad6f22");
    EXPECT_EQ (sha256Of (golden.rgba.data(), golden.rgba.size()), "87c98bdc1475a71f49e6d1c7e1161e6e9370c01251e95d2adde28dc39dae2fd4");
}

ArtPackageWriter twoChunks()
{
    ArtPackageWriter writer;
    writer.addPictureChunk (drawPattern (4, 3, 1));
    writer.addPictureChunk (drawPattern (2, 2, 2, false), { PngColour::rgba16 });
    writer.addAsset ("first", 0);
    writer.addAsset ("second", 1);
    return writer;
}

juce::MemoryBlock bytesOf (const juce::File& file)
{
    juce::MemoryBlock bytes;
    file.loadFileAsData (bytes);
    return bytes;
}

TEST (SkinKitArtPackageWriter, TwoWritesOfOneDocumentGiveTheSameBytes)
{
    const test::ScopedTempFolder folder;
    auto one = twoChunks(), two = twoChunks();
    const auto first = one.write (folder.file ("one"));
    const auto second = two.write (folder.file ("two"));
    EXPECT_EQ (first.sha256, second.sha256);
    EXPECT_EQ (bytesOf (first.file), bytesOf (second.file));
    EXPECT_EQ (one.write (folder.file ("again")).sha256, first.sha256);
}

// The index fields that differ between two documents, as paths.
void collectDifferences (const juce::var& a, const juce::var& b, const juce::String& path, juce::StringArray& out)
{
    if (a.isArray() && b.isArray() && a.size() == b.size())
    {
        for (int i = 0; i < a.size(); ++i)
            collectDifferences (a[i], b[i], path + "/" + juce::String (i), out);
        return;
    }
    if (a.isObject() && b.isObject())
    {
        for (const auto& property : a.getDynamicObject()->getProperties())
            collectDifferences (property.value, b[property.name], path + "/" + property.name.toString(), out);
        return;
    }
    if (! a.equalsWithSameType (b))
        out.add (path.substring (1));
}

juce::StringArray differences (const juce::var& a, const juce::var& b)
{
    juce::StringArray out;
    collectDifferences (a, b, "", out);
    return out;
}

TEST (SkinKitArtPackageWriter, AnEditChangesItsFieldAndTheDigestsThatDependOnIt)
{
    const test::ScopedTempFolder folder;
    auto writer = twoChunks();
    const auto before = writer.write (folder.file ("before"));

    writer.set ("chunks/0/descriptor/width", 5);
    const auto edited = writer.write (folder.file ("edited"));
    EXPECT_EQ (differences (before.index, edited.index), juce::StringArray ({ "chunks/0/descriptor/width" }));
    EXPECT_NE (edited.sha256, before.sha256);

    // One pixel of the last picture, so no payload moves: its chunk's digests and its asset's follow.
    auto repainted = twoChunks();
    repainted.write (folder.file ("base"));
    repainted.picture (1).pixel (1, 1)[0] ^= 0x40;
    const auto after = repainted.write (folder.file ("repainted"));
    auto changed = differences (before.index, after.index);
    changed.removeString ("chunks/1/length"); // the PNG's compressed size may follow the pixel
    EXPECT_EQ (changed, juce::StringArray ({ "chunks/1/payload_sha256", "chunks/1/rgba_sha256", "chunks/1/canonical_pixel_sha256",
                                             "assets/1/source_file_sha256", "assets/1/canonical_pixel_sha256" }));
    EXPECT_EQ (after.index["chunks"][1]["rgba_sha256"].toString(),
               sha256Of (repainted.picture (1).rgba.data(), repainted.picture (1).rgba.size()));

    repainted.picture (1).pixel (0, 0)[1] ^= 0x40;
    repainted.keepStale ("chunks/1/rgba_sha256");
    const auto stale = repainted.write (folder.file ("stale"));
    EXPECT_EQ (stale.index["chunks"][1]["rgba_sha256"], after.index["chunks"][1]["rgba_sha256"]);
    EXPECT_NE (stale.index["chunks"][1]["canonical_pixel_sha256"], after.index["chunks"][1]["canonical_pixel_sha256"]);
}

TEST (SkinKitArtPackageWriter, HeaderFieldsAndTextEditsReachTheFile)
{
    const test::ScopedTempFolder folder;
    auto writer = twoChunks();
    writer.set ("header/flags", 3);
    writer.replaceText ("}", "}\n\n");
    const auto written = writer.write (folder.file ("edited"));
    const auto bytes = bytesOf (written.file);
    const auto* data = static_cast<const std::uint8_t*> (bytes.getData());
    EXPECT_EQ (std::memcmp (data, "ORARTPK\0", 8), 0);
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (data + 12), 3u);
    EXPECT_EQ (std::int64_t (juce::ByteOrder::littleEndianInt64 (data + 16)), written.indexOffset);
    EXPECT_EQ (std::int64_t (juce::ByteOrder::littleEndianInt64 (data + 24)), std::int64_t (bytes.getSize()) - written.indexOffset);
    EXPECT_EQ (data[bytes.getSize() - 1], '\n');
    EXPECT_EQ (written.sha256, sha256Of (bytes));
}

TEST (SkinKitDocument, PathsReachObjectsAndArrays)
{
    auto root = juce::JSON::parse (R"({"a":[{"b":1},{"b":2}],"c":{}})");
    setAtPath (root, "a/1/b", 5);
    setAtPath (root, "c/d", "new");
    removeAtPath (root, "a/0");
    EXPECT_EQ (int (valueAtPath (root, "a/0/b")), 5);
    EXPECT_EQ (valueAtPath (root, "c/d").toString(), "new");
    EXPECT_EQ (countValues (root), 6u); // root, a, a/0, a/0/b, c, c/d
    EXPECT_THROW (setAtPath (root, "x/y", 1), std::invalid_argument);
    EXPECT_THROW (removeAtPath (root, "c/missing"), std::invalid_argument);
}
} // namespace

namespace
{
TEST (SkinKitFiles, SparseExtensionKeepsTheStartAndUsesNoDisk)
{
    const tarvelo::test::ScopedTempFolder folder;
    const auto file = folder.file ("sparse.png");
    const auto png = tarvelo::skin::kit::writePng (tarvelo::skin::kit::drawFlat (1, 1, 0x102030FF));
    ASSERT_TRUE (file.replaceWithData (png.getData(), png.getSize()));
    constexpr std::int64_t kPast64MiB = 64 * 1024 * 1024 + 1;
    tarvelo::skin::kit::extendFileSparse (file, kPast64MiB);
    EXPECT_EQ (file.getSize(), kPast64MiB);
    struct stat status {};
    ASSERT_EQ (stat (file.getFullPathName().toRawUTF8(), &status), 0);
    EXPECT_LT (std::int64_t (status.st_blocks) * 512, 1024 * 1024); // a hole, not 64 MiB of zeros
    juce::FileInputStream in (file);
    juce::MemoryBlock start;
    in.readIntoMemoryBlock (start, std::ptrdiff_t (png.getSize()));
    EXPECT_EQ (start, png);
    EXPECT_THROW (tarvelo::skin::kit::extendFileSparse (file, 10), std::invalid_argument);
}
} // namespace
