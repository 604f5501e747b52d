/*
 * Runs the page artwork tool with --check as a child process on temporary copies of the committed
 * outputs, and judges it by exit code and output. A test builds an ArtworkCopy, alters files in it
 * and passes its folder to checkFolder, so the committed folder is only read. Picture edits go
 * through the tools::artwork readers and writers, which keeps the source text in the writer's own
 * form and leaves the pixel as the point of difference.
 */
#include "ArtworkSources.h"

#include "support/ScopedTempFolder.h"
#include "support/ToolRun.h"

#include <juce_graphics/juce_graphics.h>

#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>

namespace tarvelo::test
{
namespace
{
using namespace tools::artwork;

// The tests pick files by position: 0 is the logo source, 1 the PNG, 2 the R34 source. A new order
// would send an edit to a file of the wrong kind.
const juce::StringArray kOutputs { "PresetBarLogoData.cpp", "PresetBarLogo.png", "R34PageImagesData.cpp" };

ToolRun checkFolder (const juce::File& folder)
{
    return runCommand ({ QUORVANE_PAGE_ARTWORK_TOOL, folder.getFullPathName(), "--check" });
}

// The committed outputs, copied where a test may change them.
struct ArtworkCopy
{
    ArtworkCopy()
    {
        // EXPECT rather than ASSERT, because a fatal assertion returns from its function and does
        // not compile in a constructor. The folder member already exists here, so file() can be
        // used.
        for (const auto& name : kOutputs)
            EXPECT_TRUE (juce::File (QUORVANE_PAGE_ARTWORK_FOLDER).getChildFile (name).copyFileTo (file (name)));
    }
    [[nodiscard]] juce::File file (const juce::String& name) const { return folder.file (name); }

    const ScopedTempFolder folder;
};

// The PNG with one pixel, in the middle, changed.
juce::MemoryBlock withOnePixelChanged (const juce::MemoryBlock& png)
{
    auto image = juce::ImageFileFormat::loadFrom (png.getData(), png.getSize());
    const int x = image.getWidth() / 2, y = image.getHeight() / 2;
    const auto old = image.getPixelAt (x, y);
    // The new colour depends on the old one: a magenta pixel turns cyan, any other turns magenta.
    // A fixed colour could leave a pixel of that colour unchanged.
    image.setPixelAt (x, y, old == juce::Colours::magenta ? juce::Colours::cyan : juce::Colours::magenta);
    juce::MemoryOutputStream out;
    EXPECT_TRUE (juce::PNGImageFormat().writeImageToStream (image, out));
    return out.getMemoryBlock();
}

TEST (PageArtworkTool, CheckPassesOnTheCommittedCopyAndNamesTheFileWithOneChangedPixel)
{
    using Change = std::function<void (const ArtworkCopy&)>;
    const auto r34Change = [] (bool nameplate) {
        // The flag is captured by value because the returned function runs long after r34Change
        // has ended. An ASSERT in here leaves only the lambda, which must therefore return void;
        // the loop still goes on to run the tool.
        return Change ([nameplate] (const ArtworkCopy& copy) {
            auto images = readR34ImagesSource (copy.file (kOutputs[2]).loadFileAsString());
            ASSERT_TRUE (images);
            auto& png = nameplate ? images->nameplate : images->scopeBadge;
            png = withOnePixelChanged (png);
            // Both images are written back, the untouched one as it was read, so the two R34 cases
            // show that a change in either one is noticed.
            ASSERT_TRUE (copy.file (kOutputs[2]).replaceWithText (r34ImagesSource (*images)));
        });
    };
    const std::vector<std::pair<juce::String, Change>> cases {
        { kOutputs[0],
          [] (const ArtworkCopy& copy) {
              const auto logo = readLogoSource (copy.file (kOutputs[0]).loadFileAsString());
              ASSERT_TRUE (logo);
              ASSERT_TRUE (copy.file (kOutputs[0]).replaceWithText (logoSource (withOnePixelChanged (*logo))));
          } },
        { kOutputs[1],
          [] (const ArtworkCopy& copy) {
              juce::MemoryBlock png;
              ASSERT_TRUE (copy.file (kOutputs[1]).loadFileAsData (png));
              const auto changed = withOnePixelChanged (png);
              ASSERT_TRUE (copy.file (kOutputs[1]).replaceWithData (changed.getData(), changed.getSize()));
          } },
        { kOutputs[2], r34Change (true) },
        { kOutputs[2], r34Change (false) },
    };
    {
        // The unchanged copy goes first as a control: without it, exit code 1 below could come
        // from the copying and not from the change.
        const ArtworkCopy copy;
        const auto run = checkFolder (copy.folder.root);
        EXPECT_EQ (run.exitCode, 0u) << run.output;
    }
    for (const auto& [name, change] : cases)
    {
        SCOPED_TRACE (name);
        const ArtworkCopy copy;
        change (copy);
        const auto run = checkFolder (copy.folder.root);
        EXPECT_EQ (run.exitCode, 1u) << run.output;
        // Compares the whole output, so a message about a second file would fail the case too.
        EXPECT_EQ (run.output, "The committed " + name + " differs from the generator's output.\n");
    }
}

// The edits alter spacing, add a trailing line or rename an array, and leave the picture bytes
// alone. An edit whose search text was not found would leave the file as committed and the check
// would pass, so exit code 1 also proves that the edit took effect.
TEST (PageArtworkTool, CheckRefusesSourceTextTheWriterWouldNotWrite)
{
    const std::vector<std::pair<juce::String, std::function<juce::String (const juce::String&)>>> cases {
        { kOutputs[0], [] (const juce::String& t) { return t.replace ("0x89,", "0x89, "); } },
        { kOutputs[0], [] (const juce::String& t) { return t + "// extra\n"; } },
        { kOutputs[2], [] (const juce::String& t) { return t.replaceFirstOccurrenceOf ("\",\n", "\", \n"); } },
        { kOutputs[2], [] (const juce::String& t) { return t.replace ("kScopeBadge[]", "kBadge[]"); } },
    };
    for (const auto& [name, edit] : cases)
    {
        SCOPED_TRACE (name);
        const ArtworkCopy copy;
        ASSERT_TRUE (copy.file (name).replaceWithText (edit (copy.file (name).loadFileAsString())));
        const auto run = checkFolder (copy.folder.root);
        EXPECT_EQ (run.exitCode, 1u) << run.output;
    }
}

TEST (PageArtworkTool, AMissingOrSpecialOutputFailsTheCheck)
{
    const ArtworkCopy copy;
    ASSERT_TRUE (copy.file (kOutputs[1]).deleteFile());
    // mkfifo needs a free name, hence the deletion first. Nothing ever writes to this FIFO, so a
    // tool that opened it for an ordinary blocking read would hang instead of returning 1.
    ASSERT_EQ (mkfifo (copy.file (kOutputs[1]).getFullPathName().toRawUTF8(), 0600), 0);
    auto run = checkFolder (copy.folder.root);
    EXPECT_EQ (run.exitCode, 1u) << run.output;
    ASSERT_TRUE (copy.file (kOutputs[0]).deleteFile());
    run = checkFolder (copy.folder.root);
    EXPECT_EQ (run.exitCode, 1u) << run.output;
}
} // namespace
} // namespace tarvelo::test
