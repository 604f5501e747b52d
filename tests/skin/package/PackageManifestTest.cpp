/*
 * Loads skin packages with altered manifests, images or nested packages and checks that each
 * either loads or fails with its expected text. Rows in two tables carry the alterations. Some are
 * made on the writer before the package goes to disk, others edit the written files afterwards.
 * Both table tests keep the same order: standard contents, first edit, write, second edit, load.
 * An empty failure text stands for success.
 */
#include "skin/art/ArtTexts.h"
#include "skin/package/KeyboardArtCache.h"
#include "skin/package/PackageTexts.h"
#include "support/KitSkinPackage.h"
#include "tools/skinkit/ArtPackageWriter.h"
#include "tools/skinkit/KitDocument.h"
#include "tools/skinkit/KitPng.h"

#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
using namespace tarvelo;
using skin::kit::SkinManifestWriter;
using test::KitSkinPackage;
namespace text = skin::native::packageText;
namespace artText = skin::native::artText;

// 8 x 1024 x 1024 bytes. The test states the limit itself, so a changed limit in the loader shows
// up in the two rows on either side of it.
constexpr std::int64_t kMaxManifestBytes = 8'388'608;

// Builds the nested arrays a display quad is stored as: {200, 40}, {280, 40} gives [[200, 40],
// [280, 40]]. Corner order is kept, since the rows on winding and bow-tie order depend on it.
juce::var points (std::initializer_list<std::pair<double, double>> corners)
{
    juce::Array<juce::var> list;
    for (const auto& [x, y] : corners)
        list.add (skin::kit::numberArray ({ x, y }));
    return list;
}

// A PNG written into the package folder before the manifest, and its reference.
juce::var extraPng (KitSkinPackage& p, const juce::String& name, int width, int height)
{
    const auto png = skin::kit::writePng (skin::kit::drawFlat (width, height, 0x336699FF));
    // The file goes under the skin folder while the reference leaves that folder out, because
    // paths in the manifest are relative to the manifest's own place. The directory is created
    // here as this runs before write().
    const auto file = p.folder.file ("skin/images/" + name);
    file.getParentDirectory().createDirectory();
    file.replaceWithData (png.getData(), png.getSize());
    // The digest is that of the bytes just written, so a row using this image fails on its
    // dimensions and not on its digest.
    return skin::kit::objectOf ({ { "path", "images/" + name }, { "sha256", skin::kit::sha256Of (png) } });
}

struct ManifestCase
{
    // Becomes part of the test's name through caseName(), so names have to stay distinct within
    // the table.
    const char* name;
    std::function<void (KitSkinPackage&)> before; // after the standard contents, before write
    std::function<void (KitSkinPackage&)> after;  // edits of the written files
    const char* failure;                          // empty: loads
};

// Fills the step a row does not need; calling an empty std::function would throw.
void none (KitSkinPackage&) {}

// The manifest padded with white space before its closing brace to exactly size bytes.
void padManifestTo (KitSkinPackage& p, std::int64_t size)
{
    auto text = p.written.manifest.loadFileAsString();
    // Bytes to add: a file of 5,000 bytes brought to 8,388,608 needs 8,383,608 spaces. The last
    // character must be the closing brace, since it is cut off and put back after the padding.
    // Each space is one byte, so the file lands on the exact size.
    const auto pad = int (size - p.written.manifest.getSize());
    text = text.dropLastCharacters (1) + juce::String::repeatedString (" ", pad) + "}";
    p.written.manifest.replaceWithText (text);
}

