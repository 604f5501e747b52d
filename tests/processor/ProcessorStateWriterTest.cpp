/*
 * Pins the layout of the state the processor writes: which properties appear, in what order and
 * with which types, and when a view trailer follows. writtenTree writes a state and parses it back
 * through the checked reader, and propertyNames lists the names in stored order for comparison
 * with a fixed string. The host form, the history form and the editor's copy without a view come
 * from the same processor, so they can be compared byte for byte.
 */
#include "parameters/ParameterIndices.h"
#include "state/ArpeggiatorStateText.h"
#include "state/StateStreamCheck.h"
#include "state/StateTreeParts.h"
#include "processor/TarveloAudioProcessor.h"

#include <gtest/gtest.h>
#include "support/PerformanceTexts.h"

namespace tarvelo::state
{
namespace
{
// The defaults give the form a host receives. A trailer does not disturb the result, since the
// reader stops at the end of the tree.
juce::ValueTree writtenTree (TarveloAudioProcessor& p, bool historyForm = false, bool withView = true)
{
    juce::MemoryBlock block;
    p.writeProcessorState (block, historyForm, withView);
    return readCheckedValueTree (block.getData(), block.getSize(), kStateTreeFormat);
}

juce::StringArray propertyNames (const juce::ValueTree& tree)
{
    juce::StringArray names;
    for (int i = 0; i < tree.getNumProperties(); ++i)
        names.add (tree.getPropertyName (i).toString());
    return names;
}
} // namespace

// Changing this order or a value's type changes the bytes of a saved state, even when it would
// still load.
TEST (ProcessorStateWriter, FreshStateHasTheRootPropertiesInOrderAndAllParameters)
{
    TarveloAudioProcessor p;
    const auto tree = writtenTree (p);
    ASSERT_TRUE (tree.isValid());
    EXPECT_EQ (tree.getType().toString(), "TARVELO_ANALOG_M1");
    EXPECT_EQ (propertyNames (tree).joinIntoString (" "),
               "schemaVersion productVersion rackOrder editableShapes macroNamesV1 oneNoteRoleRouting "
               "lightCpuMode arpeggiator");
    EXPECT_TRUE (tree["schemaVersion"].isInt());
    EXPECT_EQ (int (tree["schemaVersion"]), 17);
    EXPECT_EQ (tree["productVersion"].toString(), "0.4.14");
    EXPECT_EQ (tree["rackOrder"].toString(), "2,3,4,0,1");
    EXPECT_EQ (tree["macroNamesV1"].toString(), "[\"MACRO 1\", \"MACRO 2\", \"MACRO 3\", \"MACRO 4\"]");
    std::uint32_t word = 0;
    ASSERT_TRUE (readArpeggiatorState (tree["arpeggiator"].toString(), word));
    EXPECT_EQ (word, 0xA0u);

    // Children stand in parameter index order, which lets other tests fetch a parameter by its
    // number.
    ASSERT_EQ (tree.getNumChildren(), kNumParameters);
    for (int i = 0; i < kNumParameters; ++i)
    {
        const auto child = tree.getChild (i);
        ASSERT_EQ (child.getType().toString(), "PARAM");
        ASSERT_EQ (propertyNames (child).joinIntoString (" "), "id value");
        EXPECT_EQ (child["id"].toString(), juce::String (std::string (kParameterIds[size_t (i)])));
        ASSERT_TRUE (child["value"].isDouble());
        // Exact comparison is fine here: widening a float to double loses nothing.
        EXPECT_EQ (double (child["value"]), double (p.parameters.getRawParameterValue (child["id"].toString())->load()));
    }
}

TEST (ProcessorStateWriter, HistoryFormAlwaysCarriesOneNoteAndNoTrailer)
{
    TarveloAudioProcessor p;
    // A view other than the default, because the default one is written without a trailer and the
    // size comparison below would fail.
    p.viewStateWord.store (packViewState ({ 2, 1, 1, 1024, true, true }));

    juce::MemoryBlock host, history, editorCopy;
    p.writeProcessorState (host, false, true);
    // Asks for the view as well, to show that the history form leaves it out regardless.
    p.writeProcessorState (history, true, true);
    p.writeStateWithoutView (editorCopy);

    const auto historyTree = readCheckedValueTree (history.getData(), history.getSize(), kStateTreeFormat);
    EXPECT_TRUE (historyTree.hasProperty ("oneNoteV13"));
    EXPECT_FALSE (writtenTree (p).hasProperty ("oneNoteV13"));
    // The check returns the length of the tree, so equality with the block size means that nothing
    // follows it.
    EXPECT_EQ (checkValueTreeStream (history.getData(), history.getSize(), kStateTreeFormat), history.getSize());
    EXPECT_EQ (checkValueTreeStream (editorCopy.getData(), editorCopy.getSize(), kStateTreeFormat), editorCopy.getSize());
    EXPECT_GT (host.getSize(), editorCopy.getSize());
    // The host form is the editor's copy with the trailer appended; the shared part is identical.
    EXPECT_EQ (std::memcmp (host.getData(), editorCopy.getData(), editorCopy.getSize()), 0);
}

// A default view adds no bytes at all, not even an empty trailer.
TEST (ProcessorStateWriter, DefaultViewStateWritesExactlyTheEditorsCopy)
{
    TarveloAudioProcessor p;
    juce::MemoryBlock host, editorCopy;
    p.getStateInformation (host);
    p.writeStateWithoutView (editorCopy);
    EXPECT_EQ (host, editorCopy);
}

// Requests still waiting to be applied must be saved as if they had been, or a save at that moment
// would lose them.
TEST (ProcessorStateWriter, PendingMacroRequestsAndTheFilterPairAreSaved)
{
    TarveloAudioProcessor p;
    p.performanceRequests.pendingMacroValues[1].store (127);
    p.performanceRequests.pendingMacroAssignments[2].store (7);
    ASSERT_TRUE (p.filterModes.requestMode (1, 2).written);

    const auto tree = writtenTree (p);
    // Slot 1 is the second macro. The request is in 7-bit steps, so 127 becomes the full 100,
    // whereas the controller number below is stored unchanged.
    EXPECT_DOUBLE_EQ (double (tree.getChild (105)["value"]), 100.0); // macro2.value
    EXPECT_DOUBLE_EQ (double (tree.getChild (471)["value"]), 7.0);   // macro3.midi.cc
    EXPECT_DOUBLE_EQ (double (tree.getChild (kFilterModeIndex)["value"]), 0.0);
    EXPECT_DOUBLE_EQ (double (tree.getChild (kFilter2ModeIndex)["value"]), 2.0);
}

// Optional properties are absent until something sets them; only the performance restored here
// appears.
TEST (ProcessorStateWriter, TouchedOneNoteAndModWheelAppearOnlyOnceSet)
{
    TarveloAudioProcessor p;
    ASSERT_TRUE (p.oneNote.restorePerformance (tarvelo::test::enginePerformanceText (64)));
    const auto tree = writtenTree (p);
    EXPECT_EQ (tree["oneNoteV13"].toString(), p.oneNote.getPerformanceJson());
    EXPECT_FALSE (tree.hasProperty ("performanceModWheel"));
    EXPECT_FALSE (tree.hasProperty ("oneShotsV1"));
    EXPECT_FALSE (tree.hasProperty ("customWavetablesV1"));
    EXPECT_FALSE (tree.hasProperty ("presetSelection"));
}
// Optional properties have fixed places rather than being appended: the preset selection sits
// between the shapes and the macro names, and the wheel comes before the performance text. With
// all three set, the host and history forms list the same names.
TEST (ProcessorStateWriter, OptionalPropertiesStandInTheirPlaces)
{
    TarveloAudioProcessor p;
    PresetSelection selection;
    selection.hasPreset = true;
    selection.name = "Bass";
    selection.category = "BASS";
    p.setPresetSelection (selection);
    p.setModWheel (0.5f);
    ASSERT_TRUE (p.oneNote.restorePerformance (tarvelo::test::enginePerformanceText (64)));

    const juce::String expected = "schemaVersion productVersion rackOrder editableShapes presetSelection macroNamesV1 "
                                  "oneNoteRoleRouting lightCpuMode arpeggiator performanceModWheel oneNoteV13";
    EXPECT_EQ (propertyNames (writtenTree (p)).joinIntoString (" "), expected);
    EXPECT_EQ (propertyNames (writtenTree (p, true)).joinIntoString (" "), expected);
}
} // namespace tarvelo::state
