#include "content/FactoryIndex.h"
#include "platform/EnvironmentText.h"
#include "platform/PlatformFolders.h"
#include "presets/PresetManager.h"

namespace tarvelo::state
{
namespace
{
constexpr const char* kUserFolderVariable = "QUORVANE_PRESET_USER_FOLDER";
constexpr const char* kLegacyFolderVariable = "QUORVANE_PRESET_LEGACY_USER_FOLDER";

juce::File productPresetsFolder (const juce::File& base)
{
    return base.getChildFile ("Corvo Audio").getChildFile ("QUORVANE").getChildFile ("Presets");
}
} // namespace

juce::File PresetManager::folderFromEnvironment (const char* variableName)
{
    const auto value = platform::environmentText (variableName).value_or (juce::String()).trim();
    return value.isNotEmpty() && juce::File::isAbsolutePath (value) ? juce::File (value) : juce::File();
}

juce::File PresetManager::documentsPresetFolder (bool factory)
{
    const auto documents = factory ? platform::machineProgramDataFolder()
                                   : juce::File::getSpecialLocation (juce::File::userDocumentsDirectory);
    return productPresetsFolder (documents).getChildFile (factory ? "Factory" : "User");
}

juce::File PresetManager::getUserPresetFolder()
{
    if (auto overridden = folderFromEnvironment (kUserFolderVariable); overridden != juce::File())
        return overridden;
    return platform::userProductFolder().getChildFile ("Presets").getChildFile ("User");
}

juce::File PresetManager::getFactoryPresetFolder()
{
    if (auto overridden = folderFromEnvironment (kFactoryFolderVariable); overridden != juce::File())
        return overridden;
    return documentsPresetFolder (true);
}

juce::File PresetManager::getLegacyUserPresetFolder()
{
    if (auto overridden = folderFromEnvironment (kLegacyFolderVariable); overridden != juce::File())
        return overridden;
    if (folderFromEnvironment (kUserFolderVariable) != juce::File())
        return {};
    return documentsPresetFolder (false);
}
} // namespace tarvelo::state