// Neighbouring rows mark both sides of a limit: 8,388,608 bytes load and one more does not. Slash
// paths name a place in the manifest, with numbers as array indices. The standard contents hold
// two controls, at indices 0 and 1, so a control added by a row is found at controls/2.
const ManifestCase kManifestCases[] = {
    { "the kit's package", none, none, "" },
    { "exactly 8 MiB", none, [] (KitSkinPackage& p) { padManifestTo (p, kMaxManifestBytes); }, "" },
    { "one byte over 8 MiB", none, [] (KitSkinPackage& p) { padManifestTo (p, kMaxManifestBytes + 1); }, text::kSkinManifestSize },
    { "an empty manifest", none, [] (KitSkinPackage& p) { p.written.manifest.replaceWithText (""); }, text::kSkinManifestSize },
    { "another schema", [] (KitSkinPackage& p) { p.writer.set ("schema", "quorvane-native-skin-package/v2"); }, none,
      text::kUnsupportedSkinSchema },
    { "an empty id", [] (KitSkinPackage& p) { p.writer.set ("id", ""); }, none, text::kMissingIdentity },
    { "a short source scene", [] (KitSkinPackage& p) { p.writer.set ("sourceSceneSha256", "5c0e"); }, none, text::kMissingIdentity },
    { "proofOnly 0", [] (KitSkinPackage& p) { p.writer.set ("proofOnly", 0); }, none, text::kProofStatus },
    { "no proofOnly", [] (KitSkinPackage& p) { p.writer.remove ("proofOnly"); }, none, text::kProofStatus },
    { "a canvas of three", [] (KitSkinPackage& p) { p.writer.set ("canvas", skin::kit::integerArray ({ 384, 218, 1 })); }, none, artText::kInvalidBoundedArray },
    { "a background of another size", [] (KitSkinPackage& p) { p.writer.set ("background", extraPng (p, "small.png", 383, 218)); }, none,
      text::kBackgroundCanvas },
    { "a foreground of another size", [] (KitSkinPackage& p) { p.writer.set ("foreground", extraPng (p, "small.png", 384, 217)); }, none,
      text::kForegroundCanvas },
    { "foreground null", [] (KitSkinPackage& p) { p.writer.set ("foreground", juce::var()); }, none, "" },
    { "an asset reference without artPackage", [] (KitSkinPackage& p) { p.writer.set ("background", skin::kit::objectOf ({ { "assetId", "background" } })); },
      none, artText::kPackedArtWithoutPackage },
    { "a duplicate control id", [] (KitSkinPackage& p) { p.writer.set ("controls/1/id", "BU-300"); }, none, text::kInvalidControl },
    { "an empty control id", [] (KitSkinPackage& p) { p.writer.set ("controls/0/id", ""); }, none, text::kInvalidControl },
    { "a control past the canvas", [] (KitSkinPackage& p) { p.writer.set ("controls/1/bounds", skin::kit::integerArray ({ 360, 50, 30, 30 })); }, none,
      text::kInvalidControl },
    { "seventeen parameter ids",
      [] (KitSkinPackage& p) {
          juce::Array<juce::var> ids;
          for (int i = 0; i < 17; ++i)
              ids.add ("p" + juce::String (i));
          p.writer.set ("controls/0/parameterIds", ids);
      },
      none, artText::kInvalidBoundedArray },
    { "frames 0, 0.5, 0.5, 1",
      [] (KitSkinPackage& p) {
          p.writer.addControl ("BU-302", { 400, 400, 40, 40 }, 4);
          p.writer.set ("controls/2/frames/1/value", 0.5);
          // Equals the frame before it, as values must rise strictly. The first and last frames
          // keep 0 and 1, so the endpoint check has nothing to object to.
          p.writer.set ("controls/2/frames/2/value", 0.5);
      },
      none, text::kIncreasingFrames },
    { "a frame above 1", [] (KitSkinPackage& p) { p.writer.set ("controls/1/frames/2/value", 1.5); }, none, text::kIncreasingFrames },
    { "frames starting at 0.1", [] (KitSkinPackage& p) { p.writer.set ("controls/0/frames/0/value", 0.1); }, none, text::kMissingEndpoints },
    { "frames ending below 1", [] (KitSkinPackage& p) { p.writer.set ("controls/1/frames/2/value", 0.9); }, none, text::kMissingEndpoints },
    { "a single frame",
      [] (KitSkinPackage& p) {
          p.writer.addControl ("BU-302", { 400, 400, 40, 40 }, 2);
          // Leaves one of two frames. The list length is checked ahead of the endpoints, so the
          // expected text is the array one and not kMissingEndpoints.
          p.writer.remove ("controls/2/frames/1");
      },
      none, artText::kInvalidBoundedArray },
    { "a frame of another size",
      [] (KitSkinPackage& p) {
          auto frame = extraPng (p, "frame.png", 30, 29);
          // extraPng() gives only path and digest, so the frame's value is added here; 0.5 keeps
          // the three frames in rising order between 0 and 1.
          frame.getDynamicObject()->setProperty ("value", 0.5);
          p.writer.set ("controls/1/frames/1", frame);
      },
      none, text::kControlFrameDimensions },
    { "one pixel of overlap", [] (KitSkinPackage& p) { p.writer.set ("controls/1/bounds", skin::kit::integerArray ({ 129, 50, 30, 30 })); }, none,
      text::kOverlappingControls },
    { "a production package missing a control", [] (KitSkinPackage& p) { p.writer.set ("requiredControlIds", juce::Array<juce::var> { "BU-999" }); },
      none, text::kMissingControls },
    { "a display id equal to a control id", [] (KitSkinPackage& p) { p.writer.set ("displays/0/id", "BU-301"); }, none,
      text::kDuplicateDisplay },
    { "an empty display id", [] (KitSkinPackage& p) { p.writer.set ("displays/0/id", ""); }, none, text::kDuplicateDisplay },
    { "a quad counter-clockwise",
      [] (KitSkinPackage& p) { p.writer.set ("displays/0/quad", points ({ { 200, 40 }, { 200, 80 }, { 280, 80 }, { 280, 40 } })); }, none, "" },
    { "a quad in bow-tie order",
      [] (KitSkinPackage& p) { p.writer.set ("displays/0/quad", points ({ { 200, 40 }, { 280, 80 }, { 280, 40 }, { 200, 80 } })); }, none,
      artText::kDisplayQuadNotConvex },
    { "a quad past the canvas",
      [] (KitSkinPackage& p) { p.writer.set ("displays/0/quad", points ({ { 200, 40 }, { 385, 40 }, { 280, 80 }, { 200, 80 } })); }, none,
      artText::kDisplayQuadOutsideCanvas },
    { "a quad of three points", [] (KitSkinPackage& p) { p.writer.set ("displays/0/quad", points ({ { 200, 40 }, { 280, 40 }, { 280, 80 } })); },
      none, artText::kInvalidBoundedArray },
    { "no displays key", [] (KitSkinPackage& p) { p.writer.remove ("displays"); }, none, artText::kInvalidBoundedArray },
    { "displays []", [] (KitSkinPackage& p) { p.writer.set ("displays", juce::Array<juce::var>()); }, none, "" },
    { "optics", [] (KitSkinPackage& p) { p.writer.addOptics(); }, none, "" },
    { "optics of another schema",
      [] (KitSkinPackage& p) {
          // Optics must be added before a path inside them is set; the same order holds for the
          // keyboard and art package rows.
          p.writer.addOptics();
          p.writer.set ("optics/schema", "quorvane-linear-glass/v2");
      },
      none, text::kGlassSchema },
    { "planes []",
      [] (KitSkinPackage& p) {
          p.writer.addOptics();
          p.writer.set ("optics/planes", juce::Array<juce::var>());
      },
      none, artText::kInvalidBoundedArray },
    { "a LUT size of 91",
      [] (KitSkinPackage& p) {
          p.writer.addOptics();
          p.writer.set ("optics/lut/size", 91);
      },
      none, text::kGlassLutDomain },
    { "a linearMax of 0",
      [] (KitSkinPackage& p) {
          p.writer.addOptics();
          p.writer.set ("optics/lut/linearMax", 0);
      },
      none, text::kGlassLutDomain },
    { "a LUT of another size",
      [] (KitSkinPackage& p) {
          // The LUT image is made for size 3 and the manifest then claims 4. A size of 4 passes
          // the domain check, which leaves the image's dimensions to be refused.
          p.writer.addOptics (3);
          p.writer.set ("optics/lut/size", 4);
      },
      none, text::kGlassLutDimensions },
    { "a plane without id",
      [] (KitSkinPackage& p) {
          p.writer.addOptics();
          p.writer.set ("optics/planes/0/id", "");
      },
      none, text::kGlassPlane },
    { "a mask of another size",
      [] (KitSkinPackage& p) {
          p.writer.addOptics();
          p.writer.set ("optics/planes/0/mask", extraPng (p, "mask.png", 80, 39));
      },
      none, text::kGlassMaskDimensions },
    { "reflection + transmission above linearMax + 0.00001",
      [] (KitSkinPackage& p) {
          p.writer.addOptics();
          // Puts the sum 0.00002 above linearMax, twice the tolerance in the row's name. If
          // reflection and transmission added up to 0.9, linearMax would be 0.89998 and the
          // highest sum allowed 0.89999.
          p.writer.set ("optics/lut/linearMax", double (SkinManifestWriter::kReflection + SkinManifestWriter::kTransmission) - 0.00002);
      },
      none, text::kGlassResponse },
    { "keyboard art", [] (KitSkinPackage& p) { p.writer.addKeyboard(); }, none, "" },
    { "a keyboard path with a backslash",
      [] (KitSkinPackage& p) {
          p.writer.addKeyboard();
          p.writer.set ("keyboard/path", "keyboard\\keyboard.json");
      },
      none, text::kKeyboardPortablePaths },
    { "a keyboard path with ..",
      [] (KitSkinPackage& p) {
          p.writer.addKeyboard();
          // Resolves to the same file as the plain path would; the .. segment alone is the ground
          // for refusal.
          p.writer.set ("keyboard/path", "keyboard/../keyboard/keyboard.json");
      },
      none, text::kKeyboardTraversal },
    { "an absolute keyboard path",
      [] (KitSkinPackage& p) {
          p.writer.addKeyboard();
          p.writer.set ("keyboard/path", "/keyboard/keyboard.json");
      },
      none, text::kRelativeKeyboardPath },
    { "a keyboard digest",
      [] (KitSkinPackage& p) {
          p.writer.addKeyboard();
          p.writer.set ("keyboard/sha256", juce::String::repeatedString ("0", 64));
      },
      none, text::kKeyboardManifestSha256Mismatch },
    { "keyboard art for another canvas",
      [] (KitSkinPackage& p) {
          // A reference, so the changes reach the keyboard document that will be written. Its
          // canvas then differs from the skin's, while the skin's own stays as it was.
          auto& keyboard = p.writer.addKeyboard();
          keyboard.withoutQualification();
          keyboard.set ("canvas", skin::kit::integerArray ({ 400, 218 }));
      },
      none, text::kKeyboardCanvas },
    { "a keyboard over a control",
      [] (KitSkinPackage& p) {
          p.writer.addKeyboard();
          p.writer.addControl ("BU-302", { 100, 780, 60, 60 }, 2);
      },
      none, text::kKeyboardOverlapsControl },
    { "an art package", [] (KitSkinPackage& p) { p.writer.useArtPackage(); }, none, "" },
    { "an art package path that climbs out",
      [] (KitSkinPackage& p) {
          p.writer.useArtPackage();
          // Seen from the skin folder this names a file one level up. The second step copies the
          // package there after write(), so the path leads to a real file and the refusal is about
          // its location.
          p.writer.set ("artPackage/path", "../skin.orartpk");
      },
      [] (KitSkinPackage& p) { (void) p.folder.file ("skin/art/skin.orartpk").copyFileTo (p.folder.file ("skin.orartpk")); },
      text::kArtPackageOutside },
    { "an absolute art package path",
      [] (KitSkinPackage& p) {
          p.writer.useArtPackage();
          p.writer.set ("artPackage/path", "/art/skin.orartpk");
      },
      none, text::kRelativeArtPackagePath },
    { "an art package with a wrong digest",
      [] (KitSkinPackage& p) {
          p.writer.useArtPackage();
          p.writer.set ("artPackage/sha256", juce::String::repeatedString ("0", 64));
      },
      none, artText::kArtDigestDiffers },
    { "an art package with a truncated PNG chunk",
      [] (KitSkinPackage& p) {
          p.writer.useArtPackage();
          // The damage goes in before the package is written, so its digest matches and the load
          // gets as far as the PNG chunks.
          p.writer.setBackgroundChunkFault (skin::kit::PngFault::truncatedChunk);
      },
      none, artText::kArtPngChunkExceeds },
};

