// The processor's state writer: the host state, the editor's copy and the undo snapshot.
#include "processor/TarveloAudioProcessor.h"

#include "parameters/ParameterIndices.h"
#include "state/ArpeggiatorStateText.h"
#include "state/StateTreeParts.h"

namespace
{
// An empty payload text adds no property, so the tree carries a bundle only when there is
// something to store.
void setPayload (juce::ValueTree& tree, const juce::Identifier& name, const tarvelo::state::SharedOneShotBundle& bundle)
{
    const auto text = tarvelo::state::writeOneShotPayload (bundle);
    if (text.isNotEmpty())
        tree.setProperty (name, text, nullptr);
}
} // namespace

void TarveloAudioProcessor::writeStateWithoutView (juce::MemoryBlock& destination)
{
    // Full host form with both payloads but no view. Exceptions pass through to the caller here,
    // unlike in getStateInformation.
    writeProcessorState (destination, false, false);
}

void TarveloAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    try
    {
        writeProcessorState (destData, false, true);
    }
    catch (...)
    {
        // A host entry point never throws; the destination keeps what it had.
    }
}

void TarveloAudioProcessor::writeProcessorState (juce::MemoryBlock& destination, bool historyForm, bool withViewState)
{
    namespace ids = tarvelo::state::ids;
    tarvelo::state::SharedOneShotBundle oneShots, wavetables;
    std::optional<tarvelo::state::ViewState> view;
    // The bundles are collected under the state lock inside this call, but turned into text
    // further down, after the lock has been released.
    auto tree = buildStateTree (historyForm, oneShots, wavetables, view);
    // An invalid tree means a parameter had no raw value; the destination is left untouched.
    if (! tree.isValid())
        return;
    // buildStateTree fills in the view whenever it succeeds, so it is dropped here for callers
    // that did not ask for it and for the history form.
    if (! withViewState || historyForm)
        view.reset();

    if (! historyForm)
    {
        setPayload (tree, ids::oneShots, oneShots);
        setPayload (tree, ids::customWavetables, wavetables);
    }

    // Everything is written to a local block first. An exception on the way therefore cannot leave
    // a half-written destination.
    juce::MemoryBlock block;
    {
        // The stream has its own scope because its destructor trims the block to the bytes
        // written; the swap must come after that.
        juce::MemoryOutputStream out (block, false);
        tree.writeToStream (out);
        if (view)
            tarvelo::state::writeViewState (*view, out);
    }
    destination.swapWith (block);
}

juce::ValueTree TarveloAudioProcessor::buildStateTree (bool historyForm, tarvelo::state::SharedOneShotBundle& oneShots,
                                                       tarvelo::state::SharedOneShotBundle& wavetables,
                                                       std::optional<tarvelo::state::ViewState>& view)
{
    namespace ids = tarvelo::state::ids;
    // Held for the whole build, so the names, the selection and the bundles belong to the same
    // moment.
    std::lock_guard<std::recursive_mutex> lock (stateMutex);

    auto tree = tarvelo::state::createStateRoot();
    tree.setProperty (ids::rackOrder, tarvelo::state::rackOrderText (getRackOrder()), nullptr);
    tarvelo::state::EditableShapes shapes;
    for (int i = 0; i < 3; ++i)
        shapes[size_t (i)] = getEditableShape (i);
    tree.setProperty (ids::editableShapes, tarvelo::state::writeEditableShapes (shapes), nullptr);
    // Without a preset the property is left out, and a restore then installs a default selection.
    if (currentPresetSelection.hasPreset)
        tree.setProperty (ids::presetSelection, tarvelo::state::encodePresetSelection (currentPresetSelection), nullptr);
    // The history form leaves both bundles as the caller passed them, and the caller writes no
    // payloads for it.
    if (! historyForm)
    {
        oneShots = oneShotState.getBundle();
        wavetables = wavetableState.getBundle();
    }

    tree.setProperty (ids::macroNames, tarvelo::state::writeMacroNames (macroNames), nullptr);
    tree.setProperty (ids::oneNoteRoleRouting, oneNoteRoleRouting.load(), nullptr);
    tree.setProperty (ids::lightCpuMode, lightCpuMode.load(), nullptr);
    tree.setProperty (ids::arpeggiator, tarvelo::state::writeArpeggiatorWord (arpeggiatorWord.load()), nullptr);
    // A wheel at 0 is not stored; the restore reads a missing property as 0.0.
    if (const auto wheel = performanceModWheel.load(); wheel > 0.0f)
        tree.setProperty (ids::performanceModWheel, double (wheel), nullptr);
    // The history form stores a snapshot even when there is no performance state, while the host
    // form writes the property only when there is one.
    if (historyForm)
        tree.setProperty (ids::oneNote, oneNote.getPerformanceSnapshotJson(), nullptr);
    else if (oneNote.hasPerformanceState())
        tree.setProperty (ids::oneNote, oneNote.getPerformanceJson(), nullptr);

    // Loaded once before the loop, so both filter modes come from the same pair even if one
    // changes meanwhile.
    const auto filterPair = filterModes.load();
    for (int i = 0; i < kNumParameters; ++i)
    {
        // One unbound parameter abandons the partly built tree; the empty tree returned is what
        // writeProcessorState tests for.
        if (rawParameterValues[size_t (i)] == nullptr)
            return {};
        tree.appendChild (tarvelo::state::createParameterNode (i, stateValueOf (i, filterPair)), nullptr);
    }
    view = getViewState();
    return tree;
}

