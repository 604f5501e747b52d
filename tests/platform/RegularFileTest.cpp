#include "platform/RegularFile.h"

#include "support/ScopedTempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace tarvelo::platform
{
TEST (RegularFile, ReadsOnlyRegularFilesWithinTheirBound)
{
    test::ScopedTempFolder folder;
    const auto plain = folder.file ("plain.txt");
    plain.replaceWithText ("twelve bytes");
    ASSERT_EQ (::mkfifo (folder.file ("fifo").getFullPathName().toRawUTF8(), 0600), 0);
    folder.file ("folder").createDirectory();
    ASSERT_EQ (::symlink (plain.getFullPathName().toRawUTF8(), folder.file ("link").getFullPathName().toRawUTF8()), 0);
    ASSERT_EQ (::symlink (folder.file ("fifo").getFullPathName().toRawUTF8(), folder.file ("fifo-link").getFullPathName().toRawUTF8()), 0);

    struct Case
    {
        const char* name;
        std::size_t limit;
        RegularFileFailure failure;
        std::size_t bytes;
    };
    const Case cases[] {
        { "plain.txt", 12, RegularFileFailure::none, 12 },      { "plain.txt", 11, RegularFileFailure::tooLarge, 0 },
        { "link", 64, RegularFileFailure::none, 12 },           { "fifo", 64, RegularFileFailure::notRegular, 0 },
        { "fifo-link", 64, RegularFileFailure::notRegular, 0 }, { "folder", 64, RegularFileFailure::notRegular, 0 },
        { "missing", 64, RegularFileFailure::missing, 0 },      { "/dev/zero", 64, RegularFileFailure::notRegular, 0 },
    };
    for (const auto& c : cases)
    {
        const auto file = juce::String (c.name).startsWithChar ('/') ? juce::File (c.name) : folder.file (c.name);
        const auto read = readRegularFile (file, c.limit);
        EXPECT_EQ (read.failure, c.failure) << c.name;
        EXPECT_EQ (read.bytes.getSize(), c.bytes) << c.name;
    }
}
} // namespace tarvelo::platform