class ManifestTable : public ::testing::TestWithParam<ManifestCase>
{
};

TEST_P (ManifestTable, LoadsOrFailsWithItsSentence)
{
    KitSkinPackage p;
    p.addStandardContents();
    GetParam().before (p);
    p.write();
    GetParam().after (p);
    // Padded manifests are expected to load, so the digest checked here is that of the file as
    // edited, not the one noted by write().
    EXPECT_EQ (p.loadFailure(), GetParam().failure);
}

INSTANTIATE_TEST_SUITE_P (SkinPackage, ManifestTable, ::testing::ValuesIn (kManifestCases),
                          [] (const auto& info) { return test::caseName (info.param.name); });

TEST (SkinPackage, AnUpperCaseDigestFailsEvenForTheRightFile)
{
    KitSkinPackage p;
    p.addStandardContents();
    p.write();
    const auto fails = [&] (const juce::String& digest) {
        return test::failureOf ([&] { (void) skin::native::Package::load (p.written.manifest, digest, {}); });
    };
    // Digests are compared as exact lower-case text, though the hex digits mean the same value in
    // either case.
    EXPECT_EQ (fails (p.written.sha256.toUpperCase()), text::kSkinManifestSha256Mismatch);
    EXPECT_EQ (fails (p.written.sha256 + "0"), text::kSkinManifestSha256Mismatch);
    // Shows that the same file and call succeed with the right digest, so the two refusals above
    // come from the digest alone.
    EXPECT_EQ (fails (p.written.sha256), "");
}

