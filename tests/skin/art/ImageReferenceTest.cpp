/*
 * Checks how loadImageReference turns a JSON-like reference into an image, either from decoded
 * package art or from a PNG file named by path and digest. ImageFolder writes a real folder of
 * good and deliberately broken files, and the table rows each build a reference from it and name
 * the sentence that must come back. Besides the image, the tests follow the caller's byte counter:
 * a loaded file adds width × height × 4, while a refusal or an already decoded asset leaves it as
 * it was.
 */
#include "skin/art/ArtTexts.h"
#include "skin/art/ImageReference.h"
#include "support/KitArtPackage.h"
#include "tools/skinkit/KitDigests.h"
#include "tools/skinkit/KitPng.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
using namespace tarvelo;
using skin::native::ArtPackage;
using skin::native::ExpectedPixelSize;
namespace text = skin::native::artText;

constexpr std::uint64_t kBudget = ArtPackage::kLoadDecodedBudget;

// A package folder with PNG files written by the kit, and the decoded art of a one-asset package.
struct ImageFolder
{
    // Has to stay the first member, because folder is initialised from it.
    test::KitArtPackage art;
    juce::File folder = art.folder.file ("package");
    ArtPackage::Decoded decoded;
    skin::kit::Picture knob = skin::kit::drawPattern (3, 2, 17, false);

    ImageFolder()
    {
        // Comes first, since the files below are written into it.
        folder.createDirectory();
        // One patch gives the asset knob-0, so knob-1 serves as the unknown id.
        art.addKnobPatches (1);
        art.write();
        decoded = art.decode();
        put ("knob.png", skin::kit::writePng (knob));
        folder.getChildFile ("empty.png").create();
        put ("header.png", skin::kit::writePngHeaderOnly (1, 1));
        // A PNG signature of 8 bytes plus an IHDR chunk of 25 makes 33, so 32 bytes cut the header
        // one short. The block copies the bytes while the temporary it reads from is still alive.
        put ("short.png", juce::MemoryBlock (skin::kit::writePngHeaderOnly (1, 1).getData(), 32));
        put ("zero-wide.png", skin::kit::writePngHeaderOnly (0, 4));
        // One past the limit of 8192 in one direction, with the other side small, so that the side
        // length is refused and not the byte cost. The 8192 × 8192 file below sits on the limit
        // and gets past this rule.
        put ("too-wide.png", skin::kit::writePngHeaderOnly (8193, 4));
        put ("too-tall.png", skin::kit::writePngHeaderOnly (4, 8193));
        put ("huge.png", skin::kit::writePngHeaderOnly (8192, 8192));
        put ("sparse.png", skin::kit::writePng (skin::kit::drawFlat (1, 1, 0x102030FF)));
        skin::kit::extendFileSparse (folder.getChildFile ("sparse.png"), 64 * 1024 * 1024 + 1);
        folder.getChildFile ("sub").createDirectory();
        // The target lies inside the package, so the refusal must be for the link itself. A link
        // that could not be made has to stop the test: an absent file gives the same sentence, and
        // the row would pass without testing links.
        if (! folder.getChildFile ("knob.png").createSymbolicLink (folder.getChildFile ("sub/link.png"), true))
            throw std::runtime_error ("no link");
    }

    // Const because it changes the disk and no member, which lets a test add files to a const
    // ImageFolder.
    void put (const char* name, const juce::MemoryBlock& bytes) const
    {
        folder.getChildFile (name).replaceWithData (bytes.getData(), bytes.getSize());
    }

    [[nodiscard]] juce::String digestOf (const juce::String& name) const
    {
        juce::MemoryBlock bytes;
        folder.getChildFile (name).loadFileAsData (bytes);
        return skin::kit::sha256Of (bytes);
    }

    // {"path": name, "sha256": the file's own digest}
    [[nodiscard]] juce::var fileReference (const juce::String& name) const
    {
        // Names that are no regular file, such as a folder or an absent path, have nothing to
        // hash. They get a dummy digest, since their rows must be refused for the path.
        return referenceTo (name, folder.getChildFile (name).existsAsFile() ? digestOf (name) : juce::String ("0"));
    }

    static juce::var referenceTo (const juce::String& name, const juce::String& sha256)
    {
        // No delete is needed: the returned var takes shared ownership of the reference-counted
        // object.
        auto* object = new juce::DynamicObject();
        object->setProperty ("path", name);
        object->setProperty ("sha256", sha256);
        return object;
    }
};

