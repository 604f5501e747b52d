// Listing freshly written user presets before the background rescan confirms them.
#include "presets/PresetManager.h"

#include <algorithm>

namespace tarvelo::state
{
void PresetManager::mergeSavedPresets (const std::vector<juce::File>& files)
{
    cancelScan(); // the running scan read the folder before these files were written
    auto list = presets;
    const auto userFolder = getUserPresetFolder();
    for (const auto& file : files)
    {
        auto metadata = readMetadataCached (file, false);
        if (! metadata)
            continue;
        metadata->factory = false;
        list.erase (std::remove_if (list.begin(), list.end(),
                                    [&] (const Source& entry) { return refersToSamePreset (entry, file, *metadata); }),
                    list.end());
        list.push_back (makeSource (file, false, std::move (*metadata), userFolder, false));
    }
    sortPresetList (list);
    replacePresetList (std::move (list));
    rescanAsync (false);
}
} // namespace tarvelo::state