// Text that the framework's parser would crash on, read past or reinterpret.
struct RefusedManifest
{
    const char* name;
    std::function<void (KitSkinPackage&)> before;
    std::function<void (KitSkinPackage&)> after;
};

std::int64_t offsetOf (const KitSkinPackage& p, const char* needle)
{
    // Counts characters while patchFile() takes a byte offset; the two agree only as long as the
    // text before the needle is ASCII.
    const auto at = p.written.manifest.loadFileAsString().indexOf (needle);
    // indexOf() gives -1 when the text is absent; throwing here keeps a changed kit from being
    // patched at a wrong offset.
    if (at < 0)
        throw std::invalid_argument ("no such text in the manifest");
    return at;
}

// E2 opens a three-byte UTF-8 sequence, but 28 is no continuation byte. C3 opens a two-byte
// sequence and, as the last byte of the file in place of the closing brace, has nothing after it.
// The first patch starts one character into kit-skin, while the zero byte replaces its first
// character.
const RefusedManifest kRefusedManifests[] = {
    { "nested 300 deep",
      [] (KitSkinPackage& p) { p.writer.replaceText ("\"proofOnly\": false", "\"proofOnly\": false, \"deep\": " + skin::kit::nestedArrays (300)); },
      none },
    { "a broken UTF-8 sequence", none,
      [] (KitSkinPackage& p) { skin::kit::patchFile (p.written.manifest, offsetOf (p, "kit-skin") + 1, juce::MemoryBlock ("\xE2\x28", 2)); } },
    { "a lead byte as the last byte", none,
      [] (KitSkinPackage& p) { skin::kit::patchFile (p.written.manifest, p.written.manifest.getSize() - 1, juce::MemoryBlock ("\xC3", 1)); } },
    { "text after its object", [] (KitSkinPackage& p) { p.writer.replaceText ("}", "} []"); }, none },
    { "a zero byte", none,
      [] (KitSkinPackage& p) { skin::kit::patchFile (p.written.manifest, offsetOf (p, "kit-skin"), juce::MemoryBlock (1, true)); } },
    { "UTF-16 with a byte-order mark", none, [] (KitSkinPackage& p) { skin::kit::rewriteAsUtf16 (p.written.manifest); } },
};

class RefusedSkinManifest : public ::testing::TestWithParam<RefusedManifest>
{
};

TEST_P (RefusedSkinManifest, FailsAsMalformed)
{
    KitSkinPackage p;
    p.addStandardContents();
    GetParam().before (p);
    p.write();
    GetParam().after (p);
    EXPECT_EQ (p.loadFailure(), text::kMalformedSkinManifest);
}

INSTANTIATE_TEST_SUITE_P (SkinPackage, RefusedSkinManifest, ::testing::ValuesIn (kRefusedManifests),
                          [] (const auto& info) { return test::caseName (info.param.name); });
} // namespace
