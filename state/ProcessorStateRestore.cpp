// Applying a host state to the running processor.
#include "processor/TarveloAudioProcessor.h"

#include "state/ArpeggiatorStateText.h"
#include "state/DefaultStateFile.h"
#include "parameters/ParameterIndices.h"
#include "parameters/ParameterLookup.h"
#include "state/StateStreamCheck.h"
#include "state/StateTreeParts.h"

#include <cmath>

namespace
{
namespace ids = tarvelo::state::ids;

constexpr int kMaxHostStateBytes = 0x4C00000; // 76 MiB
using tarvelo::state::kFilterModeIndex;
using tarvelo::state::kFilter2ModeIndex;
} // namespace

// Everything a host state carries, read and checked before anything is changed.
struct TarveloAudioProcessor::RestoredState
{
    std::array<float, kNumParameters> values {};
    tarvelo::dsp::RackOrder order {};
    tarvelo::state::SharedOneShotBundle oneShots, wavetables;
    tarvelo::state::PresetSelection selection;
    tarvelo::state::EditableShapes shapes {};
    // Not owned: looked up by applyRestoredState, which then sets values through them by index.
    std::array<juce::RangedAudioParameter*, kNumParameters> parameters {};
};

// Works in two stages. Everything is parsed into a RestoredState first, and each early return up
// to that point leaves the running processor untouched; only applyRestoredState changes it. New
// state content should follow the same split, with its checks placed before that call.
void TarveloAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes <= 0 || sizeInBytes > kMaxHostStateBytes)
        return;
    try
    {
        const auto size = std::size_t (sizeInBytes);
        const auto tree = tarvelo::state::readCheckedValueTree (data, size, tarvelo::state::kStateTreeFormat);
        auto restored = std::make_unique<RestoredState>();
        // An unreadable stream arrives here as an invalid tree, which the reader refuses, so it
        // needs no test of its own. Success also guarantees the non-null one-shot bundle
        // dereferenced below.
        if (! readAndMigrateState (tree, restored->values, restored->order, false, &restored->oneShots,
                                   &restored->wavetables))
            return;
        if (tree.hasProperty (ids::presetSelection)
            && ! tarvelo::state::decodePresetSelection (tree[ids::presetSelection], restored->selection))
            return;
        const auto& legacy = restored->oneShots->legacyIdentity;
        // A selection that names the bundle by its legacy identity is moved to the current one, so
        // that both agree after loading. The empty test matters: without it two empty strings
        // would match, and a selection without a one-shot identity would be given one.
        if (legacy.isNotEmpty() && legacy == restored->selection.oneShotIdentity)
            restored->selection.oneShotIdentity = restored->oneShots->identity;
        // States older than schema 9 have no shapes; they go on with the initial ones in
        // RestoredState.
        if (tree.hasProperty (ids::editableShapes)
            && ! tarvelo::state::readEditableShapes (tree[ids::editableShapes], restored->shapes, 0))
            return;

        // The view state is optional: if it cannot be read, the sound is still restored and the
        // current view stays.
        std::optional<tarvelo::state::ViewState> view;
        if (tarvelo::state::ViewState read; tarvelo::state::readViewState (data, size, read))
            view = read;
        applyRestoredState (tree, *restored, view);
    }
    catch (...)
    {
        // A host entry point never throws; a state that cannot be applied is ignored.
    }
}

