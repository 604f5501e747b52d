#include "presets/PresetFolderName.h"

namespace tarvelo::state
{
bool isValidPresetFolderName (const juce::String& name)
{
    return name.isNotEmpty() && name.trim() == name && name.length() <= 64 && ! name.startsWithChar ('.')
        && ! name.containsAnyOf ("/\\:\r\n\t") && juce::File::createLegalFileName (name) == name;
}
} // namespace tarvelo::state
