#include "presets/BankImportFolders.h"

namespace tarvelo::state
{
bool hasChildFolderNamed (const juce::File& folder, const juce::String& name)
{
    for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*", juce::File::findDirectories,
                                                            juce::File::FollowSymlinks::no))
        if (entry.getFile().getFileName().equalsIgnoreCase (name))
            return true;
    return false;
}
} // namespace tarvelo::state