juce::var assetReference (const juce::String& id)
{
    auto* object = new juce::DynamicObject();
    object->setProperty ("assetId", id);
    return object;
}

struct Row
{
    // Becomes part of the test's name, so it must be unique and made of letters, digits and
    // underscores.
    const char* name;
    // A function and not a finished value, because the table is built before any test runs, when
    // there is no folder to take digests from.
    std::function<juce::var (const ImageFolder&)> reference;
    // Null means that the load must succeed.
    const char* sentence;
    // The default accepts any size, as the AnySize row shows.
    ExpectedPixelSize expected = {};
    bool withArt = true;
};

std::function<juce::var (const ImageFolder&)> file (const char* name)
{
    return [name] (const ImageFolder& f) { return f.fileReference (name); };
}

std::function<juce::var (const ImageFolder&)> fileWithDigest (const char* name, juce::String sha256)
{
    return [name, sha256] (const ImageFolder&) { return ImageFolder::referenceTo (name, sha256); };
}

// Rows that use file() carry the file's true digest, so a later check has to refuse them. Some
// rows break two rules to fix the order of checks: the sparse file is too large and has a wrong
// digest, and the size sentence must win. The 33-byte file has a complete header but no pixels, so
// it gets as far as the decoder.
const std::vector<Row> kRows {
    { "AssetWithoutDecodedArt", [] (const ImageFolder&) { return assetReference ("knob-0"); }, text::kPackedArtWithoutPackage, {}, false },
    { "UnknownAsset", [] (const ImageFolder&) { return assetReference ("knob-1"); }, text::kMissingPackedArtAsset },
    { "EmptyPath", file (""), text::kRelativeImagePath },
    { "RootedPath", file ("/x"), text::kRelativeImagePath },
    { "BackslashPath", file ("\\x"), text::kRelativeImagePath },
    { "DrivePath", file ("C:x"), text::kRelativeImagePath },
    { "ParentPath", file ("../x"), text::kImageOutsidePackage },
    { "MissingFile", file ("absent.png"), text::kImageOutsidePackage },
    { "Folder", file ("sub"), text::kImageOutsidePackage },
    { "LinkIsNotFollowed", file ("sub/link.png"), text::kImageOutsidePackage },
    { "EmptyFile", file ("empty.png"), text::kImagePayloadSize },
    { "SparseFilePast64MiBWithAWrongDigest", fileWithDigest ("sparse.png", juce::String::repeatedString ("0", 64)), text::kImagePayloadSize },
    { "UpperCaseDigest",
      [] (const ImageFolder& f) { return ImageFolder::referenceTo ("knob.png", f.digestOf ("knob.png").toUpperCase()); },
      text::kImageSha256Mismatch },
    { "ThirtyTwoBytes", file ("short.png"), text::kExpectedPngIhdr },
    { "ThirtyThreeBytesPassTheHeaderAndFailToDecode", file ("header.png"), text::kPngDecodeDimensions },
    { "WidthZero", file ("zero-wide.png"), text::kPngDimensionsContract },
    { "Width8193", file ("too-wide.png"), text::kPngDimensionsContract },
    { "Height8193", file ("too-tall.png"), text::kPngDimensionsContract },
    { "ExpectedSizeOnePixelOff", file ("knob.png"), text::kPngKeyboardBounds, { 3, 3 } },
    { "ExpectedSizeMet", file ("knob.png"), nullptr, { 3, 2 } },
    { "AnySize", file ("knob.png"), nullptr },
};

class ImageReferenceRow : public testing::TestWithParam<Row>
{
};

TEST_P (ImageReferenceRow, GivesItsSentenceAndChargesOnlySuccess)
{
    const ImageFolder f;
    const auto& row = GetParam();
    // Starts above zero so that a loader which overwrites or resets the counter is caught, not
    // just one that adds the wrong amount.
    std::uint64_t counter = 1000;
    const auto failure = test::failureOf ([&] {
        skin::native::loadImageReference (f.folder, row.reference (f), counter, row.withArt ? &f.decoded : nullptr, row.expected);
    });
    // failureOf gives an empty text when nothing was thrown.
    EXPECT_EQ (failure, row.sentence == nullptr ? "" : row.sentence);
    // The 3 × 2 knob costs 24 bytes, so success ends at 1024.
    EXPECT_EQ (counter, row.sentence == nullptr ? 1000u + 3 * 2 * 4 : 1000u);
}

