// Keeping the loaded preset and its modified flag in step with the processor's record.
#include "presets/PresetManager.h"

#include "parameters/ParameterIndices.h"
#include "platform/MessageThread.h"

namespace tarvelo::state
{
namespace
{
// Points past the count do not count.
bool sameShape (const dsp::mod::EditableShape& a, const dsp::mod::EditableShape& b)
{
    // The grids, baseline and smoothing belong to the shape as much as its points do, so a
    // difference in one of them is enough.
    if (a.count != b.count || a.timeGrid != b.timeGrid || a.valueGrid != b.valueGrid
        || a.baselineShape != b.baselineShape || a.baselineFlags != b.baselineFlags
        || a.baselineValue != b.baselineValue || a.smoothing != b.smoothing)
        return false;
    // Limited to the array size, so a count beyond the capacity cannot read past the end.
    const auto count = std::min<std::size_t> (a.count, a.points.size());
    return std::equal (a.points.begin(), a.points.begin() + std::ptrdiff_t (count), b.points.begin());
}
} // namespace

// Adopts the processor's selection record when its revision has moved, and returns true only then.
// The record becomes the reference that the live values are compared with for the modified flag.
// Off the message thread it does nothing.
bool PresetManager::syncFromProcessor()
{
    if (! onMessageThread())
        return false;
    // Held for the whole update, so that the revision and the record read after it belong
    // together. The mutex is recursive because parameterChanged already holds it when it calls
    // here.
    std::lock_guard<std::recursive_mutex> lock (processor.getStateMutex());
    const auto revision = processor.getPresetSelectionRevision();
    if (revision == selectionRevisionSeen)
        return false;

    auto record = processor.getPresetSelection();
    selectionRevisionSeen = revision;
    // The getters below also sync but do not call onChange, so the notification is left for the
    // next syncAndNotify.
    notifyPending = true;
    currentName = record.hasPreset ? record.name : juce::String ("INIT");
    currentCategory = record.hasPreset ? record.category : juce::String ("INIT");
    currentFactory = record.factory;
    // An index of -1 means no preset is loaded. The identity is preferred when the record has one;
    // name, category and origin are the fallback.
    if (! record.hasPreset)
        currentIndex = -1;
    else if (record.sourceIdentity.isNotEmpty())
        currentIndex = findPresetByIdentity (record.sourceIdentity);
    else
        currentIndex = findPresetByNameAndCategory (record.name, record.category, record.factory);

    // Twice through the parameter's own conversion, which snaps a value to its range and step.
    for (int i = 0; i < kNumParameters; ++i)
        if (const auto* parameter = parameters[size_t (i)])
        {
            // liveValuesDiffer compares with an exact !=, so a stored value lying off the
            // parameter's step would otherwise show an untouched preset as modified.
            auto& value = record.parameterValues[size_t (i)];
            for (int pass = 0; pass < 2; ++pass)
                value = parameter->convertFrom0to1 (parameter->convertTo0to1 (value));
        }
    reference = std::move (record);
    // The cached answers were made against the old reference and are void even if no slot has
    // changed.
    resetShapeCache();
    updateModifiedFlag();
    return true;
}

// Returns whether the flag flipped, not the flag itself, so callers can use the result to decide
// about notifying. The shapes come last and are skipped when something cheaper already differs.
bool PresetManager::updateModifiedFlag()
{
    const bool differs = liveSettingsDiffer() || liveValuesDiffer() || processor.getRackOrder() != reference.rackOrder
                      || liveShapesDiffer();
    if (differs == modified)
        return false;
    modified = differs;
    return true;
}

bool PresetManager::liveSettingsDiffer() const
{
    // Compared in decoded form, since the reference holds ArpSettings and the processor a packed
    // word.
    return processor.getOneNoteRoleRouting() != reference.oneNoteRoleRouting
        || ! (dsp::ArpSettings::decode (processor.getArpeggiatorWord()) == reference.arpeggiator)
        || processor.getOneShotState().getIdentity() != reference.oneShotIdentity
        || processor.getWavetableState().getIdentity() != reference.wavetableIdentity
        || processor.getMacroNames() != reference.macroNames;
}

bool PresetManager::liveValuesDiffer() const
{
    const auto filterPair = processor.getFilterModePair();
    // Parameters without a raw value are skipped, except the two filter modes, whose live values
    // are worked out with the pair read once above.
    for (int i = 0; i < kNumParameters; ++i)
        if ((rawValues[size_t (i)] != nullptr || i == kFilterModeIndex || i == kFilter2ModeIndex)
            && livePlainValue (i, filterPair) != reference.parameterValues[size_t (i)])
            return true;
    return false;
}

// Each slot is compared again only when its change counter moved.
bool PresetManager::liveShapesDiffer()
{
    // The loop does not stop at the first difference, so one call brings all three cached answers
    // up to date.
    bool differs = false;
    for (std::size_t i = 0; i < 3; ++i)
    {
        const auto& slot = processor.getEditableShapeSlot (i);
        // The counter is read before the shape, so an edit counted after this read is compared
        // again on the next call.
        if (const auto version = std::int64_t (slot.changeCount()); version != shapeVersionSeen[i])
        {
            shapeDiffers[i] = ! sameShape (slot.getShape(), reference.shapes[i]);
            shapeVersionSeen[i] = version;
        }
        differs = differs || shapeDiffers[i];
    }
    return differs;
}

void PresetManager::resetShapeCache()
{
    // Marks each slot as not yet compared, so the next liveShapesDiffer looks at all three shapes.
    shapeVersionSeen.fill (-1);
    shapeDiffers.fill (false);
}

void PresetManager::parameterChanged (const juce::String&, float)
{
    // While applying is set, single parameter notifications are ignored.
    if (! onMessageThread() || applying)
        return;
    // This runs inside the parameter's listener lock. A host thread that restores the state holds
    // the state mutex while it notifies parameters, so waiting for the mutex here could leave each
    // thread waiting for the other: only a free mutex is taken, and the timer syncs otherwise.
    const std::unique_lock<std::recursive_mutex> lock (processor.getStateMutex(), std::try_to_lock);
    if (! lock.owns_lock())
        return;
    // A successful sync has already updated the flag, so the second call is needed only when the
    // revision stood still.
    if ((syncFromProcessor() || updateModifiedFlag()) && onChange)
        onChange();
}

void PresetManager::timerCallback()
{
    // Comes before the sync, so that a preset lookup there searches the newest list.
    pollScanResult();
    syncAndNotify();
    updateTimerPeriod();
    pollBankImport();
}

void PresetManager::syncAndNotify()
{
    // Two separate statements, not joined by ||, so the flag is checked against live edits
    // whatever the sync returned.
    const bool synced = syncFromProcessor();
    const bool flagChanged = updateModifiedFlag();
    if (synced || flagChanged || notifyPending)
    {
        // Cleared before the callback, so a sync made from inside onChange can set it again.
        notifyPending = false;
        if (onChange)
            onChange();
    }
}

// Like the other getters here, syncs first, so a state the host has just restored is reflected
// without waiting for the timer. The index may still be -1 for a loaded preset that the list does
// not contain.
int PresetManager::getCurrentPresetIndex()
{
    syncFromProcessor();
    return currentIndex;
}

juce::String PresetManager::getCurrentPresetName()
{
    syncFromProcessor();
    return currentName;
}

juce::String PresetManager::getCurrentPresetCategory()
{
    syncFromProcessor();
    return currentCategory;
}

// Returns the flag as last computed; the sync recomputes it only when the selection revision has
// moved.
bool PresetManager::isCurrentPresetModified()
{
    syncFromProcessor();
    return modified;
}
} // namespace tarvelo::state
