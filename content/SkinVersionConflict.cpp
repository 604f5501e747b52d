/*
 * Decides by version number whether changed artwork may replace an installed skin, and reads the
 * installed number from the skin's folder.
 */
#include "content/SkinVersionConflict.h"

#include "content/ExpansionSkinFolders.h"

#include <exception>

namespace tarvelo::state
{
juce::String skinVersionConflictMessage (const juce::String& skinName, int newVersion, int installedVersion)
{
    // For new version 3, an installed 2 gives an empty string, 3 gives the different-artwork
    // sentence and 4 the newer-version sentence.
    if (installedVersion < newVersion)
        return {};
    if (installedVersion == newVersion)
        return "Skin '" + skinName + "' version " + juce::String (newVersion)
             + " is already installed with different artwork. A changed skin needs a higher version number; nothing was replaced.";
    return "A newer version (" + juce::String (installedVersion) + ") of skin '" + skinName
         + "' is installed. To go back to version " + juce::String (newVersion)
         + ", remove the skin in Settings > Skin first; nothing was replaced.";
}

int installedSkinVersion (const juce::File& skinFolder)
{
    try
    {
        return int (skin::readExpansionSkin (skinFolder).version);
    }
    catch (const std::exception&)
    {
        // Zero is below any new version from 1 up, so an unreadable copy does not block its
        // replacement.
        return 0;
    }
}
} // namespace tarvelo::state