INSTANTIATE_TEST_SUITE_P (Rows, ImageReferenceRow, testing::ValuesIn (kRows),
                          [] (const testing::TestParamInfo<Row>& info) { return std::string (info.param.name); });

TEST (ImageReference, BothKeysUseTheAssetAndNeverTheFile)
{
    const ImageFolder f;
    auto reference = assetReference ("knob-0");
    // This path and digest would each be refused on the file route, so a successful load shows
    // that neither was looked at.
    reference.getDynamicObject()->setProperty ("path", "../outside.png");
    reference.getDynamicObject()->setProperty ("sha256", "not a digest");
    std::uint64_t counter = 7;
    const auto image = skin::native::loadImageReference (f.folder, reference, counter, &f.decoded, { 1, 1 });
    // Image equality compares the shared pixel object and not the pixels, so an identical copy
    // would fail here.
    EXPECT_EQ (image, f.decoded.images[0]); // shared, not copied
    // The asset was decoded with its package, so using it again is not charged.
    EXPECT_EQ (counter, 7u);
}

TEST (ImageReference, FileImageIsSoftwareArgbWithItsAlpha)
{
    const ImageFolder f;
    std::uint64_t counter = 0;
    const auto image = skin::native::loadImageReference (f.folder, f.fileReference ("knob.png"), counter, nullptr);
    ASSERT_TRUE (image.isValid());
    EXPECT_EQ (image.getFormat(), juce::Image::ARGB);
    // The pixels must lie in plain memory, not in a native or graphics-card image.
    EXPECT_NE (dynamic_cast<juce::SoftwareImageType*> (image.getPixelData()->createType().get()), nullptr);
    const juce::Image::BitmapData bitmap (image, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
        {
            const auto* p = f.knob.pixel (x, y);
            const auto stored = *reinterpret_cast<const juce::PixelARGB*> (bitmap.getPixelPointer (x, y));
            // The file holds straight alpha while the image stores premultiplied pixels, so the
            // expected colour is converted first. The whole words must then match exactly, with no
            // rounding tolerance.
            EXPECT_EQ (stored.getNativeARGB(), juce::Colour (p[0], p[1], p[2], p[3]).getPixelARGB().getNativeARGB()) << x << "," << y;
        }
    EXPECT_EQ (counter, 24u);
}

TEST (ImageReference, BudgetIsTestedFromTheHeaderBeforeAnyDecode)
{
    const ImageFolder f;
    // Run at once, because the file has to be on disk before fileReference() can take its digest.
    const auto onePixel = [&f] {
        f.put ("one.png", skin::kit::writePng (skin::kit::drawFlat (1, 1, 0x445566FF)));
        return f.fileReference ("one.png");
    }();
    // Exactly the 4 bytes of one pixel are left, so the first load fits and fills the budget to
    // the last byte, and the second finds nothing left.
    std::uint64_t counter = kBudget - 4;
    EXPECT_EQ (test::failureOf ([&] { skin::native::loadImageReference (f.folder, onePixel, counter, nullptr); }), "");
    EXPECT_EQ (counter, kBudget);
    EXPECT_EQ (test::failureOf ([&] { skin::native::loadImageReference (f.folder, onePixel, counter, nullptr); }), text::kSkinBudgetExceeded);
    EXPECT_EQ (counter, kBudget);

    // 8192 × 8192 costs 268,435,456: one byte more than is left. The header alone refuses it, so
    // the budget sentence comes, not the decode's.
    counter = 268'435'457;
    EXPECT_EQ (test::failureOf ([&] { skin::native::loadImageReference (f.folder, f.fileReference ("huge.png"), counter, nullptr); }),
               text::kSkinBudgetExceeded);
    EXPECT_EQ (counter, 268'435'457u);
    // Now exactly 268,435,456 bytes are left and the budget check lets the image through. The file
    // has no pixel data, so the decoder refuses it, which shows that an exact fit is allowed.
    counter = 268'435'456;
    EXPECT_EQ (test::failureOf ([&] { skin::native::loadImageReference (f.folder, f.fileReference ("huge.png"), counter, nullptr); }),
               text::kPngDecodeDimensions);

    // Above the budget already: budget − counter would wrap.
    counter = kBudget + 1;
    // In unsigned arithmetic the remainder would be 2^64 - 1, and a 4-byte image would seem to
    // fit.
    EXPECT_EQ (test::failureOf ([&] { skin::native::loadImageReference (f.folder, onePixel, counter, nullptr); }), text::kSkinBudgetExceeded);
    EXPECT_EQ (counter, kBudget + 1);
}
} // namespace
