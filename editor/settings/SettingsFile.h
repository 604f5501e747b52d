#pragma once

#include <juce_data_structures/juce_data_structures.h>
#include <juce_events/juce_events.h>

// One of the editor's settings files: a property set stored in the framework's XML properties
// format ("PROPERTIES" with one "VALUE" per key). It is read through the bounded readers, never
// by the framework's properties loader, which reads any file kind without a bound: a file that is
// not a regular file, is larger than kMaxBytes or does not parse reads as empty and stays as it is
// until the next explicit save. A save replaces the file atomically, creating its folders.
// Options with millisecondsBeforeSaving 0 or more save that long after a change. [message]
namespace tarvelo::ui
{
class SettingsFile : public juce::PropertySet, private juce::Timer
{
public:
    static constexpr std::size_t kMaxBytes = 1048576;

    SettingsFile (const juce::File& file, const juce::PropertiesFile::Options& options);
    ~SettingsFile() override; // saves a pending change, as the framework's file does

    [[nodiscard]] const juce::File& getFile() const noexcept { return file; }
    // True when nothing is pending or the pending change was written.
    bool saveIfNeeded();
    // Writes every property; false leaves the file as it was.
    bool save();

private:
    void propertyChanged() override;
    void timerCallback() override;
    void load();

    juce::File file;
    juce::PropertiesFile::Options options;
    bool loading = false;
    bool needsWriting = false;
};
} // namespace tarvelo::ui
