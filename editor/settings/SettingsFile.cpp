#include "editor/settings/SettingsFile.h"

#include "platform/AtomicFileReplace.h"
#include "platform/BoundedXml.h"
#include "platform/RegularFile.h"

namespace tarvelo::ui
{
namespace
{
constexpr const char* kFileTag = "PROPERTIES";
constexpr const char* kValueTag = "VALUE";
constexpr const char* kNameAttribute = "name";
constexpr const char* kValueAttribute = "val";
} // namespace

SettingsFile::SettingsFile (const juce::File& settingsFile, const juce::PropertiesFile::Options& fileOptions)
    : PropertySet (fileOptions.ignoreCaseOfKeyNames), file (settingsFile), options (fileOptions)
{
    load();
}

SettingsFile::~SettingsFile()
{
    saveIfNeeded();
}

void SettingsFile::load()
{
    const auto read = platform::readRegularFile (file, kMaxBytes);
    if (read.failure != platform::RegularFileFailure::none || read.bytes.isEmpty())
        return;
    const auto* bytes = static_cast<const char*> (read.bytes.getData());
    const auto size = int (read.bytes.getSize());
    if (! juce::CharPointer_UTF8::isValidString (bytes, size))
        return;
    const auto text = juce::String::fromUTF8 (bytes, size);
    const auto document = platform::parseBoundedXml (text);
    if (document == nullptr || ! document->hasTagName (kFileTag))
        return;

    const juce::ScopedValueSetter<bool> quiet (loading, true);
    for (auto* value : document->getChildWithTagNameIterator (kValueTag))
    {
        const auto name = value->getStringAttribute (kNameAttribute);
        if (name.isEmpty())
            continue;
        const auto* child = value->getFirstChildElement();
        setValue (name, child != nullptr ? child->toString (juce::XmlElement::TextFormat().singleLine().withoutHeader())
                                         : value->getStringAttribute (kValueAttribute));
    }
}

bool SettingsFile::saveIfNeeded()
{
    return ! needsWriting || save();
}

bool SettingsFile::save()
{
    stopTimer();
    if (file == juce::File() || ! file.getParentDirectory().createDirectory().wasOk())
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
    if (platform::replaceFileAtomically (file, text.data(), text.size()).isNotEmpty())
        return false;
    needsWriting = false;
    return true;
}

void SettingsFile::propertyChanged()
{
    if (loading)
        return;
    needsWriting = true;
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
