// Applying a host state to the running processor.
#include "processor/TarveloAudioProcessor.h"

#include "state/DefaultStateFile.h"
#include "state/StateStreamCheck.h"
#include "state/StateTreeParts.h"

#include <cmath>

namespace
{
namespace ids = tarvelo::state::ids;

// 0x4C00000 is 76 * 1048576 = 79691776 bytes; a state of exactly this size is still accepted.
constexpr int kMaxHostStateBytes = 0x4C00000; // 76 MiB
} // namespace

// Everything a host state carries, read and checked before anything is changed.
struct TarveloAudioProcessor::RestoredState
{
    std::array<float, kNumParameters> values {};
    tarvelo::dsp::RackOrder order {};
    tarvelo::state::SharedOneShotBundle oneShots, wavetables;
    // Stays default-constructed when the tree has no preset selection, and is then installed in
    // that form.
    tarvelo::state::PresetSelection selection;
    tarvelo::state::EditableShapes shapes {};
};

void TarveloAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes <= 0 || sizeInBytes > kMaxHostStateBytes)
        return;
    try
    {
        const auto size = std::size_t (sizeInBytes);
        const auto tree = tarvelo::state::readCheckedValueTree (data, size, tarvelo::state::kStateTreeFormat);
        // Allocated on the heap, which keeps the full value array off the calling thread's stack.
        auto restored = std::make_unique<RestoredState>();
        if (! readAndMigrateState (tree, restored->values, restored->order, false, &restored->oneShots,
                                   &restored->wavetables))
            return;
        // A missing selection is accepted, but one that is present and cannot be decoded rejects
        // the whole state. The editable shapes below follow the same rule.
        if (tree.hasProperty (ids::presetSelection)
            && ! tarvelo::state::decodePresetSelection (tree[ids::presetSelection], restored->selection))
            return;
        // A selection may still name the one-shots by their legacy identity. It is moved to the
        // current identity so that it matches the bundle about to be installed. The empty check
        // stops two absent identities from counting as a match.
        const auto& legacy = restored->oneShots->legacyIdentity;
        if (legacy.isNotEmpty() && legacy == restored->selection.oneShotIdentity)
            restored->selection.oneShotIdentity = restored->oneShots->identity;
        if (tree.hasProperty (ids::editableShapes)
            && ! tarvelo::state::readEditableShapes (tree[ids::editableShapes], restored->shapes, 0))
            return;

        // The view is read from the raw bytes because the writer appends it behind the tree.
        // Failure to read one does not reject the state.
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
    if (! hasAllParameters())
        return;

    // The mutex has to be recursive: setPresetSelection below locks it again on this thread.
    std::lock_guard<std::recursive_mutex> lock (stateMutex);
    tarvelo::state::MacroNames names;
    tarvelo::state::readMacroNames (tree[ids::macroNames], names);
    installSoundValues (std::move (restored.oneShots), std::move (restored.wavetables), names, restored.values);

    // The writer leaves this property out when there is no performance state, so its absence must
    // clear what the previous state left behind.
    if (tree.hasProperty (ids::oneNote))
        oneNote.restorePerformance (tree[ids::oneNote].toString());
    else
        oneNote.resetPerformance();
    // A missing property reads as false, so a state without these switches turns both off.
    oneNoteRoleRouting.store (bool (tree[ids::oneNoteRoleRouting]));
    lightCpuMode.store (bool (tree[ids::lightCpuMode]));

    std::optional<juce::String> arpeggiator;
    if (tree.hasProperty (ids::arpeggiator))
        arpeggiator = tree[ids::arpeggiator].toString();
    installSoundSettings (arpeggiator, restored.shapes, restored.order);

    setPresetSelection (restored.selection);

    const double wheel = tree.hasProperty (ids::performanceModWheel) ? double (tree[ids::performanceModWheel]) : 0.0;
    // Scales 0..1 to a controller value: 0.5 gives 63.5, which rounds to 64. A missing wheel
    // counts as 0, matching the writer, which omits a wheel at rest.
    requestSoundReset (int (juce::jlimit (0L, 127L, std::lround (wheel * 127.0))));

    // Without a stored view the current one stays as it is.
    if (view)
        viewStateWord.store (tarvelo::state::packViewState (*view));
}

void TarveloAudioProcessor::loadDefaultStateFile()
{
    juce::MemoryBlock block;
    // Takes the same route as a host state, with the same checks; a failed read leaves the
    // processor unchanged.
    if (tarvelo::state::readDefaultStateFile (block))
        setStateInformation (block.getData(), int (block.getSize()));
}
