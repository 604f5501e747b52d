/*
 * Checks that writeStagedText creates a new file, with any folders it needs, holding exactly the
 * UTF-8 bytes of the text. It must refuse to write where something already stands. The refusals
 * are also checked on disk, since the old content has to survive them.
 */
#include "content/StagedText.h"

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

juce::MemoryBlock bytesOf (const juce::File& file)
{
    juce::MemoryBlock block;
    file.loadFileAsData (block);
    return block;
}
} // namespace

TEST (StagedText, WritesNewFilesAsUtf8WithoutAByteOrderMark)
{
    test::ScopedTempFolder temp;
    const auto file = temp.file ("stage/deep/install.json");
    const auto text = juce::String (juce::CharPointer_UTF8 ("{\"name\": \"K\xc3\xa4" "lte \xe2\x99\xaa\"}\n"));
    writeStagedText (file, text);

    const auto written = bytesOf (file);
    // getNumBytesAsUTF8 leaves out the terminating zero, so the file may not contain one either.
    EXPECT_EQ (written, juce::MemoryBlock (text.toRawUTF8(), text.getNumBytesAsUTF8()));
    // 0xef is the first byte of the UTF-8 byte order mark.
    EXPECT_NE (static_cast<const juce::uint8*> (written.getData())[0], 0xef);

    writeStagedText (temp.file ("stage/empty.txt"), {});
    EXPECT_EQ (temp.file ("stage/empty.txt").getSize(), 0);
}

TEST (StagedText, RefusesAnExistingFileOrLinkAndLeavesItUnchanged)
{
    test::ScopedTempFolder temp;
    const auto existing = test::ContentLibraryFixture::writeFile (temp.file ("stage/install.json"), "old");
    const auto target = temp.file ("outside.txt");
    // The link's target does not exist, so a check that follows links would see a free path, and
    // writing through it would create "outside.txt".
    const auto dangling = temp.file ("stage/dangling.json");
    ASSERT_TRUE (juce::File::createSymbolicLink (dangling, target.getFullPathName(), false));
    const auto blocker = test::ContentLibraryFixture::writeFile (temp.file ("blocker"), "file");

    // The third path has a plain file as its parent, so its folder cannot be made.
    for (const auto& file : { existing, dangling, blocker.getChildFile ("install.json") })
        EXPECT_EQ (failureOf ([&] { writeStagedText (file, "new"); }), contentText::kStagingNotWritable)
            << file.getFullPathName();
    EXPECT_EQ (existing.loadFileAsString(), "old");
    EXPECT_FALSE (target.exists());
}
} // namespace tarvelo::state
