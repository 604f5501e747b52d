#include "platform/AtomicFileReplace.h"

#include "platform/DescriptorWrites.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace tarvelo::platform
{
namespace
{
juce::String systemMessage() { return juce::String (std::strerror (errno)); }
} // namespace

juce::String replaceFileAtomically (const juce::File& target, const void* data, std::size_t size)
{
    const auto temporary = target.getSiblingFile ("." + target.getFileName() + "."
                                                  + juce::String::toHexString (juce::Random().nextInt64()) + ".tmp");
    const auto tempPath = temporary.getFullPathName().toStdString();
    const int fd = ::open (tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return systemMessage();

    const bool written = writeAllToDescriptor (fd, static_cast<const char*> (data), size) && ::fsync (fd) == 0;
    const auto writeError = systemMessage();
    const bool closed = ::close (fd) == 0;
    if (! written || ! closed)
    {
        ::unlink (tempPath.c_str());
        return written ? systemMessage() : writeError;
    }
    if (::rename (tempPath.c_str(), target.getFullPathName().toRawUTF8()) != 0)
    {
        const auto renameError = systemMessage();
        ::unlink (tempPath.c_str());
        return renameError;
    }
    return {};
}
} // namespace tarvelo::platform