void TarveloAudioProcessor::applyRestoredState (const juce::ValueTree& tree, RestoredState& restored,
                                                const std::optional<tarvelo::state::ViewState>& view)
{
    clearEditHistory();

    auto& values = restored.values;
    // Modes are rounded and limited to 0 to 2, and at most one filter may leave mode 0. If both
    // do, filter 1 wins: 1 and 2 become 1 and 0.
    auto f1 = juce::jlimit (0, 2, int (std::lroundf (values[kFilterModeIndex])));
    auto f2 = juce::jlimit (0, 2, int (std::lroundf (values[kFilter2ModeIndex])));
    if (f1 > 0 && f2 > 0)
        f2 = 0;
    values[kFilterModeIndex] = float (f1);
    values[kFilter2ModeIndex] = float (f2);

    // All parameters are looked up before the first value, name or bundle is replaced, so a
    // missing one ends the restore with those unchanged.
    for (int i = 0; i < kNumParameters; ++i)
        if ((restored.parameters[size_t (i)] = parameters.getParameter (tarvelo::state::parameterIdText (i))) == nullptr)
            return;

    // Held until the method returns. The mutex is recursive, so a method called from here may lock
    // it again on this thread.
    std::lock_guard<std::recursive_mutex> lock (stateMutex);
    oneShotState.replaceBundle (std::move (restored.oneShots));
    wavetableState.replaceBundle (std::move (restored.wavetables));

    tarvelo::state::MacroNames names;
    // The result can be ignored: a state without names, or with unusable ones, leaves the defaults
    // in `names`, which replace those of the previous state.
    tarvelo::state::readMacroNames (tree[ids::macroNames], names);
    setMacroNames (names);

    performanceRequests.midiLearnSlot.store (-1);
    for (int i = 0; i < kNumMacros; ++i)
    {
        performanceRequests.pendingMacroValues[size_t (i)].store (-1);
        performanceRequests.pendingMacroAssignments[size_t (i)].store (-2);
    }
    macroDisplay.primed.store (false);

    // Values are kept in plain units, while setValueNotifyingHost expects the normalised 0 to 1
    // range.
    const auto setPlain = [&restored] (int index, float plain)
    {
        auto* parameter = restored.parameters[size_t (index)];
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (plain));
    };
    // The filter that would block the other one's Polivoks mode goes to LADDER first.
    setPlain (f2 > 0 ? kFilterModeIndex : kFilter2ModeIndex, 0.0f);
    for (int i = 0; i < kNumParameters; ++i)
        setPlain (i, values[size_t (i)]);

    // A missing property resets to the default instead of being skipped, so nothing of the
    // previous state survives. The two flags below get the same effect from a void value
    // converting to false.
    if (tree.hasProperty (ids::oneNote))
        oneNote.restorePerformance (tree[ids::oneNote].toString());
    else
        oneNote.resetPerformance();
    oneNoteRoleRouting.store (bool (tree[ids::oneNoteRoleRouting]));
    lightCpuMode.store (bool (tree[ids::lightCpuMode]));

    if (! tree.hasProperty (ids::arpeggiator))
        arpeggiatorWord.store (tarvelo::dsp::ArpSettings::kDefaultWord);
    else if (std::uint32_t word = 0; tarvelo::state::readArpeggiatorState (tree[ids::arpeggiator].toString(), word))
        arpeggiatorWord.store (word);

    // setShape takes each slot's own mutex while stateMutex is held, so the lock order is
    // stateMutex first, then the slot.
    for (int i = 0; i < 3; ++i)
        editableShapeSlots[size_t (i)].setShape (restored.shapes[size_t (i)]);

    setRackOrder (restored.order);
    // The order is also written as text into the parameter state tree, so that the tree agrees
    // with the order just set.
    parameters.state.setProperty (ids::rackOrder, tarvelo::state::rackOrderText (restored.order), nullptr);

    setPresetSelection (restored.selection);

    const double wheel = tree.hasProperty (ids::performanceModWheel) ? double (tree[ids::performanceModWheel]) : 0.0;
    // The wheel is snapped to 127 steps: 0.5 becomes 63.5, rounds to 64 and is stored as 64 / 127,
    // about 0.504. The float and the request below come from the same step count, so they cannot
    // disagree.
    const auto wheelSteps = juce::jlimit (0L, 127L, std::lround (wheel * 127.0));
    performanceModWheel.store (float (wheelSteps) / 127.0f);
    pendingResetRequest.store (std::int32_t (wheelSteps));

    if (view)
        viewStateWord.store (tarvelo::state::packViewState (*view));
}

// Goes through the host entry point, so the file passes the same size, format and range checks as
// a host state. If no file can be read, the current state stays.
void TarveloAudioProcessor::loadDefaultStateFile()
{
    juce::MemoryBlock block;
    if (tarvelo::state::readDefaultStateFile (block))
        setStateInformation (block.getData(), int (block.getSize()));
}
