/*
 * Writes skins and single JSON files into a temporary folder, damages one thing at a time and
 * compares the message the reader throws. The metadata reader is tested alone first, then through
 * readExpansionSkin, which adds the descriptor rules, the resource sizes and the refusal of links.
 * The last tests cover where skins are looked for and when the proof switch is on; both are read
 * from environment variables, set here for one scope at a time.
 */
#include "content/integrity/ContentTexts.h"
#include "content/ExpansionSkinDescriptor.h"
#include "content/ExpansionSkinFolders.h"
#include "support/ExpansionSkinFixture.h"
#include "support/FailureText.h"
#include "support/ScopedEnvironment.h"
#include "support/ScopedTempFolder.h"

#include <gtest/gtest.h>

namespace tarvelo::skin
{
namespace
{
// The cap is a parameter so that a small file can be tested against a smaller limit than the
// descriptor's own.
std::string metadataFailure (const juce::File& file, juce::int64 cap = kMaxSkinDescriptorBytes)
{
    return test::failureOf ([&] { (void) readSkinMetadataJson (file, cap); });
}

TEST (ExpansionSkinFolders, MetadataReaderRefusesEachBadFile)
{
    test::ScopedTempFolder temp;
    const auto file = temp.file ("package.json");
    // An empty file, an absent one, an oversized one and a link all give the "missing" message;
    // the "invalid JSON" message is for files whose bytes were read and refused.
    test::ExpansionSkinFixture::writeText (file, "");
    EXPECT_EQ (metadataFailure (file), skinText::kMetadataMissing);
    EXPECT_EQ (metadataFailure (temp.file ("absent.json")), skinText::kMetadataMissing);

    // One byte over the cap. Blanks alone are not valid JSON either, so the "missing" message
    // shows that the size is checked before anything is parsed.
    juce::MemoryBlock big (std::size_t (kMaxSkinDescriptorBytes + 1), true);
    big.fillWith (' ');
    file.replaceWithData (big.getData(), big.getSize());
    EXPECT_EQ (metadataFailure (file), skinText::kMetadataMissing);

    test::ExpansionSkinFixture::writeText (file, "not json");
    EXPECT_EQ (metadataFailure (file), skinText::kMetadataInvalidJson);
    test::ExpansionSkinFixture::writeText (file, "[1, 2]");
    EXPECT_EQ (metadataFailure (file), skinText::kMetadataInvalidJson);
    // The number is 2^64 + 1. Reduced to 64 bits it would turn into 1, a valid version, so it has
    // to be refused while reading.
    test::ExpansionSkinFixture::writeText (file, R"({"version": 18446744073709551617})");
    EXPECT_EQ (metadataFailure (file), skinText::kMetadataInvalidJson);

    // A reader that stops at the zero byte would see only the complete object before it and accept
    // the file. The size is passed explicitly, less the literal's own terminator, so the bytes
    // after the zero are written too.
    const char withZero[] = "{\"a\": 1}\0 [";
    file.replaceWithData (withZero, sizeof (withZero) - 1);
    EXPECT_EQ (metadataFailure (file), skinText::kMetadataInvalidJson);
    // 0xC3 starts a two-byte UTF-8 sequence, but a quote follows it instead of a continuation
    // byte.
    const char badUtf8[] = "{\"a\": \"\xc3\"}";
    file.replaceWithData (badUtf8, sizeof (badUtf8) - 1);
    EXPECT_EQ (metadataFailure (file), skinText::kMetadataInvalidJson);

    test::ExpansionSkinFixture::writeText (file, R"({"a": 1})");
    EXPECT_EQ (metadataFailure (file), "");
    // The text has 8 bytes, so a cap of 7 is one too few.
    EXPECT_EQ (metadataFailure (file, 7), skinText::kMetadataMissing);
    // The target is the file just accepted, so only the link can be the reason for the refusal.
    const auto link = temp.file ("link.json");
    ASSERT_TRUE (file.createSymbolicLink (link, true));
    EXPECT_EQ (metadataFailure (link), skinText::kMetadataMissing);
}

TEST (ExpansionSkinFolders, ReaderChecksDescriptorAndResourceSizes)
{
    test::ScopedTempFolder temp;
    const auto folder = temp.file ("skin");
    const test::ExpansionSkinFixture fixture;
    // write() returns the descriptor's text, and the package digest must be the SHA-256 of exactly
    // that text.
    const auto text = fixture.write (folder);

    const auto skin = readExpansionSkin (folder);
    EXPECT_EQ (skin.folder, folder);
    EXPECT_EQ (skin.packageSha256, state::sha256HexOfText (text));
    EXPECT_EQ (skin.id, "expansion.test");

    // Reads the same folder again on each call, so it reports the state the lines before it left
    // on disk.
    auto failure = [&] { return test::failureOf ([&] { (void) readExpansionSkin (folder); }); };
    const auto projection = folder.getChildFile ("silver-console/projection.json");
    // One character less changes the size, which is enough for this reader to refuse the skin.
    projection.replaceWithText (fixture.files.at ("silver-console/projection.json").dropLastCharacters (1));
    EXPECT_EQ (failure(), skinText::kResourceMissingOrChanged);

    // The effects folder moved away and linked back in its place.
    fixture.write (folder);
    // Every file can still be reached at its path with the right size; a link in the middle of the
    // path is reason enough to refuse.
    const auto effects = folder.getChildFile ("silver-console/effects");
    const auto moved = temp.file ("effects-elsewhere");
    ASSERT_TRUE (effects.moveFileTo (moved));
    ASSERT_TRUE (moved.createSymbolicLink (effects, true));
    EXPECT_EQ (failure(), skinText::kResourceMissingOrChanged);

    // The effects folder is still a link at this point, so the descriptor's message also shows
    // that package.json is checked before the resources.
    const auto descriptor = folder.getChildFile ("package.json");
    const auto realDescriptor = temp.file ("package-elsewhere.json");
    ASSERT_TRUE (descriptor.moveFileTo (realDescriptor));
    ASSERT_TRUE (realDescriptor.createSymbolicLink (descriptor, true));
    EXPECT_EQ (failure(), skinText::kMetadataLinked);
    EXPECT_EQ (test::failureOf ([&] { (void) readExpansionSkin (temp.file ("none")); }), skinText::kMetadataLinked);

    // A readable descriptor still has to pass the parser, whose message comes through unchanged.
    test::ExpansionSkinFixture::writeText (folder.getChildFile ("other/package.json"), R"({"schema": "x"})");
    EXPECT_EQ (test::failureOf ([&] { (void) readExpansionSkin (folder.getChildFile ("other")); }), skinText::kUnsupportedSchema);
}

TEST (ExpansionSkinFolders, ResourceNamesOpenByExactCase)
{
    test::ScopedTempFolder temp;
    const auto folder = temp.file ("skin");
    test::ExpansionSkinFixture fixture;
    // Where file names are case-sensitive, "skin.json" is now gone from the disk, so the read
    // passes only if the file is opened by its listed spelling while the main entry point is
    // matched without regard to case.
    fixture.files["silver-console/SKIN.json"] = fixture.files.at ("silver-console/skin.json");
    fixture.files.erase ("silver-console/skin.json");
    fixture.write (folder);
    EXPECT_EQ (test::failureOf ([&] { (void) readExpansionSkin (folder); }), "");
}

TEST (ExpansionSkinFolders, PreviewFileNeedsAContainedFileOfAtMost512KiB)
{
    test::ScopedTempFolder temp;
    const auto folder = temp.file ("skin");
    test::ExpansionSkinFixture fixture;
    // Added before writing, so that the table lists the preview as well as the disk holding it.
    fixture.files["silver-console/preview.png"] = "png";
    fixture.write (folder, [] (juce::var& d) { d.getDynamicObject()->setProperty ("preview", "silver-console/preview.png"); });

    auto skin = readExpansionSkin (folder);
    EXPECT_EQ (skin.previewFile(), folder.getChildFile ("silver-console/preview.png"));

    // The file grows after the skin was read. previewFile() looks at the disk on each call, so it
    // now gives no file, although the descriptor's entry is unchanged.
    juce::MemoryBlock big (std::size_t (kMaxSkinPreviewBytes + 1), true);
    folder.getChildFile ("silver-console/preview.png").replaceWithData (big.getData(), big.getSize());
    EXPECT_EQ (skin.previewFile(), juce::File());

    // A skin without a folder, as the parser alone returns it, has no preview file.
    skin.folder = juce::File();
    EXPECT_EQ (skin.previewFile(), juce::File());
}

// The root is found by going up two folders from the module and down into Resources:
// "/build/tests/quorvane_tests" gives "/build/Resources/QUORVANE/skins". The paths in this test
// need not exist.
TEST (ExpansionSkinFolders, TheSkinRootOfAModuleIsTheBundlesResourceFolder)
{
    EXPECT_EQ (skinRootBesideModule (juce::File ("/plugins/QUORVANE.vst3/Contents/x86_64-linux/QUORVANE.so")),
               juce::File ("/plugins/QUORVANE.vst3/Contents/Resources/QUORVANE/skins"));
    EXPECT_EQ (skinRootBesideModule (juce::File ("/build/tests/quorvane_tests")), juce::File ("/build/Resources/QUORVANE/skins"));
}

TEST (ExpansionSkinFolders, SkinRootAndProofSwitchFollowTheEnvironment)
{
    {
        // A relative path is refused and gives no root at all, neither the working folder nor the
        // module's root.
        test::ScopedEnvironment root (kSkinRootVariable, std::string ("relative/skins"));
        EXPECT_EQ (skinRoot(), juce::File());
    }
    {
        // An absolute path is taken as it is, even if nothing exists there.
        test::ScopedEnvironment root (kSkinRootVariable, std::string ("/nowhere/skins"));
        EXPECT_EQ (skinRoot(), juce::File ("/nowhere/skins"));
    }
    {
        // The test executable holds this code: the build folder's skin root lies two folders above it.
        test::ScopedEnvironment root (kSkinRootVariable, std::nullopt);
        const auto module = juce::File::getSpecialLocation (juce::File::currentExecutableFile);
        EXPECT_EQ (skinRoot(), skinRootBesideModule (module));
        // This needs the silver-console skin to lie in the build folder already, so the test fails
        // in a build that did not put it there.
        EXPECT_TRUE (skinRoot().getChildFile ("silver-console/skin.json").existsAsFile());
    }
    // Only the exact text "1" turns the switch on; a trailing blank turns it off again. The first
    // pair spells out its type because the list's element type can't be deduced from bare braces.
    for (const auto& [value, on] : { std::pair<const char*, bool> { "1", true }, { "0", false }, { "1 ", false }, { "true", false } })
    {
        test::ScopedEnvironment proof (kAllowSkinProofVariable, std::string (value));
        EXPECT_EQ (allowSkinProof(), on) << value;
    }
    test::ScopedEnvironment proof (kAllowSkinProofVariable, std::nullopt);
    EXPECT_FALSE (allowSkinProof());
}
} // namespace
} // namespace tarvelo::skin
