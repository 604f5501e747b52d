#include "presets/PresetManager.h"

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
} // namespace tarvelo::state
