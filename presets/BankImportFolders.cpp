#include "presets/BankImportFolders.h"

#include "platform/FolderListing.h"

namespace tarvelo::state
{
bool hasChildFolderNamed (const juce::File& folder, const juce::String& name)
{
    // A name that is not UTF-8 equals no name here.
    return ! platform::visitFolder (folder, false, [&] (const platform::FolderEntry& entry) {
        return ! (entry.hasUtf8Name() && entry.file.isDirectory() && entry.file.getFileName().equalsIgnoreCase (name));
    });
}
} // namespace tarvelo::state
