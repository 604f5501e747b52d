/*
 * Checks the ways to open a regular file: read whole up to a limit, as a bare descriptor and as an
 * input stream, along with the test for the kind of entry. An ordinary file must pass them, while
 * a FIFO, socket, link, folder, device or missing entry must be refused without blocking. The
 * helpers create the special entries, and a watchdog bounds the time spent on each.
 */
#include "platform/RegularFile.h"

#include "support/ScopedTempFolder.h"
#include "support/ScopedWatchdog.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace tarvelo::platform
{
namespace
{
constexpr int kSpecialFileLimitMs = 1000;

juce::File makeFifo (const juce::File& file)
{
    ::mkfifo (file.getFullPathName().toRawUTF8(), 0600);
    return file;
}

// bind() creates the entry in the file system, and the entry stays after the descriptor is closed.
// The path has to fit into sun_path, which is short; a longer one would be cut and the socket
// would appear elsewhere.
juce::File makeSocket (const juce::File& file)
{
    const int fd = ::socket (AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    file.getFullPathName().copyToUTF8 (address.sun_path, sizeof (address.sun_path) - 1);
    ::bind (fd, reinterpret_cast<const sockaddr*> (&address), sizeof (address));
    ::close (fd);
    return file;
}
} // namespace

TEST (RegularFile, ReadsARegularFileWholeAndRefusesOneOverTheLimit)
{
    test::ScopedTempFolder temp;
    const auto file = temp.file ("text.bin");
    ASSERT_TRUE (file.replaceWithText ("twelve bytes"));

    // "twelve bytes" is 12 bytes long, so the limit itself is still allowed. With 11 the read
    // fails as a whole and hands out no partial bytes.
    const auto whole = readRegularFile (file, 12);
    ASSERT_EQ (whole.failure, RegularFileFailure::none);
    EXPECT_EQ (whole.bytes.toString(), "twelve bytes");
    const auto over = readRegularFile (file, 11);
    EXPECT_EQ (over.failure, RegularFileFailure::tooLarge);
    EXPECT_TRUE (over.bytes.isEmpty());
    EXPECT_TRUE (isRegularFileEntry (file));

    RegularFileInputStream stream (file);
    ASSERT_TRUE (stream.openedOk());
    EXPECT_EQ (stream.getTotalLength(), 12);
    EXPECT_EQ (stream.readEntireStreamAsString(), "twelve bytes");
    EXPECT_TRUE (stream.getStatus().wasOk());
}

// Each kind is refused at once: opening a FIFO for reading would wait for a writer for ever.
TEST (RegularFile, RefusesEveryOtherKindOfEntryWithoutBlocking)
{
    test::ScopedTempFolder temp;
    const auto target = temp.file ("target");
    // A regular target, so that the link is refused for being a link.
    ASSERT_TRUE (target.replaceWithText ("x"));
    const auto link = temp.file ("link");
    ASSERT_TRUE (target.createSymbolicLink (link, false));
    const auto folder = temp.file ("folder");
    ASSERT_TRUE (folder.createDirectory());

    // /dev/zero never reaches an end, so only a check of its kind, not of its length, can turn it
    // away.
    const juce::File entries[] = { makeFifo (temp.file ("fifo")), makeSocket (temp.file ("socket")), link, folder,
                                   juce::File ("/dev/zero"), temp.file ("missing") };
    for (const auto& entry : entries)
    {
        SCOPED_TRACE (entry.getFullPathName());
        const test::ScopedWatchdog watchdog ("opening " + entry.getFullPathName().toStdString(), kSpecialFileLimitMs);
        EXPECT_FALSE (isRegularFileEntry (entry));
        EXPECT_EQ (openRegularFile (entry), -1);
        const auto read = readRegularFile (entry, 1024);
        // An absent entry is told apart from one of the wrong kind.
        EXPECT_EQ (read.failure, entry.getFileName() == "missing" ? RegularFileFailure::missing : RegularFileFailure::notRegular);
        EXPECT_TRUE (read.bytes.isEmpty());
        RegularFileInputStream stream (entry);
        EXPECT_FALSE (stream.openedOk());
        EXPECT_TRUE (stream.getStatus().failed());
        // A stream that did not open must still answer a read, here with zero bytes and no buffer.
        EXPECT_EQ (stream.read (nullptr, 0), 0);
    }
}
} // namespace tarvelo::platform
