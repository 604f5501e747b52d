/*
 * Keeps a property set in step with an XML file. The constructor loads the file, a changed
 * property sets needsWriting, and the options decide whether the write follows at once, after a
 * delay or only on request. The destructor writes what is still pending. needsWriting and the
 * timer belong together: saving and discarding both stop the timer, and only a successful save or
 * a discard clears the flag.
 */
#include "editor/settings/SettingsFile.h"

#include "platform/AtomicFileReplace.h"
#include "platform/BoundedXml.h"
#include "platform/FileKind.h"

#include <map>

namespace tarvelo::ui
{
namespace
{
constexpr const char* kFileTag = "PROPERTIES";
constexpr const char* kValueTag = "VALUE";
constexpr const char* kNameAttribute = "name";
constexpr const char* kValueAttribute = "val";
} // namespace

SettingsFile::SettingsFile (const juce::File& settingsFile, const juce::PropertiesFile::Options& fileOptions,
                            std::size_t maximumBytes)
    : PropertySet (fileOptions.ignoreCaseOfKeyNames), file (settingsFile), options (fileOptions), maxBytes (maximumBytes)
{
    load();
}

SettingsFile::~SettingsFile()
{
    saveIfNeeded();
}

platform::RegularFileFailure SettingsFile::load()
{
    const auto read = platform::readRegularFile (file, maxBytes);
    if (read.failure != platform::RegularFileFailure::none || read.bytes.isEmpty())
        return read.failure;
    const auto* bytes = static_cast<const char*> (read.bytes.getData());
    const auto size = int (read.bytes.getSize());
    // From here on the failure is none, so bytes that are not UTF-8 or not the expected XML add no
    // values and are reported like a normal load. The result speaks only of reading the file.
    if (! juce::CharPointer_UTF8::isValidString (bytes, size))
        return read.failure;
    const auto text = juce::String::fromUTF8 (bytes, size);
    const auto document = platform::parseBoundedXml (text);
    if (document == nullptr || ! document->hasTagName (kFileTag))
        return read.failure;

    // Collected first and added at once: setting one key at a time searches all keys held, which
    // is quadratic in a count the file controls. A later entry of a key wins, as with setValue.
    std::map<juce::String, juce::String> values;
    for (auto* value : document->getChildWithTagNameIterator (kValueTag))
    {
        const auto name = value->getStringAttribute (kNameAttribute);
        if (name.isEmpty())
            continue;
        const auto* child = value->getFirstChildElement();
        // A nested element is kept as its XML text on one line. save writes it back as a plain
        // attribute, which the next load reads through the other branch.
        values.insert_or_assign (name, child != nullptr
                                           ? child->toString (juce::XmlElement::TextFormat().singleLine().withoutHeader())
                                           : value->getStringAttribute (kValueAttribute));
    }
    const juce::ScopedLock lock (getLock());
    // Adding to the array directly bypasses setValue and so propertyChanged; loading therefore
    // does not mark the set as needing a write.
    getAllProperties().addMap (values);
    return read.failure;
}

platform::RegularFileFailure SettingsFile::reload()
{
    {
        const juce::ScopedLock lock (getLock());
        // load only adds or replaces, so keys no longer in the file would survive without this. If
        // the read fails, the set stays empty.
        getAllProperties().clear();
    }
    // A change made before the reload must not leave a timer running, which would write the file
    // again after it.
    discardPendingChange();
    return load();
}

void SettingsFile::discardPendingChange()
{
    stopTimer();
    needsWriting = false;
}

bool SettingsFile::saveIfNeeded()
{
    return ! needsWriting || save();
}

bool SettingsFile::save()
{
    // After a failed save the timer stays off, but needsWriting remains set, so the next change or
    // saveIfNeeded tries again.
    stopTimer();
    // A default File has no path, which makes a set without a file live in memory only.
    // createDirectory also succeeds when the directory exists.
    if (file == juce::File() || platform::fileKindAt (file) == platform::FileKind::other
        || ! file.getParentDirectory().createDirectory().wasOk())
        return false;

    juce::XmlElement document (kFileTag);
    const auto& properties = getAllProperties();
    for (int i = 0; i < properties.size(); ++i)
    {
        auto* value = document.createNewChildElement (kValueTag);
        value->setAttribute (kNameAttribute, properties.getAllKeys()[i]);
        value->setAttribute (kValueAttribute, properties.getAllValues()[i]);
    }
    const auto text = document.toString().toStdString();
    // The returned text is empty on success.
    if (platform::replaceFileAtomically (file, text.data(), text.size()).isNotEmpty())
        return false;
    needsWriting = false;
    return true;
}

void SettingsFile::propertyChanged()
{
    needsWriting = true;
    // A positive delay restarts the timer at each change: with 500, a burst of changes is written
    // once, 500 ms after the last. A negative delay leaves the write to an explicit save,
    // saveIfNeeded or the destructor.
    if (options.millisecondsBeforeSaving == 0)
        save();
    else if (options.millisecondsBeforeSaving > 0)
        startTimer (options.millisecondsBeforeSaving);
}

void SettingsFile::timerCallback()
{
    save();
}
} // namespace tarvelo::ui
