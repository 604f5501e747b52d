/*
 * Checks a proposed folder name without repairing it.
 */
#include "presets/format/PresetFolderName.h"

#include "platform/BoundedJson.h"

namespace tarvelo::state
{
bool isValidPresetFolderName (const juce::String& name)
{
    // A name that createLegalFileName would alter is refused, so an accepted name can be used
    // unchanged as a folder name.
    return name.isNotEmpty() && platform::isValidUtf8 (name) && name.trim() == name && name.length() <= 64 && ! name.startsWithChar ('.')
        && ! name.containsAnyOf ("/\\:\r\n\t") && juce::File::createLegalFileName (name) == name;
}
} // namespace tarvelo::state
