/*
 * Loads keyboard art from manifests that are valid or altered in a chosen way, and compares the
 * outcome with the exact failure text, where an empty text means success. The two tables drive
 * most of this: a case shapes or edits a fixture, the fixture writes manifest, frames and
 * qualification to disk, and the loader then reads those files. Edits made through the writer must
 * come before the write, while damage to raw bytes comes after it. The other tests check the
 * loaded fields, the rules for the manifest file and digest, and cancelling.
 */
#include "skin/art/ArtTexts.h"
#include "skin/package/KeyboardArt.h"
#include "skin/package/KeyboardArtCache.h"
#include "skin/package/PackageTexts.h"
#include "support/KitKeyboardArt.h"
#include "tools/skinkit/ArtPackageWriter.h"
#include "tools/skinkit/KitDocument.h"

#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace
{
using namespace tarvelo;
using skin::kit::KeyboardArtLayout;
using skin::kit::KeyboardArtWriter;
using test::KeyboardArtFixture;
namespace text = skin::native::packageText;
namespace artText = skin::native::artText;

// One row of the table. A shape alters the layout from which manifest and frames are both made, so
// the two still agree; an edit changes the writer afterwards and can make one part contradict
// another.
struct KeyboardCase
{
    // Also becomes the test's name through caseName, so two rows need names that stay different
    // there.
    const char* name;
    std::function<void (KeyboardArtLayout&)> shape;
    std::function<void (KeyboardArtWriter&)> edit;
    const char* failure; // empty: loads
};

// Keeps the default layout: a 384 by 218 canvas, a keyboard of 100 by 20 pixels, notes 48 to 72
// and four strips.
void noShape (KeyboardArtLayout&) {}

// Most rows start from the art of the first row and change one value, so the expected text belongs
// to that value. The limits follow from the defaults: bounds at 290 with a width of 100 end at
// 390, past the 384 canvas, and a lastNote of 51 leaves four notes from 48 where a strip lists
// five.
const KeyboardCase kKeyboardCases[] = {
    { "the kit's art", noShape, [] (KeyboardArtWriter&) {}, "" },
    { "another schema", noShape, [] (KeyboardArtWriter& w) { w.set ("schema", "quorvane-keyboard-context/v2"); }, text::kUnsupportedKeyboardSchema },
    { "contextBits 4", noShape, [] (KeyboardArtWriter& w) { w.set ("contextBits", 4); }, artText::kInvalidIntegerCoordinate },
    { "lastNote firstNote + 3", noShape, [] (KeyboardArtWriter& w) { w.set ("lastNote", 51); }, artText::kInvalidIntegerCoordinate },
    { "firstNote 123 to 127",
      [] (KeyboardArtLayout& l) {
          // 123 to 127 is exactly five notes, the number one strip lists, so the shortest range
          // that can work is accepted at the top of the MIDI note range.
          l.firstNote = 123;
          l.lastNote = 127;
      },
      [] (KeyboardArtWriter&) {}, "" },
    { "bounds past the canvas", noShape, [] (KeyboardArtWriter& w) { w.set ("bounds", skin::kit::integerArray ({ 290, 190, 100, 20 })); },
      text::kKeyboardOutsideCanvas },
    { "qualification not passed", noShape, [] (KeyboardArtWriter& w) { w.set ("qualification/status", "pass"); }, text::kQualificationNotPassed },
    { "qualification path absolute", noShape, [] (KeyboardArtWriter& w) { w.set ("qualification/path", "/etc/passwd"); },
      text::kQualificationRelativePath },
    { "qualification path with a backslash", noShape,
      [] (KeyboardArtWriter& w) { w.set ("qualification/path", "sub\\keyboard-qualification.json"); }, text::kQualificationRelativePath },
    { "qualification path with a colon", noShape, [] (KeyboardArtWriter& w) { w.set ("qualification/path", "c:keyboard.json"); },
      text::kQualificationRelativePath },
    { "qualification path escapes", noShape,
      [] (KeyboardArtWriter& w) { w.set ("qualification/path", "keyboard/../../keyboard-qualification.json"); },
      text::kQualificationTraversal },
    { "qualification file absent", noShape, [] (KeyboardArtWriter& w) { w.set ("qualification/path", "absent.json"); },
      text::kQualificationMissing },
    { "qualification digest", noShape,
      [] (KeyboardArtWriter& w) { w.set ("qualification/sha256", juce::String::repeatedString ("0", 64)); },
      text::kQualificationSha256Mismatch },
    { "qualification file not passed", noShape, [] (KeyboardArtWriter& w) { w.setQualification ("status", "FAIL"); },
      text::kQualificationNotPassed },
    { "qualification file schema", noShape, [] (KeyboardArtWriter& w) { w.setQualification ("schema", "other/v1"); },
      text::kQualificationNotPassed },
    { "qualification canvas of three", noShape, [] (KeyboardArtWriter& w) { w.setQualification ("canvas", skin::kit::integerArray ({ 384, 218, 1 })); },
      artText::kInvalidBoundedArray },
    { "qualification canvas differs", noShape, [] (KeyboardArtWriter& w) { w.setQualification ("canvas", skin::kit::integerArray ({ 384, 219 })); },
      text::kQualificationGeometry },
    { "qualification bounds differ", noShape,
      [] (KeyboardArtWriter& w) { w.setQualification ("bounds", skin::kit::integerArray ({ 8, 190, 100, 21 })); }, text::kQualificationGeometry },
    { "qualification scene differs", noShape,
      [] (KeyboardArtWriter& w) { w.setQualification ("sourceSceneSha256", juce::String::repeatedString ("a", 64)); },
      text::kQualificationScene },
    { "manifest scene too short", noShape, [] (KeyboardArtWriter& w) { w.set ("sourceSceneSha256", "5ce9"); }, text::kQualificationScene },
    { "no qualification, scene unread",
      noShape,
      [] (KeyboardArtWriter& w) {
          // A number could not match a scene digest. The load succeeds because the scene is
          // compared with the qualification's, and that has been taken out.
          w.withoutQualification();
          w.set ("sourceSceneSha256", 5);
      },
      "" },
    { "mask 7 twice", noShape, [] (KeyboardArtWriter& w) { w.set ("frames/8/mask", 7); }, text::kDuplicateKeyboardContext },
    { "31 frames", noShape, [] (KeyboardArtWriter& w) { w.remove ("frames/31"); }, artText::kInvalidBoundedArray },
    { "mask 32", noShape, [] (KeyboardArtWriter& w) { w.set ("frames/31/mask", 32); }, artText::kInvalidIntegerCoordinate },
    { "a frame with assetId", noShape, [] (KeyboardArtWriter& w) { w.set ("frames/4/assetId", "keys"); }, text::kKeyboardFramesRequirePng },
    { "a frame path with a backslash", noShape, [] (KeyboardArtWriter& w) { w.set ("frames/2/path", "keyboard\\frame-02.png"); },
      text::kKeyboardPortablePaths },
    { "a frame path with a colon", noShape, [] (KeyboardArtWriter& w) { w.set ("frames/2/path", "keyboard:frame-02.png"); },
      text::kKeyboardPortablePaths },
    { "a frame path with ..", noShape, [] (KeyboardArtWriter& w) { w.set ("frames/2/path", "keyboard/../keyboard/frame-02.png"); },
      text::kKeyboardTraversal },
    { "a frame digest", noShape, [] (KeyboardArtWriter& w) { w.set ("frames/9/sha256", juce::String::repeatedString ("0", 64)); },
      artText::kImageSha256Mismatch },
    { "alpha 254", noShape, [] (KeyboardArtWriter& w) { w.frame (17).pixel (3, 4)[3] = 254; }, text::kKeyboardNotOpaque },
    { "a frame one pixel narrower", noShape,
      [] (KeyboardArtWriter& w) { w.frame (6) = skin::kit::drawFlat (99, 20, KeyboardArtWriter::maskColour (6)); },
      artText::kPngKeyboardBounds },
    { "strips (0, 100) and (100, rest)",
      [] (KeyboardArtLayout& l) {
          // 100 + 60 covers the 160 pixel width exactly. The next three cases start from strips
          // like these and break the cover in different places.
          l.bounds = { 0, 190, 160, 20 };
          l.stripWidths = { 100, 60 };
      },
      [] (KeyboardArtWriter&) {}, "" },
    { "strips (0, 100) and (99, rest)",
      [] (KeyboardArtLayout& l) {
          // The first strip ends at 100, so moving the second to 99 makes them overlap by a pixel.
          l.bounds = { 0, 190, 160, 20 };
          l.stripWidths = { 100, 60 };
      },
      [] (KeyboardArtWriter& w) { w.set ("strips/1/x", 99); }, text::kKeyboardStripCoverage },
    { "a strip wider than the rest",
      [] (KeyboardArtLayout& l) {
          // The second strip begins at 100, and a width of 61 takes it to 161, one past the
          // keyboard's 160.
          l.bounds = { 0, 190, 160, 20 };
          l.stripWidths = { 100, 60 };
      },
      [] (KeyboardArtWriter& w) { w.set ("strips/1/width", 61); }, text::kKeyboardStripCoverage },
    { "strips short of the width",
      [] (KeyboardArtLayout& l) {
          // These strips join without a gap but end at 150 of 160. Nothing is wrong with either
          // strip, so the failure is the one about the whole width.
          l.bounds = { 0, 190, 160, 20 };
          l.stripWidths = { 100, 50 };
      },
      [] (KeyboardArtWriter&) {}, text::kIncompleteStripCoverage },
    { "no strips", noShape, [] (KeyboardArtWriter& w) { w.set ("strips", juce::Array<juce::var>()); }, artText::kInvalidBoundedArray },
    { "notes 60, 61, 62, 63, 65", noShape, [] (KeyboardArtWriter& w) { w.set ("strips/0/notes", skin::kit::integerArray ({ 60, 61, 62, 63, 65 })); },
      text::kKeyboardContextNotes },
    { "four notes", noShape, [] (KeyboardArtWriter& w) { w.set ("strips/0/notes", skin::kit::integerArray ({ 60, 61, 62, 63 })); },
      artText::kInvalidBoundedArray },
    { "a note past lastNote", noShape, [] (KeyboardArtWriter& w) { w.set ("strips/0/notes", skin::kit::integerArray ({ 69, 70, 71, 72, 73 })); },
      artText::kInvalidIntegerCoordinate },
};

// Adds nothing to the gtest base; it gives the parameterised test its suite and the type of its
// cases.
class KeyboardTable : public ::testing::TestWithParam<KeyboardCase>
{
};

TEST_P (KeyboardTable, LoadsOrFailsWithItsSentence)
{
    KeyboardArtLayout layout;
    // The shape has to run before the fixture is built from the layout, and the edit before write,
    // which turns the writer's state into files.
    GetParam().shape (layout);
    KeyboardArtFixture fixture (layout);
    GetParam().edit (fixture.writer);
    fixture.write();
    EXPECT_EQ (fixture.loadFailure(), GetParam().failure);
}

INSTANTIATE_TEST_SUITE_P (KeyboardArt, KeyboardTable, ::testing::ValuesIn (kKeyboardCases),
                          [] (const auto& info) { return test::caseName (info.param.name); });

TEST (KeyboardArt, LoadedArtHoldsTheManifestsGeometryFramesAndStrips)
{
    // Uses the default layout, so the numbers below are its values and not ones set in this test.
    KeyboardArtFixture fixture;
    fixture.write();
    const auto art = fixture.load();
    EXPECT_EQ (art->manifestSha256, fixture.written.sha256);
    EXPECT_EQ (juce::Rectangle<int> (art->x, art->y, art->width, art->height), fixture.writer.layout().bounds);
    EXPECT_EQ (art->canvasWidth, 384);
    EXPECT_EQ (art->canvasHeight, 218);
    EXPECT_EQ (art->firstNote, 48);
    EXPECT_EQ (art->lastNote, 72);
    // 32 frames of 100 by 20 pixels at 4 bytes each make 256,000 bytes.
    EXPECT_EQ (art->decodedBytes, 32 * 100 * 20 * 4);
    // Frames are looked up by their mask, and each mask has its own colour, so a frame stored
    // under another index shows as a wrong pixel.
    for (int mask = 0; mask < skin::native::KeyboardArt::kContextFrames; ++mask)
    {
        const auto& frame = art->frames[std::size_t (mask)];
        // Format and size are asserted first, because the pixel check below relies on an ARGB
        // image that contains the point (50, 10).
        ASSERT_EQ (frame.getFormat(), juce::Image::ARGB);
        ASSERT_EQ (frame.getBounds(), juce::Rectangle<int> (0, 0, 100, 20));
        const auto colour = KeyboardArtWriter::maskColour (mask);
        // Dropping the colour's low byte and setting the top one gives opaque ARGB: 0x102030FF
        // would be read back as 0xFF102030.
        EXPECT_EQ (frame.getPixelAt (50, 10).getARGB(), (colour >> 8) | 0xFF000000u) << mask;
    }
    ASSERT_EQ (art->strips.size(), 4u);
    // The last of four 25 pixel strips starts at 75 and ends at 100, the keyboard's full width.
    EXPECT_EQ (art->strips[3].x, 75);
    EXPECT_EQ (art->strips[3].width, 25);
    EXPECT_EQ (art->strips[3].notes, (std::array<int, 5> { 51, 52, 53, 54, 55 }));
}

TEST (KeyboardArt, ManifestFileAndDigestRules)
{
    KeyboardArtFixture fixture;
    fixture.write();
    const auto manifest = fixture.written.manifest;
    const auto sha = fixture.written.sha256;
    // Calls the loader directly instead of through the fixture, so that file and digest can be
    // chosen separately. The empty cancel check stands for a load nobody can cancel.
    const auto fails = [&] (const juce::File& file, const juce::String& digest) {
        return test::failureOf ([&] { (void) skin::native::KeyboardArt::load (file, digest, test::kWholeSkinBudget, {}); });
    };
    // The digest is compared as text: the same value in capitals is refused, and so is one that
    // lacks its last character.
    EXPECT_EQ (fails (manifest, sha.toUpperCase()), text::kKeyboardManifestSha256Mismatch);
    EXPECT_EQ (fails (manifest, sha.dropLastCharacters (1)), text::kKeyboardManifestSha256Mismatch);
    // An absent file, a folder and an empty file all end with the size failure, so none of them
    // gets as far as the digest comparison.
    EXPECT_EQ (fails (manifest.getSiblingFile ("absent.json"), sha), text::kKeyboardManifestSize);
    EXPECT_EQ (fails (fixture.folder.root, sha), text::kKeyboardManifestSize);
    const auto empty = fixture.folder.file ("empty.json");
    empty.create();
    EXPECT_EQ (fails (empty, sha), text::kKeyboardManifestSize);
    const auto large = fixture.folder.file ("large.json");
    // Each space is one byte, which makes the file 1,048,577 bytes, one more than 1 MiB. It is
    // refused for its size although its digest would not match either.
    large.replaceWithText (juce::String::repeatedString (" ", 1'048'577));
    EXPECT_EQ (fails (large, sha), text::kKeyboardManifestSize);
    // File and digest are right here, so the failure can only come from the check, which answers
    // true the first time it is asked.
    EXPECT_EQ (test::failureOf ([&] { (void) skin::native::KeyboardArt::load (manifest, sha, test::kWholeSkinBudget, [] { return true; }); }),
               artText::kObsoleteSkinLoad);
}

// A cancel check that turns true after some calls: at the frames it ends the load, and no art is
// left in the cache.
TEST (KeyboardArt, CancelAmongTheFramesEndsTheLoad)
{
    KeyboardArtFixture fixture;
    fixture.write();
    // Different allowances stop the load at different depths. The last one needs a load that asks
    // at least 61 times, or it would finish and return no failure.
    for (const int allowed : { 2, 5, 30, 60 })
    {
        int calls = 0;
        // The count is raised before it is compared, so with 2 allowed calls the third one
        // cancels.
        const auto failure = test::failureOf ([&] { (void) fixture.load (test::kWholeSkinBudget, [&] { return ++calls > allowed; }); });
        EXPECT_EQ (failure, artText::kObsoleteSkinLoad) << allowed;
    }
    // The hook starts counting after the cancelled loads. A full 32 decodes then show that none of
    // them left art behind for this load to pick up.
    const test::CountedFrameDecodes hook;
    EXPECT_NE (fixture.load(), nullptr);
    EXPECT_EQ (hook.decodes(), 32);
}

// Text that the framework's parser would crash on, read past or reinterpret.
struct RefusedText
{
    // A row needs two kinds of edit, because the writer can produce odd but complete text while
    // broken bytes have to be put into the finished file.
    const char* name;
    std::function<void (KeyboardArtFixture&)> before; // edits before write
    std::function<void (KeyboardArtFixture&)> after;  // edits of the written file
    const char* failure;
};

// Fills the stage a row does not use, since calling an empty std::function would throw.
void noEdit (KeyboardArtFixture&) {}

// The byte offset of the text's first occurrence in the written manifest.
std::int64_t offsetOf (const KeyboardArtFixture& f, const char* text)
{
    // The search counts characters, which equals the byte offset as long as the text in front of
    // the match is plain ASCII.
    juce::MemoryBlock bytes;
    f.written.manifest.loadFileAsData (bytes);
    const auto at = bytes.toString().indexOf (text);
    // Throwing stops a row whose text is no longer in the manifest; otherwise the patch would be
    // aimed at offset -1.
    if (at < 0)
        throw std::invalid_argument ("no such text in the manifest");
    return at;
}

// In the broken sequence, 0xC3 announces one continuation byte but an ASCII letter follows. The
// zero byte lands inside a string in the same place, where a reader that stops at zero would see a
// cut-off text.
const RefusedText kRefusedTexts[] = {
    { "nested 300 deep",
      [] (KeyboardArtFixture& f) { f.writer.replaceText ("\"contextBits\": 5", "\"contextBits\": " + skin::kit::nestedArrays (300)); },
      noEdit, text::kMalformedKeyboardManifest },
    { "a broken UTF-8 sequence", noEdit,
      [] (KeyboardArtFixture& f) { skin::kit::patchFile (f.written.manifest, offsetOf (f, "uorvane-keyboard"), juce::MemoryBlock ("\xC3", 1)); },
      text::kMalformedKeyboardManifest },
    { "a lead byte as the last byte", noEdit,
      [] (KeyboardArtFixture& f) {
          // 0xF0 announces three more bytes and the file ends right after it, so a decoder that
          // believes the lead byte would read beyond the data.
          skin::kit::patchFile (f.written.manifest, f.written.manifest.getSize() - 1, juce::MemoryBlock ("\xF0", 1));
      },
      text::kMalformedKeyboardManifest },
    { "text after its object", [] (KeyboardArtFixture& f) { f.writer.replaceText ("}", "} {}"); }, noEdit, text::kMalformedKeyboardManifest },
    { "a zero byte", noEdit,
      [] (KeyboardArtFixture& f) { skin::kit::patchFile (f.written.manifest, offsetOf (f, "uorvane-keyboard"), juce::MemoryBlock (1, true)); },
      text::kMalformedKeyboardManifest },
    { "UTF-16 with a byte-order mark", noEdit, [] (KeyboardArtFixture& f) { skin::kit::rewriteAsUtf16 (f.written.manifest); },
      text::kMalformedKeyboardManifest },
    { "a qualification nested 300 deep",
      [] (KeyboardArtFixture& f) {
          // The status stays "PASS" and the deep array is added beside it, so the failure comes
          // from the nesting and not from a qualification that did not pass.
          f.writer.replaceQualificationText ("\"status\": \"PASS\"", "\"status\": \"PASS\", \"deep\": " + skin::kit::nestedArrays (300));
      },
      noEdit, text::kMalformedQualification },
    { "a qualification with text after it", [] (KeyboardArtFixture& f) { f.writer.replaceQualificationText ("}", "} 0"); }, noEdit,
      text::kMalformedQualification },
};

// A suite of its own, because a parameterised fixture takes one type of case and these rows differ
// from the first table's.
class RefusedKeyboardText : public ::testing::TestWithParam<RefusedText>
{
};

TEST_P (RefusedKeyboardText, FailsAsMalformed)
{
    KeyboardArtFixture fixture;
    // The order matters: before changes what will be written, and after needs the manifest to
    // exist, since offsetOf and patchFile work on the file itself.
    GetParam().before (fixture);
    fixture.write();
    GetParam().after (fixture);
    EXPECT_EQ (fixture.loadFailure(), GetParam().failure);
}

// Shares the KeyboardArt prefix with the first table; the suite name keeps the two sets of case
// names apart.
INSTANTIATE_TEST_SUITE_P (KeyboardArt, RefusedKeyboardText, ::testing::ValuesIn (kRefusedTexts),
                          [] (const auto& info) { return test::caseName (info.param.name); });
} // namespace
