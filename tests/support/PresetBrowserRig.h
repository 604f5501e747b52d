#pragma once

#include "pages/presets/PresetBrowser.h"
#include "processor/TarveloAudioProcessor.h"

#include "support/PresetBrowserSettingsFolder.h"
#include "support/PresetLoadFixture.h"

#include <stdexcept>

// A preset browser over a processor whose library is made of given presets, and lookups of the
// browser's children by component id.
namespace tarvelo::test
{
using ui::PresetBrowser;
using ui::PresetBrowserState;

inline LibraryPreset preset (const juce::String& name, const juce::String& category, const juce::String& bank = {},
                             const juce::String& author = {})
{
    LibraryPreset p { name, category, {} };
    if (bank.isNotEmpty())
        p.edit.attributes["bank"] = bank;
    if (author.isNotEmpty())
        p.edit.attributes["author"] = author;
    return p;
}

// A processor over user presets in temporary folders, its scan installed, with HOME and the
// favourites file in the test's own folder.
struct BrowserRig
{
    explicit BrowserRig (const std::vector<LibraryPreset>& user, const std::vector<LibraryPreset>& factory = {})
        : library (user, factory)
    {
    }

    std::unique_ptr<PresetBrowser> open (const PresetBrowserState& state = {})
    {
        return std::make_unique<PresetBrowser> (manager(), favorites, state);
    }
    state::PresetManager& manager() { return processor->getPresetManager(); }
    juce::String nameOfIndex (int index) { return manager().getPreset (index).name; }
    juce::String identityOf (const juce::String& name) { return manager().getPreset (PresetLibrary::indexOf (manager(), name)).identity; }
    juce::StringArray names (const PresetBrowser& browser)
    {
        juce::StringArray shown;
        for (const auto index : browser.getRows())
            shown.add (nameOfIndex (index));
        return shown;
    }
    juce::String current() { return nameOfIndex (manager().getCurrentPresetIndex()); }
    // The value stored under the identity in the favourites file, empty when none.
    juce::String storedFavorite (const juce::String& identity)
    {
        const auto xml = juce::parseXML (favorites);
        if (xml == nullptr)
            return {};
        for (auto* value : xml->getChildIterator())
            if (value->getStringAttribute ("name") == identity)
                return value->getStringAttribute ("val");
        return {};
    }

    PresetBrowserSettingsFolder settings;
    PresetLibrary library;
    std::unique_ptr<TarveloAudioProcessor> processor = library.makeProcessor();
    const juce::File favorites = settings.temp.file ("favorites.settings");
};

inline juce::Component* findById (juce::Component& root, const juce::String& id)
{
    if (root.getComponentID() == id)
        return &root;
    for (auto* child : root.getChildren())
        if (auto* found = findById (*child, id))
            return found;
    return nullptr;
}

template <typename Type = juce::Button>
inline Type& child (juce::Component& root, const juce::String& id)
{
    auto* found = dynamic_cast<Type*> (findById (root, id));
    if (found == nullptr)
        throw std::runtime_error (("no " + id).toStdString());
    return *found;
}

inline juce::ListBox& resultsOf (PresetBrowser& browser)
{
    return child<juce::ListBox> (browser, "preset.browser.results");
}

// A press of the button at the position, as the framework builds it.
inline juce::MouseEvent pressOn (juce::Component& component, juce::ModifierKeys::Flags button,
                                 juce::Point<float> at = { 4.0f, 4.0f })
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), at, juce::ModifierKeys (button), 1.0f,
                             0.0f, 0.0f, 0.0f, 0.0f, &component, &component, now, at, now, 1, false);
}
} // namespace tarvelo::test
