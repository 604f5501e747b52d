/*
 * Orders and renumbers the preset list, and decides whether a newly saved user file takes a listed
 * entry's place.
 */
#include "presets/PresetCategories.h"
#include "presets/format/PresetIdentities.h"
#include "presets/PresetManager.h"

#include <algorithm>

namespace tarvelo::state
{
void PresetManager::sortPresetList (List& list)
{
    // indexOf gives -1 for a category outside the table, so such entries sort ahead of rank 0.
    const auto rank = [] (const Source& s) { return kCategoryFolderNames.indexOf (s.sourceCategory); };
    std::stable_sort (list.begin(), list.end(), [&rank] (const Source& a, const Source& b) {
        if (const auto ra = rank (a), rb = rank (b); ra != rb)
            return ra < rb;
        if (a.factory != b.factory)
            return a.factory;
        return a.sortName.compareIgnoreCase (b.sortName) < 0;
    });
    // The finders return position as a list index, so a reorder without renumbering would select
    // wrong entries.
    for (std::size_t i = 0; i < list.size(); ++i)
        list[i].position = int (i);
}

bool PresetManager::refersToSamePreset (const Source& entry, const juce::File& file, const PresetMetadata& metadata)
{
    if (entry.factory)
        return false;
    // An entry with a user-file identity matches by path alone.
    return entry.file == file
        || (! isUserFileIdentity (entry.identity) && entry.sourceCategory == metadata.sourceCategory
            && entry.name.equalsIgnoreCase (metadata.name));
}
} // namespace tarvelo::state
