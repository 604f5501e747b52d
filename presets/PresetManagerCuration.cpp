/*
 * Hides and shows presets by keeping a set of identities in one file of the user preset folder. A
 * change runs through updateCuration: take the lock named after the folder, read the file, change
 * a copy of the set, write it, then refresh the flags in memory and tell the listeners. The public
 * calls return false with a message in error when a step fails.
 */
#include "platform/BoundedJson.h"
#include "platform/NamedLock.h"
#include "presets/PresetCuration.h"
#include "presets/PresetFileWrite.h"
#include "presets/PresetLibraryTexts.h"
#include "presets/PresetManager.h"
#include "presets/StepFailure.h"

namespace tarvelo::state
{
namespace
{
juce::StringArray changedSet (juce::StringArray set, const juce::String& identity, bool hide, bool clearAll,
                              const juce::StringArray& furtherIdentities)
{
    // clearAll wins over hide, and identity is then ignored.
    if (clearAll)
        set.clear();
    else if (hide)
        set.addIfNotAlreadyThere (identity);
    else
        set.removeString (identity);
    // These are added even after clearAll: a set {A, B} with clearAll and further {C} ends as {C}.
    for (const auto& further : furtherIdentities)
        set.addIfNotAlreadyThere (further);
    return set;
}
} // namespace

bool PresetManager::readCurationFile (juce::String& error)
{
    return readCurationIdentities (getUserPresetFolder().getChildFile (kCurationFileName), hiddenIdentities, error);
}

bool PresetManager::updateCuration (const juce::String& identity, bool hide, bool clearAll, juce::String& error,
                                    const juce::StringArray& furtherIdentities)
{
    error.clear();
    const auto folder = getUserPresetFolder();
    platform::NamedLock lock (curationLockName (folder.getFullPathName()));
    if (! lock.enter (kCurationLockWaitMs))
        return failWith (error, presetLibraryTexts::kCurationBusy);
    // Read again inside the lock, so the change builds on the file's present content and not on a
    // set read earlier.
    if (! readCurationFile (error))
        return false;

    auto set = changedSet (hiddenIdentities, identity, hide, clearAll, furtherIdentities);
    const auto text = curationText (set);
    // The size is checked first, so a set that is too large does not even create the folder.
    if (juce::int64 (platform::utf8ByteCount (text)) > kMaxCurationBytes
        || (! folder.isDirectory() && folder.createDirectory().failed()))
        return failWith (error, presetLibraryTexts::kCurationNotSaved);
    if (const auto written = writePresetFileAtomically (folder.getChildFile (kCurationFileName), text);
        written.failed())
    {
        error = written.getErrorMessage();
        return false;
    }
    // The new set becomes current only after it is on disk; the flags are derived from it, so they
    // follow.
    hiddenIdentities = std::move (set);
    applyHiddenFlags();
    notifyListChanged();
    return true;
}

bool PresetManager::setPresetHidden (int n, bool hide, juce::String& error)
{
    if (n < 0 || n >= getNumPresets())
        return failWith (error, presetLibraryTexts::kPresetGone);
    return updateCuration (presets[size_t (n)].identity, hide, false, error);
}

bool PresetManager::unhideAllPresets (juce::String& error)
{
    return updateCuration ({}, false, true, error);
}
} // namespace tarvelo::state
