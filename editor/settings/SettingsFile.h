#pragma once

#include "platform/RegularFile.h"

#include <juce_data_structures/juce_data_structures.h>
#include <juce_events/juce_events.h>

#include <cstddef>

// One of the editor's settings files: a property set stored in the framework's XML properties
// format ("PROPERTIES" with one "VALUE" per key). It is read through the bounded readers, never
// by the framework's properties loader, which reads any file kind without a bound: a file that is
// not a regular file, is larger than its byte limit or does not parse reads as empty and stays as it
// is until the next explicit save. A save replaces the file atomically, creating its folders, and is
// refused where the path names a folder, FIFO, device or broken link. Options with
// millisecondsBeforeSaving 0 or more save that long after a change. [one thread at a time; the
// message thread where a save delay is set]
namespace tarvelo::ui
{
class SettingsFile : public juce::PropertySet, private juce::Timer
{
public:
    static constexpr std::size_t kMaxBytes = 1048576;

    SettingsFile (const juce::File& file, const juce::PropertiesFile::Options& options, std::size_t maxBytes = kMaxBytes);
    ~SettingsFile() override; // saves a pending change, as the framework's file does

    [[nodiscard]] const juce::File& getFile() const noexcept { return file; }
    // True when nothing is pending or the pending change was written.
    bool saveIfNeeded();
    // Writes every property; false leaves the file as it was.
    bool save();
    // Replaces every property with the file's current content and drops a pending change; how the
    // file read (none also for a file that was read but did not parse).
    platform::RegularFileFailure reload();
    // Forgets a pending change, so neither the timer nor the destructor writes it.
    void discardPendingChange();

private:
    void propertyChanged() override;
    void timerCallback() override;
    platform::RegularFileFailure load();

    juce::File file;
    juce::PropertiesFile::Options options;
    std::size_t maxBytes;
    bool needsWriting = false;
};
} // namespace tarvelo::ui