// The value a PARAM child carries: filter modes from the pair word, and a macro's learned
// controller or received value that the timer has not applied yet.
double TarveloAudioProcessor::stateValueOf (int index, std::uint32_t filterPair) const
{
    using Modes = tarvelo::model::AtomicSinglePolivoksModes;
    // Slots 0 and 1 are the same ones the layout hands to the two filter-mode parameters.
    if (index == tarvelo::state::kFilterModeIndex || index == tarvelo::state::kFilter2ModeIndex)
        return Modes::modeIn (filterPair, index == tarvelo::state::kFilterModeIndex ? 0 : 1);

    // Turns the parameter index into a macro number; an index outside the macro block falls out of
    // range and goes on to the next test.
    const int macroController = index - kFirstMacroControllerParameter;
    // -1 is a pending assignment in its own right here, so only numbers below it mean that nothing
    // is waiting. Pending macro values start at 0 instead.
    if (macroController >= 0 && macroController < kNumMacros)
        if (const auto pending = performanceRequests.pendingMacroAssignments[size_t (macroController)].load(); pending >= -1)
            return pending;

    const int macroValue = index - kFirstMacroValueParameter;
    if (macroValue >= 0 && macroValue < kNumMacros)
        if (const auto pending = performanceRequests.pendingMacroValues[size_t (macroValue)].load(); pending >= 0)
            if (const auto* parameter = parameterAt (index))
                return parameter->convertFrom0to1 (float (pending) / 127.0f);

    // Dereferences without a check; buildStateTree has already returned if this entry is null.
    return double (rawParameterValues[size_t (index)]->load());
}

//============================================================================== state accessors
tarvelo::dsp::mod::EditableShape TarveloAudioProcessor::getEditableShape (int index) const
{
    // Out-of-range indices are clamped: -1 reads slot 0 and 5 reads slot 2.
    return editableShapeSlots[size_t (juce::jlimit (0, 2, index))].getShape();
}

tarvelo::state::MacroNames TarveloAudioProcessor::getMacroNames() const
{
    std::lock_guard<std::recursive_mutex> lock (stateMutex);
    // The copy is made while the lock is still held, so the caller can keep it without locking.
    return macroNames;
}

void TarveloAudioProcessor::setMacroNames (const tarvelo::state::MacroNames& names)
{
    std::lock_guard<std::recursive_mutex> lock (stateMutex);
    macroNames = names;
}

tarvelo::state::ViewState TarveloAudioProcessor::getViewState() const noexcept
{
    // The whole view is packed in one atomic word, so this needs no state lock and cannot mix two
    // views.
    return tarvelo::state::unpackViewState (viewStateWord.load());
}

tarvelo::state::PresetSelection TarveloAudioProcessor::getPresetSelection() const
{
    std::lock_guard<std::recursive_mutex> lock (stateMutex);
    return currentPresetSelection;
}

void TarveloAudioProcessor::setPresetSelection (const tarvelo::state::PresetSelection& selection)
{
    std::lock_guard<std::recursive_mutex> lock (stateMutex);
    currentPresetSelection = selection;
    // Raised under the same lock as the assignment, and also when the new selection equals the old
    // one. A changed revision means that a selection was set, not that it differs.
    ++presetSelectionRevision;
}

std::uint64_t TarveloAudioProcessor::getPresetSelectionRevision() const
{
    // Read separately from getPresetSelection, so a new selection can be set between the two
    // calls.
    std::lock_guard<std::recursive_mutex> lock (stateMutex);
    return presetSelectionRevision;
}
