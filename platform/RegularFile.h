#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>

// Opens files that come from outside as regular files only: the path is checked with lstat, opened
// without following a link and without blocking (a FIFO or device opened for reading would wait
// for a writer, or answer forever), then checked again with fstat, so an entry swapped in between
// is refused too, unless a second lstat finds the opened regular file at the path (a file renamed
// over it, as an atomic replacement does). Nothing here blocks on a special file. [any]
namespace tarvelo::platform
{
// Whether the path itself (not a link's target) is a regular file.
bool isRegularFileEntry (const juce::File& file);

// An open read-only descriptor of the regular file at the path, blocking reads restored, or -1
// (errno set; ELOOP for a link, EINVAL for any other kind of file). The caller closes it.
int openRegularFile (const juce::File& file);

enum class RegularFileFailure
{
    none,
    missing,    // no entry at the path
    notRegular, // a link, folder, FIFO, socket or device
    unreadable, // the file could not be opened or read
    tooLarge,   // more than the bytes allowed
};

struct RegularFileRead
{
    RegularFileFailure failure = RegularFileFailure::none;
    juce::MemoryBlock bytes; // the whole file when failure is none, else empty
};

// The whole content of the regular file at the path, read through one descriptor; reads at most
// maxBytes + 1 bytes.
RegularFileRead readRegularFile (const juce::File& file, std::size_t maxBytes);

// A framework input stream over openRegularFile: openedOk() is false for anything but a regular
// file. The length is the opened file's, not the path's at a later time.
class RegularFileInputStream final : public juce::InputStream
{
public:
    explicit RegularFileInputStream (const juce::File& file);
    ~RegularFileInputStream() override;
    RegularFileInputStream (const RegularFileInputStream&) = delete;
    RegularFileInputStream& operator= (const RegularFileInputStream&) = delete;

    [[nodiscard]] bool openedOk() const noexcept { return descriptor >= 0; }
    [[nodiscard]] bool failedToOpen() const noexcept { return descriptor < 0; }
    // Failed when the file was not opened or a read failed, as the framework's file streams report.
    [[nodiscard]] juce::Result getStatus() const;

    juce::int64 getTotalLength() override { return length; }
    bool isExhausted() override { return position >= length; }
    int read (void* destination, int maxBytes) override;
    juce::int64 getPosition() override { return position; }
    bool setPosition (juce::int64 newPosition) override;

private:
    int descriptor = -1;
    juce::int64 length = -1;
    juce::int64 position = 0;
    bool failed = false;
};
} // namespace tarvelo::platform
