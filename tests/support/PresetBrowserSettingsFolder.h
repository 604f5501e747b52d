#pragma once

#include "pages/presets/PresetBrowserFiles.h"

#include "support/ScopedEnvironment.h"
#include "support/ScopedTempFolder.h"

#include <juce_core/juce_core.h>

#include <utility>
#include <vector>

namespace tarvelo::test
{
// A temporary HOME with no config folder and neither browser override, so every default path of
// the preset browser's settings lies in the test's own folder.
struct PresetBrowserSettingsFolder
{
    ScopedTempFolder temp;
    ScopedEnvironment home { "HOME", temp.file ("home").getFullPathName().toStdString() };
    ScopedEnvironment config { "XDG_CONFIG_HOME", std::nullopt };
    ScopedEnvironment favorites { ui::kFavoritesSettingsVariable, std::nullopt };
    ScopedEnvironment browser { ui::kBrowserSettingsVariable, std::nullopt };

    [[nodiscard]] juce::File product() const { return temp.file ("home/.config/Corvo Audio/QUORVANE"); }
};

// The framework's XML properties text holding the pairs.
inline juce::String propertiesText (const std::vector<std::pair<juce::String, juce::String>>& values)
{
    juce::XmlElement document ("PROPERTIES");
    for (const auto& [name, text] : values)
    {
        auto* value = document.createNewChildElement ("VALUE");
        value->setAttribute ("name", name);
        value->setAttribute ("val", text);
    }
    return document.toString();
}

inline juce::MemoryBlock bytesOf (const juce::File& file)
{
    juce::MemoryBlock bytes;
    file.loadFileAsData (bytes);
    return bytes;
}
} // namespace tarvelo::test
