#include "content/ContentPaths.h"
#include "content/LibraryLock.h"
#include "presets/PresetLibraryTexts.h"
#include "presets/PresetManager.h"

namespace tarvelo::state
{
namespace
{
bool fail (juce::String& lastError, const char* message)
{
    lastError = message;
    return false;
}
} // namespace

bool PresetManager::deletePreset (int n)
{
    if (importRunning)
        return fail (lastError, presetLibraryTexts::kWaitForImport);
    const auto userFolder = getUserPresetFolder();
    const LibraryLock lock (userFolder.getFullPathName());
    if (! lock.isHeld)
        return fail (lastError, presetLibraryTexts::kLibraryBusy);
    if (n < 0 || n >= getNumPresets())
        return fail (lastError, presetLibraryTexts::kNoSuchPreset);
    const auto entry = presets[size_t (n)];
    if (entry.factory || entry.file == juce::File())
        return fail (lastError, presetLibraryTexts::kFactoryUndeletable);
    if (entry.file.isAChildOf (contentLibraryRoot (userFolder)))
        return updateCuration (entry.identity, true, false, lastError);
    if (! entry.file.deleteFile())
        return fail (lastError, presetLibraryTexts::kDeleteFailed);

    lastError.clear();
    cancelScan();
    auto remaining = presets;
    remaining.erase (remaining.begin() + n);
    sortPresetList (remaining);
    replacePresetList (std::move (remaining));
    rescanAsync (false);
    return true;
}
} // namespace tarvelo::state
