/*
 * Writes byte strings to a temporary file, hands it to readContentDescriptor and compares the
 * result, or the failure text from failureOf, with what is expected. The failures fall into two
 * groups: kMissing where the path or size is refused, kInvalid where the bytes are not one JSON
 * object. The cases in a test reuse one file, so each write has to replace the last.
 */
#include "content/ContentDescriptor.h"

#include "content/integrity/ContentTexts.h"
#include "support/ContentLibraryFixture.h"
#include "support/FailureText.h"
#include "support/ScopedTempFolder.h"

#include <gtest/gtest.h>

namespace tarvelo::state
{
namespace
{
using test::failureOf;

// Both texts end in the bare file name, so every path under test must be called install.json,
// whatever folder it sits in.
const std::string kInvalid = std::string (contentText::kInvalidJsonIn) + "install.json";
const std::string kMissing = std::string (contentText::kMissingDescriptor) + "install.json";

juce::File writeBytes (const juce::File& file, const std::string& bytes)
{
    // appendData adds to what is there, so the bytes of the previous case have to go first.
    file.deleteFile();
    file.getParentDirectory().createDirectory();
    file.appendData (bytes.data(), bytes.size());
    return file;
}
} // namespace

TEST (ContentDescriptor, ReadsOneObjectOfOneByteToFourMebibytes)
{
    test::ScopedTempFolder temp;
    const auto file = temp.file ("install.json");
    writeBytes (file, " {\"id\": \"a\", \"n\": [1, 2]}\n");
    EXPECT_EQ (readContentDescriptor (file)["id"].toString(), "a");

    std::string padded = "{}";
    // Trailing spaces bring a valid object to exactly kMaxDescriptorBytes, the largest size
    // accepted.
    padded.resize (std::size_t (kMaxDescriptorBytes), ' ');
    writeBytes (file, padded);
    EXPECT_TRUE (readContentDescriptor (file).getDynamicObject() != nullptr);

    const auto linked = temp.file ("linked/install.json");
    linked.getParentDirectory().createDirectory();
    // The link points at a readable, valid descriptor, so only its being a link can cause the
    // refusal.
    ASSERT_TRUE (juce::File::createSymbolicLink (linked, file.getFullPathName(), false));
    const auto folder = temp.file ("folder/install.json");
    folder.createDirectory();
    for (const auto& missing : { temp.file ("none/install.json"), linked, folder })
        EXPECT_EQ (failureOf ([&] { readContentDescriptor (missing); }), kMissing) << missing.getFullPathName();
    for (const auto& bytes : { std::string(), padded + " " })
        EXPECT_EQ (failureOf ([&] { readContentDescriptor (writeBytes (file, bytes)); }), kMissing) << bytes.size();
}

TEST (ContentDescriptor, BadTextIsInvalidJsonAndNeverCrashes)
{
    test::ScopedTempFolder temp;
    const auto file = temp.file ("install.json");
    // A parser that recursed once per bracket would go 100,000 calls deep here and could exhaust
    // the stack.
    const std::string deep = std::string (100000, '[') + std::string (100000, ']');
    const std::string deepObject = "{\"a\": " + std::string (100000, '[') + std::string (100000, ']') + "}";
    const std::string cases[] = {
        deep,
        deepObject,
        "{\"id\": \"a\", \"items\": [",   // truncated
        "{\"id\": \"a\"} trailing",
        "{\"id\": \"a\"}{}",
        "{\"id\": \"\xc3\"}",            // cut inside a UTF-8 sequence
        "{\"id\": \"\xff\xfe\"}",
        std::string ("{\"id\": \"a\"}\0{\"hidden\": 1}", 25),
        "[{\"id\": \"a\"}]",             // an array, not an object
        "\"text\"",
        "{\"bytes\": 18446744073709551617}",
        "\xef\xbb\xbf{}",                // a byte-order mark
    };
    for (const auto& bytes : cases)
        EXPECT_EQ (failureOf ([&] { readContentDescriptor (writeBytes (file, bytes)); }), kInvalid)
            << bytes.substr (0, 40);
}
} // namespace tarvelo::state
