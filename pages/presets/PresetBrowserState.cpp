/*
 * Writes the browser's sort column and direction to a settings file, comparing them with the
 * stored values first so that an unchanged sort costs no write.
 */
#include "pages/presets/PresetBrowserState.h"

#include "pages/presets/PresetBrowserFiles.h"

namespace tarvelo::ui
{
bool PresetBrowserState::saveSortSettings (const juce::File& file) const
{
    if (file.getFullPathName().isEmpty())
        return false;
    const auto settings = openBrowserSettingsFile (file);
    // A missing column reads as -1, which no column in 0..4 equals, so a first save is written.
    if (settings->getIntValue (kSortColumnKey, -1) == sortColumn && settings->containsKey (kSortAscendingKey)
        && settings->getBoolValue (kSortAscendingKey, true) == sortAscending)
        return true;

    settings->setValue (kSortColumnKey, juce::jlimit (0, kLastSortColumn, sortColumn));
    settings->setValue (kSortAscendingKey, sortAscending);
    const bool saved = settings->save();
    settings->discardPendingChange(); // a failed write is not tried again when the file closes
    return saved;
}
} // namespace tarvelo::ui
