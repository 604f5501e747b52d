/*
 * Sets up and tears down the preset manager, answers lookups on its list and swaps in a new one.
 * Construction builds a provisional list from the factory index, applies the hidden set, then
 * requests a background scan. A new list enters through replacePresetList, which finds the loaded
 * preset again and notifies listeners. Lookups return an entry's position as its index, so a list
 * must have gone through sortPresetList before it is installed.
 */
#include "presets/PresetManager.h"

#include "content/FactoryIndex.h"
#include "parameters/ParameterLookup.h"
#include "presets/PresetCategories.h"
#include "presets/PresetCollections.h"
#include "presets/format/PresetFolderName.h"
#include "presets/format/PresetIdentities.h"
#include "presets/PresetLibraryTexts.h"

namespace tarvelo::state
{
PresetManager::PresetManager (PresetHost& owner)
    : scanState (std::make_shared<ScanState>()), processor (owner)
{
    for (int i = 0; i < kNumParameters; ++i)
    {
        const auto id = parameterIdText (i);
        parameters[size_t (i)] = processor.getParameterTree().getParameter (id);
        rawValues[size_t (i)] = processor.getParameterTree().getRawParameterValue (id);
        processor.getParameterTree().addParameterListener (id, this);
    }
    // Gives the reference a starting state from the live sound; it needs rawValues filled above,
    // as null pointers would yield parameter defaults.
    recordLoadedPreset();
    buildProvisionalFactoryList();
    sortPresetList (presets);
    juce::String ignored;
    readCurationFile (ignored);
    applyHiddenFlags();
    startTimer (kIdlePeriodMs);
    ContentLibrary::refreshCatalog (getUserPresetFolder());
    rescanAsync (true);
}

// A running scan job holds its own reference to the scan state and ends at its next test.
PresetManager::~PresetManager()
{
    // Stopped first, so no timer callback polls a scan or import during teardown.
    stopTimer();
    abandonImport();
    scanState->cancelled = true;
    cancelScan();
    for (int i = 0; i < kNumParameters; ++i)
        processor.getParameterTree().removeParameterListener (parameterIdText (i), this);
}

void PresetManager::buildProvisionalFactoryList()
{
    try
    {
        const auto userFolder = getUserPresetFolder();
        for (const auto& item : loadFactoryIndex())
        {
            if (item.isKind (ContentKind::presets) && item.factory)
                presets.push_back (makeFactoryItemSource (item, userFolder));
        }
    }
    catch (const std::exception& e)
    {
        lastError = presetLibraryTexts::kContentLibraryPrefix + juce::String (e.what());
    }
}

void PresetManager::updateTimerPeriod()
{
    const auto period = scanning || importRunning ? kBusyPeriodMs : kIdlePeriodMs;
    // Restarting a timer resets its countdown, so frequent calls with an unchanged period could
    // keep putting off the callback.
    if (getTimerInterval() != period)
        startTimer (period);
}

PresetMetadata PresetManager::getPreset (int n) const
{
    if (n < 0 || n >= getNumPresets())
        return {};
    return presets[size_t (n)];
}

int PresetManager::findPresetByIdentity (const juce::String& identity) const
{
    if (identity.isEmpty())
        return -1;
    int found = -1;
    for (const auto& entry : presets)
    {
        if (entry.identity != identity)
            continue;
        // A second match makes the identity ambiguous: found at positions 3 and 7, the result is
        // -1, not 3.
        if (found >= 0)
            return -1;
        found = entry.position;
    }
    return found;
}

int PresetManager::findPresetByNameAndCategory (const juce::String& name, const juce::String& category,
                                                bool factory) const
{
    // Entries with a user-file identity are passed over, since findLoadedPreset looks those up by
    // identity.
    for (const auto& entry : presets)
        if (entry.name == name && entry.sourceCategory == category && entry.factory == factory
            && ! isUserFileIdentity (entry.identity))
            return entry.position;
    return -1;
}

juce::StringArray PresetManager::getBankNames() const
{
    juce::StringArray names { kUserPresetsBank };
    for (const auto& entry : presets)
        if (isValidPresetFolderName (entry.bank))
            names.addIfNotAlreadyThere (entry.bank);
    return names;
}

juce::StringArray PresetManager::getCategoryNames() const
{
    auto names = kPresetCategories;
    for (const auto& entry : presets)
        if (entry.sourceCategory != kBankWordCategory)
            names.addIfNotAlreadyThere (entry.sourceCategory);
    return names;
}

void PresetManager::replacePresetList (List list)
{
    // Comes first because findLoadedPreset below relies on the current name, category and factory
    // flag.
    syncFromProcessor();
    juce::String error;
    // A failed read keeps the former hidden set, and the new list is still installed.
    if (! readCurationFile (error))
        lastError = error;
    presets = std::move (list);
    applyHiddenFlags();
    listReady = true;
    // The old index means nothing in the new list, so the loaded preset is searched again.
    currentIndex = findLoadedPreset();
    notifyListChanged();
}

int PresetManager::findLoadedPreset() const
{
    const auto selection = processor.getPresetSelection();
    if (! selection.hasPreset)
        return -1;
    // There is no fallback to the name: a recorded identity that is missing or duplicated gives
    // -1, so a namesake is not shown as the loaded preset.
    if (selection.sourceIdentity.isNotEmpty())
        return findPresetByIdentity (selection.sourceIdentity);
    return findPresetByNameAndCategory (currentName, currentCategory, currentFactory);
}

void PresetManager::applyHiddenFlags()
{
    // Writes the flag both ways, so an entry whose identity left the set is shown again.
    for (auto& entry : presets)
        entry.hidden = hiddenIdentities.contains (entry.identity);
}

void PresetManager::notifyListChanged()
{
    listeners.call ([] (Listener& l) { l.presetListChanged(); });
    if (onChange)
        onChange();
}
} // namespace tarvelo::state
