#pragma once

#include "content/integrity/Sha256Digests.h"
#include "parameters/ParameterLookup.h"
#include "presets/PresetNumberFormat.h"
#include "processor/TarveloAudioProcessor.h"
#include "support/PresetLibraryFixture.h"

#include <juce_core/juce_core.h>

#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

// Preset libraries to load from: documents made from the fresh sound with some values and root
// attributes changed, user files and a factory package with pinned digests in temporary folders,
// and a processor whose first scan over them has been installed.
namespace tarvelo::test
{
struct PresetEdit
{
    std::map<int, float> values;                     // parameter index -> plain value
    std::map<juce::String, juce::String> attributes; // root attribute -> text; empty text removes it
};

inline juce::String editedPresetText (const juce::String& name, const juce::String& category, const PresetEdit& edit = {})
{
    auto root = parsePreset (presetText (name, category));
    for (const auto& [attribute, text] : edit.attributes)
    {
        if (text.isEmpty())
            root->removeAttribute (attribute);
        else
            root->setAttribute (attribute, text);
    }
    for (auto* param : root->getChildIterator())
        for (const auto& [index, value] : edit.values)
            if (param->getStringAttribute ("id") == state::parameterIdText (index))
                param->setAttribute ("value", state::formatParameterValue (index, value));
    return defaultText (*root);
}

struct LibraryPreset
{
    juce::String name, category;
    PresetEdit edit;
};

// The folders, their documents and, once made, a processor over them.
class PresetLibrary
{
public:
    PresetLibrary (const std::vector<LibraryPreset>& user, const std::vector<LibraryPreset>& factory = {})
    {
        for (const auto& preset : user)
        {
            const auto file = userFile (preset.name, preset.category);
            file.getParentDirectory().createDirectory();
            file.replaceWithText (editedPresetText (preset.name, preset.category, preset.edit), false, false, nullptr);
        }
        if (! factory.empty())
            writeFactory (factory);
        folders.user.createDirectory();
    }

    // A new processor over the library, its scan installed. Without the scan the list holds the
    // factory index's entries, which carry the recorded digests.
    std::unique_ptr<TarveloAudioProcessor> makeProcessor (bool scanned = true) const
    {
        auto processor = std::make_unique<TarveloAudioProcessor>();
        if (scanned)
            waitForInstalledScan (processor->getPresetManager());
        return processor;
    }

    static int indexOf (state::PresetManager& manager, const juce::String& name, bool factory = false)
    {
        for (int i = 0; i < manager.getNumPresets(); ++i)
            if (const auto preset = manager.getPreset (i); preset.name == name && preset.factory == factory)
                return i;
        return -1;
    }

    juce::File userFile (const juce::String& name, const juce::String& category) const
    {
        return folders.user.getChildFile (category + "/" + name + ".quorvanepreset");
    }

    // The factory document whose text holds the name.
    juce::File factoryFile (const juce::String& name) const
    {
        for (const auto& file : folders.factory.findChildFiles (juce::File::findFiles, true, "*.quorvanepreset"))
            if (file.loadFileAsString().contains ("name=\"" + name + "\""))
                return file;
        return {};
    }

    PresetFolders folders;

private:
    void writeFactory (const std::vector<LibraryPreset>& presets)
    {
        std::vector<ContentLibraryFixture::PackageItem> items;
        for (std::size_t i = 0; i < presets.size(); ++i)
            items.push_back ({ int (state::ContentKind::presets), "factory." + juce::String (int (i)),
                               editedPresetText (presets[i].name, presets[i].category, presets[i].edit) });
        auto receipt = ContentLibraryFixture::receiptFor (state::kFactoryPackageId, items);
        for (std::size_t i = 0; i < presets.size(); ++i)
        {
            auto& item = receipt.items[i].item;
            item.name = presets[i].name;
            item.category = presets[i].category;
            item.bank = {};
            // The index carries what the list shows of a factory preset.
            const auto& attributes = presets[i].edit.attributes;
            for (const auto& [attribute, field] : { std::pair { "bank", &item.bank }, std::pair { "author", &item.author } })
                if (const auto found = attributes.find (attribute); found != attributes.end())
                    *field = found->second;
        }
        receipt = ContentLibraryFixture::writePackage (folders.factory, receipt, items);
        pinned.emplace (state::FactoryDigests {
            state::sha256HexOfFile (folders.factory.getChildFile (state::kReceiptFileName)), receipt.digest });
    }

    std::optional<ScopedFactoryDigests> pinned;
};

// Changes one character of the author "Corvo": the size stays, the digest does not.
inline void editKeepingSize (const juce::File& file)
{
    file.replaceWithText (file.loadFileAsString().replaceFirstOccurrenceOf ("Corvo", "Corvx"), false, false, nullptr);
}
} // namespace tarvelo::test
