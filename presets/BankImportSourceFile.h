#pragma once

#include "content/FileIdentity.h"
#include "platform/RegularFile.h"

#include <juce_core/juce_core.h>

#include <memory>

// A file given to the bank import, opened once and kept open from the first check to the final
// recheck, with what proves it unchanged in between: its modification time, file identifier
// (the inode) and identity, and a digest of its bytes where the identity is not valid. [import thread]
namespace tarvelo::state
{
class BankImportSourceFile
{
public:
    // Records the file, opens it and checks its length; when the identity is not valid, hashes
    // the length's bytes and rewinds. False with the sentence the user sees.
    bool open (const juce::File& file, bool presetFile, juce::String& error);

    // Whether the file on disk is still the one opened: same kind, size, identifier, time and
    // identity, and, where a digest was taken, the same bytes through the open stream. False with
    // the sentence the user sees.
    bool isUnchanged (juce::String& error);

    [[nodiscard]] juce::InputStream& stream() noexcept { return *input; }
    [[nodiscard]] juce::int64 length() const noexcept { return bytes; }
    [[nodiscard]] bool streamFailed() const { return input->getStatus().failed(); }

private:
    // The digest of the first `bytes` bytes from the stream's start, the stream left at the end;
    // empty when they could not be read.
    [[nodiscard]] juce::String hashFromStart();

    juce::File source;
    juce::Time modified;
    juce::uint64 fileIdentifier = 0;
    FileIdentity identity;
    std::unique_ptr<platform::RegularFileInputStream> input;
    juce::int64 bytes = 0;
    juce::String sha256; // only when the identity is not valid
};
} // namespace tarvelo::state
