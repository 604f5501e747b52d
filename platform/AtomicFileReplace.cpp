/*
 * Writes the bytes to a randomly named sibling file, syncs and closes it, compares it with the
 * input and only then renames it over the target. Each step runs only if the one before succeeded,
 * and a failure once the temporary file exists removes that file and reports which step failed.
 */
#include "platform/AtomicFileReplace.h"

#include "platform/DescriptorWrites.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace tarvelo::platform
{
namespace
{
constexpr std::size_t kReadBackChunk = 1 << 16;

juce::String systemMessage() { return juce::String (std::strerror (errno)); }

// Whether the file holds exactly these bytes.
bool holdsExactly (const std::string& path, const char* bytes, std::size_t size)
{
    const int fd = ::open (path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    std::vector<char> buffer (kReadBackChunk);
    std::size_t offset = 0;
    bool same = true;
    for (;;)
    {
        const auto got = ::read (fd, buffer.data(), buffer.size());
        // A signal interrupted the read before any byte arrived, so the same position is read
        // again.
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
        {
            // Zero means end of file, a negative value a read error. The offset test catches a
            // file that ended early, which the chunk comparisons alone would accept.
            same = same && got == 0 && offset == size;
            break;
        }
        const auto n = std::size_t (got);
        // The length test comes first so that memcmp stays inside the expected bytes. With size
        // 70000 and 65536 already matched, a read of 4465 bytes is one too many and fails here.
        if (offset + n > size || std::memcmp (buffer.data(), bytes + offset, n) != 0)
        {
            same = false;
            break;
        }
        offset += n;
    }
    ::close (fd);
    return same;
}

// The message arrives as finished text, since unlink may overwrite errno.
AtomicReplaceOutcome failed (AtomicReplaceFailure failure, juce::String message, const std::string& temporary)
{
    ::unlink (temporary.c_str());
    return { failure, std::move (message) };
}
} // namespace

AtomicReplaceOutcome replaceFileVerified (const juce::File& target, const void* data, std::size_t size,
                                          const std::function<void (const juce::File&)>& beforeReadBack)
{
    const auto temporary = target.getSiblingFile ("." + target.getFileName() + "."
                                                  + juce::String::toHexString (juce::Random().nextInt64()) + ".tmp");
    const auto tempPath = temporary.getFullPathName().toStdString();
    // O_EXCL refuses a name that already exists, so another file is never overwritten, and a
    // failed open leaves nothing to remove.
    const int fd = ::open (tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return { AtomicReplaceFailure::open, systemMessage() };

    const auto* bytes = static_cast<const char*> (data);
    if (! writeAllToDescriptor (fd, bytes, size))
    {
        // Taken before close, which can change errno.
        auto message = systemMessage();
        ::close (fd);
        return failed (AtomicReplaceFailure::write, std::move (message), tempPath);
    }
    const bool synced = ::fsync (fd) == 0;
    // Also read before close; it is used only when the sync itself failed, and a close error alone
    // reads errno afterwards.
    auto syncError = systemMessage();
    const bool closed = ::close (fd) == 0;
    if (! synced || ! closed)
        return failed (AtomicReplaceFailure::flush, synced ? systemMessage() : syncError, tempPath);

    if (beforeReadBack)
        beforeReadBack (temporary);
    if (! holdsExactly (tempPath, bytes, size))
        return failed (AtomicReplaceFailure::readBack, {}, tempPath);
    if (::rename (tempPath.c_str(), target.getFullPathName().toRawUTF8()) != 0)
        return failed (AtomicReplaceFailure::replace, systemMessage(), tempPath);
    return {};
}

juce::String replaceFileAtomically (const juce::File& target, const void* data, std::size_t size)
{
    const auto outcome = replaceFileVerified (target, data, size);
    if (outcome.failure == AtomicReplaceFailure::none)
        return {};
    return outcome.systemMessage.isNotEmpty() ? outcome.systemMessage : juce::String ("The written file did not read back.");
}
} // namespace tarvelo::platform
