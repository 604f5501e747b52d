/*
 * Writes preset files in several encodings and states of damage and checks the text or the exact
 * error that comes back from reading them. A row with an empty error must give the same text in
 * each encoding and then parse into preset data; the other rows must fail with their own message.
 */
#include "presets/PresetSource.h"

#include "content/integrity/Sha256Digests.h"
#include "support/PresetLibraryFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace tarvelo::state
{
TEST (PresetSource, ReadsDocumentsAsUtf8OrMarkedUtf16AndNamesEachFailure)
{
    test::ScopedTempFolder temp;
    const auto document = test::presetText ("Glass", "PAD");
    const std::string utf8 = document.toStdString();
    // The mark of little endian UTF-16. Putting a zero after each byte makes valid UTF-16 only as
    // long as the document is plain ASCII.
    std::string utf16 = "\xff\xfe";
    for (const auto c : utf8)
        utf16 += std::string ({ c, '\0' });
    // Empty, malformed and oversized files share this message; a missing file and a changed digest
    // have their own.
    const auto unreadable = juce::String ("The preset could not be read or exceeds the 76 MiB portable preset limit.");
    struct Case
    {
        const char* what;
        std::string bytes; // nothing written when "missing"
        juce::String expectedSha256;
        juce::String error; // empty: reads and decodes
    };
    const Case cases[] = {
        { "UTF-8", utf8, {}, {} },
        { "UTF-8 with its mark", "\xef\xbb\xbf" + utf8, {}, {} },
        { "UTF-16 with its mark", utf16, {}, {} },
        { "the recorded digest", utf8, sha256Hex (utf8.data(), utf8.size()), {} },
        { "missing", {}, {}, "The preset file no longer exists." },
        { "empty", std::string(), {}, unreadable },
        { "cut inside a sequence", utf8 + "\xe2\x82", {}, unreadable },
        { "another digest", utf8, sha256HexOfText ("other"), "The installed factory preset has changed: Glass" },
    };
    for (const auto& c : cases)
    {
        PresetSource source;
        source.name = "Glass";
        source.file = temp.file (juce::String (c.what) + ".quorvanepreset");
        source.expectedSha256 = c.expectedSha256;
        // The "missing" row writes no file at all, while the "empty" row needs a file of zero
        // bytes, so the two take different paths here.
        if (juce::String (c.what) != "missing")
            ASSERT_TRUE (c.bytes.empty() ? source.file.create().wasOk()
                                         : source.file.replaceWithData (c.bytes.data(), c.bytes.size()));
        juce::String text, error;
        EXPECT_EQ (source.readText (text, error), c.error.isEmpty()) << c.what;
        EXPECT_EQ (error, c.error) << c.what;
        if (c.error.isEmpty())
        {
            EXPECT_EQ (text, document) << c.what;
            PresetData data;
            EXPECT_TRUE (source.readPresetData (data, error)) << c.what << ": " << error;
            EXPECT_EQ (data.name, "Glass");
        }
    }

    PresetSource oversized;
    oversized.file = temp.file ("oversized.quorvanepreset");
    ASSERT_TRUE (oversized.file.create());
    // One byte above the limit, set by length alone, so no content of that size has to be written.
    std::filesystem::resize_file (oversized.file.getFullPathName().toStdString(), std::uintmax_t (kMaxPresetBytes) + 1);
    juce::String text, error;
    EXPECT_FALSE (oversized.readText (text, error));
    EXPECT_EQ (error, unreadable);
}
} // namespace tarvelo::state
