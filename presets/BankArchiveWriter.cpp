/*
 * Queues entries in a ZIP builder in the order of the add calls, so the manifest is last only if
 * it is added last, and writes them out through a stream wrapper that notes refusals.
 */
#include "presets/BankArchiveWriter.h"

#include "presets/BankArchiveFormat.h"

namespace tarvelo::state
{
namespace
{
// Remembers a refused write: the framework's ZIP writer ignores what its target's writes return.
class WriteCheckingStream final : public juce::OutputStream
{
public:
    explicit WriteCheckingStream (juce::OutputStream& targetStream) : target (targetStream) {}

    void flush() override { target.flush(); }
    bool setPosition (juce::int64 position) override { return target.setPosition (position); }
    juce::int64 getPosition() override { return target.getPosition(); }
    bool write (const void* data, size_t numBytes) override
    {
        const bool written = target.write (data, numBytes);
        // Sticky: a later successful write doesn't clear it.
        refused = refused || ! written;
        return written;
    }

    bool refused = false;

private:
    juce::OutputStream& target;
};
} // namespace

juce::Time zipBuilderTimeFor (juce::Time time)
{
    // 37 seconds become 18, which the ZIP time's two-second field means as 36.
    return { time.getYear(), time.getMonth(), time.getDayOfMonth(), time.getHours(), time.getMinutes(),
             time.getSeconds() / 2, 0, true };
}

void BankArchiveWriter::addStagedFile (const juce::File& file, const juce::String& entryPath)
{
    // Rewrites the time on the disk file itself, which the builder reads in addFile; a second call
    // for the same file would halve the seconds again.
    file.setLastModificationTime (zipBuilderTimeFor (file.getLastModificationTime()));
    builder.addFile (file, bankArchive::kCompressionLevel, entryPath);
    ++entries;
}

void BankArchiveWriter::addManifest (const juce::MemoryBlock& bytes)
{
    // The stream keeps its own copy of the bytes, so the caller's block may go before writeTo.
    builder.addEntry (new juce::MemoryInputStream (bytes, true), bankArchive::kCompressionLevel,
                      bankArchive::kManifestEntry, zipBuilderTimeFor (juce::Time::getCurrentTime()));
    ++entries;
}

bool BankArchiveWriter::writeTo (juce::OutputStream& target) const
{
    WriteCheckingStream checked (target);
    return builder.writeToStream (checked, nullptr) && ! checked.refused;
}
} // namespace tarvelo::state
