#include "presets/PresetManager.h"

#include "platform/PlatformFolders.h"

namespace tarvelo::state
{
bool PresetManager::loadPreset (int index)
{
    juce::ignoreUnused (processor);
    if (index < 0 || index >= getNumPresets())
    {
        lastError = "That preset does not exist.";
        return false;
    }
    return true;
}

juce::File PresetManager::getUserPresetFolder() const
{
    const auto overridden = juce::SystemStats::getEnvironmentVariable ("QUORVANE_PRESET_USER_FOLDER", {});
    if (juce::File::isAbsolutePath (overridden))
        return juce::File (overridden);
    return platform::userProductFolder().getChildFile ("Presets").getChildFile ("User");
}
} // namespace tarvelo::state
