// Linux: lstat's st_mtim.
#include "platform/FileTimes.h"

#include <sys/stat.h>

namespace tarvelo::platform
{
std::int64_t modificationTimeNanoseconds (const juce::File& file)
{
    struct stat info {};
    if (::lstat (file.getFullPathName().toRawUTF8(), &info) != 0)
        return 0;
    // The seconds are widened to 64 bits before multiplying: 2 s and 5 ns give 2000000005. Times
    // before 1970 are negative.
    return std::int64_t (info.st_mtim.tv_sec) * 1000000000 + std::int64_t (info.st_mtim.tv_nsec);
}
} // namespace tarvelo::platform
