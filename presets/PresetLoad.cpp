// Loading a listed preset: reading, applying and recording it as the reference.
#include "presets/PresetManager.h"

#include "parameters/ParameterIndices.h"
#include "parameters/AtomicSinglePolivoksModes.h"
#include "parameters/ParameterLookup.h"
#include "presets/format/PresetIdentities.h"
#include "presets/PresetLibraryTexts.h"

namespace tarvelo::state
{
// Reads into a separate PresetData first, so a failed read leaves the sound and the current fields
// as they were.
bool PresetManager::loadPreset (int index)
{
    // The mutex is recursive because applyPresetData and recordLoadedPreset lock it again on this
    // thread.
    std::lock_guard<std::recursive_mutex> lock (processor.getStateMutex());
    if (index < 0 || index >= getNumPresets())
    {
        lastError = presetLibraryTexts::kNoSuchPreset;
        return false;
    }
    const auto entry = presets[size_t (index)];
    auto data = std::make_unique<PresetData>();
    if (juce::String error; ! entry.readPresetData (*data, error))
    {
        lastError = error;
        return false;
    }
    if (! applyPresetData (*data))
    {
        lastError = presetLibraryTexts::kCannotApply;
        return false;
    }
    lastError.clear();
    // These fields must be set before recordLoadedPreset, which copies them into the processor's
    // record.
    currentIndex = index;
    currentName = data->name;
    currentCategory = data->category;
    currentFactory = entry.factory;
    recordLoadedPreset();
    if (onChange)
        onChange();
    return true;
}

bool PresetManager::applyPresetData (const PresetData& data)
{
    std::lock_guard<std::recursive_mutex> lock (processor.getStateMutex());
    // Tested ahead of the first install, so a refusal leaves nothing half applied.
    if (! processor.hasAllParameters())
        return false;
    // Restores the previous value on leaving the scope, also when a call below throws.
    const juce::ScopedValueSetter<bool> applyingNow (applying, true);

    auto values = data.parameterValues;
    processor.installSoundValues (data.oneShots, data.customWavetables, data.macroNames, values);
    processor.setOneNoteRoleRouting (data.oneNoteRoleRouting);
    processor.getOneNote().adoptCurrentSoundBank();
    // An empty text becomes nullopt, which keeps "none given" distinct from an arpeggiator word.
    const auto arpeggiator = data.arpeggiator.isEmpty() ? std::nullopt : std::optional<juce::String> (data.arpeggiator);
    processor.installSoundSettings (arpeggiator, data.shapes, data.rackOrder);
    processor.clearEditHistory();
    processor.requestSoundReset (0);
    return true;
}

// Reads the values back from the processor instead of taking them from the document, so the
// reference holds what is live after installing. The constructor calls this with currentIndex -1,
// which records hasPreset as false.
void PresetManager::recordLoadedPreset()
{
    std::lock_guard<std::recursive_mutex> lock (processor.getStateMutex());
    // Read once for the whole loop, so both filter modes come from the same moment.
    const auto filterPair = processor.getFilterModePair();
    for (int i = 0; i < kNumParameters; ++i)
        reference.parameterValues[size_t (i)] = livePlainValue (i, filterPair);
    reference.rackOrder = processor.getRackOrder();
    reference.oneNoteRoleRouting = processor.getOneNoteRoleRouting();
    reference.arpeggiator = dsp::ArpSettings::decode (processor.getArpeggiatorWord());
    reference.oneShotIdentity = processor.getOneShotState().getIdentity();
    reference.wavetableIdentity = processor.getWavetableState().getIdentity();
    reference.macroNames = processor.getMacroNames();
    for (int i = 0; i < 3; ++i)
        reference.shapes[size_t (i)] = processor.getEditableShape (i);
    // Shape results cached against the former reference no longer hold.
    resetShapeCache();
    modified = false;

    auto selection = reference;
    selection.hasPreset = currentIndex >= 0;
    selection.name = currentName;
    selection.category = currentCategory;
    selection.factory = currentFactory;
    // Stays empty unless the entry has a user-file identity; findLoadedPreset then falls back to
    // name, category and factory flag.
    selection.sourceIdentity.clear();
    if (currentIndex >= 0 && currentIndex < getNumPresets())
        if (const auto& identity = presets[size_t (currentIndex)].identity; isUserFileIdentity (identity))
            selection.sourceIdentity = identity;
    processor.setPresetSelection (selection);
    // Remembers the revision after writing the record, so syncFromProcessor does not take it for
    // one that came from elsewhere.
    selectionRevisionSeen = processor.getPresetSelectionRevision();
}

float PresetManager::livePlainValue (int index, std::uint32_t filterPair) const
{
    using Modes = model::AtomicSinglePolivoksModes;
    // Both filter modes come from the pair, slot 0 for kFilterModeIndex and slot 1 for
    // kFilter2ModeIndex, not from their raw values.
    if (index == kFilterModeIndex || index == kFilter2ModeIndex)
        return float (Modes::modeIn (filterPair, index == kFilterModeIndex ? 0 : 1));
    if (const auto* raw = rawValues[size_t (index)])
        return raw->load();
    return kParameterDefaults[size_t (index)];
}
} // namespace tarvelo::state
