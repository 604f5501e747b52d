/*
 * Checks the macro artwork loader against a fixture on disk: a manifest with its frames is changed
 * in one place, and the load must either succeed or answer with one exact message. The set helpers
 * edit the fixture's document in memory and then rewrite the manifest, because the load works from
 * the file. A table of failure cases feeds one test that builds a new fixture for each case. The
 * remaining tests cover what must still load, strip order, the decoded budget, cancellation,
 * nesting, paths and links. Some of them swap the frame reader for a scope, to record reads or to
 * make them fail.
 */
#include "pages/matrix/MatrixMacroArtwork.h"
#include "pages/matrix/MatrixMacroFrame.h"
#include "support/MacroArtworkFixture.h"
#include "tools/skinkit/KitPng.h"

#include <gtest/gtest.h>

#include <atomic>

namespace tarvelo::skin::native
{
namespace
{
using test::MacroArtworkFixture;
using Change = std::function<void (MacroArtworkFixture&)>;

// The frame is a reference-counted object, so a property set through it changes the fixture's
// document itself. The digest and the image file stay as they were, which leaves the property as
// the only difference.
void setFrameProperty (MacroArtworkFixture& f, int m, int i, const char* key, const juce::var& value)
{
    f.frame (m, i).getDynamicObject()->setProperty (key, value);
    f.writeManifest();
}

void setDocument (MacroArtworkFixture& f, const char* key, const juce::var& value)
{
    f.document.getDynamicObject()->setProperty (key, value);
    f.writeManifest();
}

void setControl (MacroArtworkFixture& f, int m, const char* key, const juce::var& value)
{
    f.control (m).getDynamicObject()->setProperty (key, value);
    f.writeManifest();
}

// A check that answers stop from its nth call on (1 is the load's first check).
std::function<bool()> stopAtCall (int n)
{
    // The count sits behind a shared pointer because std::function copies its callable: a copy
    // handed to the load goes on with the same count. With 2, the first call answers false and the
    // second true.
    auto calls = std::make_shared<int> (0);
    return [calls, n] { return ++*calls >= n; };
}

// Replaces the frame reader for one scope.
struct ScopedFrameReader
{
    // Installing a reader hands back the one it replaces, and the destructor installs that one
    // again. Scopes must therefore end in reverse order, as locals do, or a later test would run
    // with a reader whose captures are gone.
    explicit ScopedFrameReader (MatrixMacroFrameReader reader) : previous (replaceMatrixMacroFrameReader (std::move (reader))) {}
    ~ScopedFrameReader() { replaceMatrixMacroFrameReader (std::move (previous)); }
    MatrixMacroFrameReader previous;
};

struct FailureCase
{
    const char* name;
    Change change;
    // The complete message, compared for equality. It tells which check refused the load, so a
    // change that trips an earlier check fails the case.
    const char* text;
    // Empty except in the two cancellation cases; an empty function means that the load is never
    // asked to stop.
    std::function<bool()> cancelled = {};
};

std::vector<FailureCase> failureCases()
{
    return {
        { "manifest of 1,048,576 bytes",
          [] (auto& f) {
              // Spaces after the document are valid JSON, so size is the only thing wrong here.
              // The file has exactly 1,048,576 bytes, which pins that this size is already
              // refused.
              auto text = juce::JSON::toString (f.document, true);
              f.writeManifestText (text + juce::String::repeatedString (" ", 1'048'576 - (int) text.getNumBytesAsUTF8()));
              // Guards the padding sum. A failed ASSERT leaves only this lambda, and the case then
              // still goes on to its load.
              ASSERT_EQ (f.manifest.getSize(), 1'048'576);
          },
          "Missing or oversized matrix macro manifest" },
        { "no manifest", [] (auto& f) { f.manifest.deleteFile(); }, "Missing or oversized matrix macro manifest" },
        { "unknown schema", [] (auto& f) { setDocument (f, "schema", "quorvane-matrix-macros/v2"); }, "Invalid matrix macro schema" },
        { "no JSON", [] (auto& f) { f.writeManifestText ("schema: quorvane-matrix-macros/v1"); }, "Invalid matrix macro schema" },
        { "a zero byte",
          [] (auto& f) {
              juce::MemoryBlock bytes;
              // The text is 38 bytes long and names the right schema. Explicit lengths are needed
              // because the zero byte that follows would end a C string, and the bad byte would
              // never reach the file.
              bytes.append ("{\"schema\":\"quorvane-matrix-macros/v1\"}", 38);
              bytes.append ("\0 ", 2);
              f.writeManifestBytes (bytes);
          },
          "Invalid matrix macro schema" },
        { "not UTF-8",
          [] (auto& f) {
              auto text = juce::JSON::toString (f.document, true).toStdString();
              // 0xC3 opens a two-byte UTF-8 sequence, but 0x28 is a plain bracket and no
              // continuation byte. The pair goes in front of the first "ab" in the text, so the
              // JSON around it keeps its form.
              text.insert (text.find ("ab"), "\xC3\x28");
              juce::MemoryBlock bytes (text.data(), text.size());
              f.writeManifestBytes (bytes);
          },
          "Invalid matrix macro schema" },
        { "proofOnly a string", [] (auto& f) { setDocument (f, "proofOnly", "false"); }, "Missing matrix macro proof status" },
        { "proof without the switch", [] (auto& f) { setDocument (f, "proofOnly", true); }, "Matrix macro artwork is still a proof" },
        { "63-character scene id",
          [] (auto& f) { setDocument (f, "sourceSceneSha256", juce::String::repeatedString ("a", 63)); },
          "Missing macro scene identity" },
        { "three controls",
          [] (auto& f) {
              f.document["controls"].getArray()->removeLast();
              f.writeManifest();
          },
          "Incomplete matrix macro coverage" },
        { "index 1.0",
          [] (auto& f) {
              setControl (f, 1, "index", 1.0);
              // The replacement makes sure that the file holds 1.0 whatever form the JSON writer
              // gives the number, and the assertion below proves it. A whole number written as a
              // fraction counts as a missing index, not as 1.
              f.writeManifestText (juce::JSON::toString (f.document, true).replace ("\"index\": 1,", "\"index\": 1.0,"));
              ASSERT_TRUE (f.manifest.loadFileAsString().contains ("\"index\": 1.0"));
          },
          "Missing matrix macro index" },
        { "index 1 twice", [] (auto& f) { setControl (f, 2, "index", 1); }, "Invalid matrix macro index" },
        { "index 4", [] (auto& f) { setControl (f, 3, "index", 4); }, "Invalid matrix macro index" },
        { "wrong source id", [] (auto& f) { setControl (f, 2, "sourceId", f.kSourceIds[1]); }, "Matrix macro source mismatch" },
        { "128 frames",
          [] (auto& f) {
              f.control (3)["frames"].getArray()->removeLast();
              f.writeManifest();
          },
          "Matrix macro requires all 129 positions" },
        { "value 0.5000011 at 64", [] (auto& f) { setFrameProperty (f, 1, 64, "value", 0.5000011); }, "Invalid matrix macro position order" },
        { "a path through ..", [] (auto& f) { setFrameProperty (f, 0, 3, "path", "frames/../x.png"); }, "Unsafe matrix macro frame path" },
        { "a path from the root", [] (auto& f) { setFrameProperty (f, 0, 3, "path", "/x.png"); }, "Unsafe matrix macro frame path" },
        { "a path from a backslash", [] (auto& f) { setFrameProperty (f, 0, 3, "path", "\\x.png"); }, "Unsafe matrix macro frame path" },
        { "a path from a drive", [] (auto& f) { setFrameProperty (f, 0, 3, "path", "C:\\x.png"); }, "Unsafe matrix macro frame path" },
        { "a frame that links to a file",
          [] (auto& f) {
              // The frame's bytes are moved and not altered, so its digest would still match. Only
              // the link at the old path can cause the refusal.
              const auto outside = f.folder.file ("outside.png");
              ASSERT_TRUE (f.frameFile (2, 7).moveFileTo (outside));
              ASSERT_TRUE (outside.createSymbolicLink (f.frameFile (2, 7), true));
          },
          "Unsafe matrix macro frame path" },
        { "a frame in a linked folder",
          [] (auto& f) {
              // Here the frame itself is an ordinary file and a folder on its path is the link, so
              // checking just the last part of the path would not be enough.
              const auto folder = f.frameFile (1, 0).getParentDirectory();
              const auto outside = f.folder.file ("outside");
              ASSERT_TRUE (folder.moveFileTo (outside));
              ASSERT_TRUE (outside.createSymbolicLink (folder, true));
          },
          "Unsafe matrix macro frame path" },
        { "a missing frame", [] (auto& f) { f.frameFile (3, 128).deleteFile(); }, "Missing or oversized matrix macro frame" },
        { "a frame of 2,097,152 bytes",
          [] (auto& f) {
              // Zero-filled bytes are no PNG either, yet the expected message is the one about
              // size: that check has to come before the header check.
              juce::MemoryBlock bytes (2'097'152, true);
              f.setFrame (0, 9, bytes);
              f.writeManifest();
          },
          "Missing or oversized matrix macro frame" },
        { "an upper-case digest",
          [] (auto& f) { setFrameProperty (f, 2, 5, "sha256", f.frame (2, 5)["sha256"].toString().toUpperCase()); },
          "Matrix macro frame hash mismatch" },
        { "no PNG",
          [] (auto& f) {
              auto bytes = MacroArtworkFixture::png (juce::Colours::red, 8, 8);
              // Byte 1 of a PNG signature is the letter P. Changing it after encoding leaves the
              // size and the rest of the image as they were.
              static_cast<char*> (bytes.getData())[1] = 'J';
              f.setFrame (1, 1, bytes);
              f.writeManifest();
          },
          "Matrix macro requires a PNG header" },
        { "a 513-pixel-wide header",
          [] (auto& f) {
              // There is no image data behind this header, so a decoder would have nothing to work
              // on. The message about dimensions shows that they are judged from the header,
              // before any decoding.
              f.setFrame (0, 0, kit::writePngHeaderOnly (513, 8));
              f.writeManifest();
          },
          "Matrix macro dimensions exceed their limit" },
        { "a 24-bit PNG",
          [] (auto& f) {
              // This image decodes and has the right size; it only lacks an alpha channel. It
              // shares its message with image data that cannot be decoded.
              f.setFrame (2, 100, MacroArtworkFixture::png (juce::Colours::blue, 8, 8, false));
              f.writeManifest();
          },
          "Invalid matrix macro alpha image" },
        { "damaged data behind a valid header",
          [] (auto& f) {
              kit::PngOptions damaged;
              damaged.fault = kit::PngFault::undecodableData;
              f.setFrame (1, 2, kit::writePng (kit::drawPattern (8, 8, 3, false), damaged));
              f.writeManifest();
          },
          "Invalid matrix macro alpha image" },
        { "a frame of another size",
          [] (auto& f) {
              // A single frame of 9 by 8 among frames of 8 by 8. Its own dimensions are within the
              // limit, so only the comparison with other frames can refuse it.
              f.setFrame (3, 40, MacroArtworkFixture::png (juce::Colours::green, 9, 8));
              f.writeManifest();
          },
          "Inconsistent matrix macro frame size" },
        { "cancelled before the first frame", [] (auto&) {}, "Obsolete matrix artwork request", stopAtCall (2) },
        { "cancelled before a later frame", [] (auto&) {}, "Obsolete matrix artwork request", stopAtCall (300) },
    };
}

TEST (MatrixMacroArtwork, EachSingleChangeFailsWithItsText)
{
    for (const auto& c : failureCases())
    {
        SCOPED_TRACE (c.name);
        // Built anew on each pass, so that one case's damage cannot cause the next case's message.
        MacroArtworkFixture fixture;
        c.change (fixture);
        EXPECT_EQ (fixture.failure (false, c.cancelled), juce::String (c.text));
    }
}

TEST (MatrixMacroArtwork, TheValidFixtureLoadsWithTolerancesAtTheirEdges)
{
    MacroArtworkFixture fixture;
    const auto artwork = fixture.load();
    ASSERT_NE (artwork, nullptr);
    // 4 controls of 129 frames, each 8 by 8 pixels at 4 bytes a pixel: 132,096 bytes.
    EXPECT_EQ (artwork->decodedBytes, 4u * 129u * 8u * 8u * 4u);
    EXPECT_FALSE (artwork->proofOnly);
    EXPECT_EQ (artwork->sourceSceneSha256, juce::String::repeatedString ("ab", 32));

    setFrameProperty (fixture, 1, 64, "value", 0.5);
    // 65/128 is 0.5078125, and this value lies 0.0000009 above it. The failure table refuses
    // 0.5000011 at position 64, which is 0.0000011 off, so the two cases enclose the tolerance
    // from both sides.
    setFrameProperty (fixture, 1, 65, "value", 65.0 / 128.0 + 0.0000009);
    fixture.frame (0, 0).getDynamicObject()->removeProperty ("value"); // a missing value reads as 0
    fixture.writeManifest();
    // An empty message stands for a load that succeeded.
    EXPECT_EQ (fixture.failure(), "");

    setDocument (fixture, "proofOnly", true);
    // The same manifest is refused without the switch, as the failure table shows. With it the
    // artwork loads and still reports that it is a proof.
    const auto proof = fixture.load (true);
    ASSERT_NE (proof, nullptr);
    EXPECT_TRUE (proof->proofOnly);
}

TEST (MatrixMacroArtwork, ControlsInAnyOrderFillTheirStripsInValueOrder)
{
    MacroArtworkFixture fixture;
    auto& controls = *fixture.document["controls"].getArray();
    // A copy has to be taken first, because the loop overwrites the live array inside the document
    // and would otherwise read entries it had already replaced.
    const juce::Array<juce::var> inOrder (controls);
    const std::array<int, 4> order { 3, 1, 0, 2 };
    for (size_t n = 0; n < order.size(); ++n)
        controls.set ((int) n, inOrder[order[n]]);
    fixture.writeManifest();

    const auto artwork = fixture.load();
    ASSERT_NE (artwork, nullptr);
    for (int m = 0; m < 4; ++m)
    {
        const auto& strip = artwork->strips[(size_t) m];
        ASSERT_EQ (strip.size(), 129u);
        for (int i = 0; i < 129; ++i)
        {
            // Dividing by 128, a power of two, is exact in float, so plain equality is right here.
            EXPECT_EQ (strip[(size_t) i].value, float (i) / 128.0f);
            // The colour depends on both control and frame, so a strip filled by place in the
            // array instead of by index would show up. In this order, the first entry in the file
            // is control 3.
            EXPECT_EQ (strip[(size_t) i].image.getPixelAt (3, 3), MacroArtworkFixture::frameColour (m, i)) << m << " " << i;
        }
    }
}

TEST (MatrixMacroArtwork, TheDecodedBudgetHoldsFramesOf180AndRefusesThe513thOf181)
{
    {
        MacroArtworkFixture fixture (180);
        const auto artwork = fixture.load();
        ASSERT_NE (artwork, nullptr);
        // 516 frames of 129,600 bytes make 66,873,600 bytes, which fits the budget.
        EXPECT_EQ (artwork->decodedBytes, 516u * 180u * 180u * 4u);
    }
    MacroArtworkFixture fixture (181);
    std::vector<juce::File> read;
    // Declared after the vector it fills, so the reader is put back before the vector is
    // destroyed.
    const ScopedFrameReader reader ([&read] (const juce::File& file, std::size_t maxBytes) {
        read.push_back (file);
        return platform::readRegularFile (file, maxBytes);
    });
    EXPECT_EQ (fixture.failure(), "Matrix macro decoded budget exceeded");
    // The budget is checked as frames come in, not after the last one: 512 frames of 131,044 bytes
    // fit, the 513th is read and refused, and the final three are never read. Three controls take
    // 387 reads, so read 513 is the fourth control's frame 125, counted from 0.
    ASSERT_EQ (read.size(), 513u);
    EXPECT_EQ (read.back().getFullPathName(), fixture.frameFile (3, 125).getFullPathName()); // the fourth control's frame 125
    EXPECT_LE (512u * 181u * 181u * 4u, MacroArtworkFixture::Artwork::kDecodedBudget);
}

TEST (MatrixMacroArtwork, AFailedReadThroughTheReplaceableReaderIsItsOwnFailure)
{
    MacroArtworkFixture fixture;
    const auto failing = fixture.frameFile (2, 64);
    for (const auto failure : { platform::RegularFileFailure::unreadable, platform::RegularFileFailure::tooLarge })
    {
        const ScopedFrameReader reader ([&] (const juce::File& file, std::size_t maxBytes) {
            // The file is present and valid on disk, so the check for a missing or oversized frame
            // passes and the failure can only come from the read itself. Other frames go to the
            // real reader, which lets the load get as far as this one.
            return file == failing ? platform::RegularFileRead { failure, {} } : platform::readRegularFile (file, maxBytes);
        });
        EXPECT_EQ (fixture.failure(), "Matrix macro frame read failed or exceeded its limit");
    }
    // A default-made result carries no bytes and must count as a failed read too, not go on to the
    // digest check.
    const ScopedFrameReader empty ([] (const juce::File&, std::size_t) { return platform::RegularFileRead {}; });
    EXPECT_EQ (fixture.failure(), "Matrix macro frame read failed or exceeded its limit");
}

TEST (MatrixMacroArtwork, ACancelledRequestStopsBeforeTheManifestIsRead)
{
    MacroArtworkFixture fixture;
    // Without a manifest, a load that looked for it first would report it missing. The
    // cancellation message proves that the request is checked before that.
    fixture.manifest.deleteFile();
    EXPECT_EQ (fixture.failure (false, [] { return true; }), "Obsolete matrix artwork request");
}

TEST (MatrixMacroArtwork, DeeplyNestedManifestsAreRefusedWithoutRecursion)
{
    MacroArtworkFixture fixture;
    // These 200,000 bytes are well under the manifest's size limit, so depth is what gets tested.
    // A parser that calls itself once per bracket could run out of stack here.
    fixture.writeManifestText (juce::String::repeatedString ("[", 100'000) + juce::String::repeatedString ("]", 100'000));
    EXPECT_EQ (fixture.failure(), "Invalid matrix macro schema");
    // One level of nesting around a valid document: an array at the root is refused even when its
    // only element would load.
    fixture.writeManifestText ("[" + juce::JSON::toString (fixture.document) + "]");
    EXPECT_EQ (fixture.failure(), "Invalid matrix macro schema");
}

TEST (MatrixMacroArtwork, FramePathsFollowTheSkinPathRule)
{
    // Two dots in a row are refused even inside a name, as in a..b.png, while single dots pass, as
    // in ./x.png. A drive letter is refused with or without a slash after it.
    for (const auto* unsafe : { "", "..", "a/../b.png", "a..b.png", "/x.png", "~/x.png", "\\x.png", "C:x.png", "c:\\x.png" })
        EXPECT_TRUE (isUnsafeMacroFramePath (unsafe)) << unsafe;
    for (const auto* safe : { "x.png", "frames/0/1.png", "./x.png", "a.b/c.png" })
        EXPECT_FALSE (isUnsafeMacroFramePath (safe)) << safe;
}

TEST (MatrixMacroArtwork, ALinkedManifestAndLinkedSkinRootStillLoad)
{
    MacroArtworkFixture fixture;
    const test::ScopedTempFolder elsewhere;
    const auto linkedRoot = elsewhere.file ("root");
    ASSERT_TRUE (fixture.skinRoot.createSymbolicLink (linkedRoot, true));
    // Links above the manifest are accepted, unlike links at a frame or at a folder below it,
    // which the failure table refuses.
    EXPECT_NE (MacroArtworkFixture::Artwork::load (linkedRoot.getChildFile ("matrix/macros.json"), false, {}), nullptr);

    // The real file stays in the same folder, so the relative frame paths lead to the same frames
    // whether or not the manifest's own link is followed.
    const auto real = fixture.manifest.getSiblingFile ("real.json");
    ASSERT_TRUE (fixture.manifest.moveFileTo (real));
    ASSERT_TRUE (real.createSymbolicLink (fixture.manifest, true));
    EXPECT_EQ (fixture.failure(), "");
}
} // namespace
} // namespace tarvelo::skin::native
