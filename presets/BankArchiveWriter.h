#pragma once

#include <juce_core/juce_core.h>

// The entries of one bank archive in the order they are added, each Deflate-compressed at
// level 6: files staged on disk, read only when the archive is written, and the manifest from
// memory, stamped with the time it was added. [the exporting thread]
namespace tarvelo::state
{
class BankArchiveWriter
{
public:
    // The staged file must stay in place until writeTo; the entry carries its modification time.
    void addStagedFile (const juce::File& file, const juce::String& entryPath);
    void addManifest (const juce::MemoryBlock& bytes);

    // False when a staged file could not be read or the stream refused a write.
    bool writeTo (juce::OutputStream& target) const;

    [[nodiscard]] int numEntries() const noexcept { return entries; }

private:
    juce::ZipFile::Builder builder;
    int entries = 0;
};

// The time to hand juce::ZipFile::Builder so that the archive stores `time`: the framework's writer
// puts the seconds undivided into the two-second field of the ZIP time (its reader halves them).
juce::Time zipBuilderTimeFor (juce::Time time);
} // namespace tarvelo::state
