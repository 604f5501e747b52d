/*
 * Checks that modificationTimeNanoseconds keeps full precision, reads a link's own time and gives
 * 0 for a missing file.
 */
#include "platform/FileTimes.h"

#include "support/ScopedTempFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

namespace tarvelo::platform
{
TEST (FileTimes, ModificationTimesKeepTheirNanosecondsAndDoNotFollowLinks)
{
    test::ScopedTempFolder temp;
    const auto file = temp.file ("a.json");
    file.create();
    const timespec times[2] = { { 1700000000, 123456789 }, { 1700000000, 123456789 } };
    ASSERT_EQ (::utimensat (AT_FDCWD, file.getFullPathName().toRawUTF8(), times, 0), 0);
    // 1700000000 seconds times 10^9, plus 123456789. A time rounded down to milliseconds would end
    // in 123000000.
    EXPECT_EQ (modificationTimeNanoseconds (file), std::int64_t (1700000000123456789));

    // The link is newly made, so following it would show as two equal times.
    const auto link = temp.file ("link.json");
    ASSERT_TRUE (juce::File::createSymbolicLink (link, file.getFullPathName(), false));
    EXPECT_NE (modificationTimeNanoseconds (link), modificationTimeNanoseconds (file));
    EXPECT_EQ (modificationTimeNanoseconds (temp.file ("missing")), 0);
}
} // namespace tarvelo::platform
