/*
 * Checks that a preset document captured from a running processor holds the whole sound and has a
 * fixed text form. The first test builds a host state in which the parts of the sound are set away
 * from their usual values, restores it, captures a document, reads that back and compares it with
 * the live processor. The second captures an untouched processor and checks the text itself:
 * header, attribute order, number of children and line breaks.
 */
#include "presets/PresetManager.h"

#include "parameters/ParameterIndices.h"
#include "parameters/ParameterLookup.h"
#include "presets/format/OneShotBundleBuilder.h"
#include "state/ArpeggiatorStateText.h"
#include "state/StateTreeParts.h"
#include "support/OneShotContentSupport.h"
#include "support/PresetDocumentFixture.h"

#include <gtest/gtest.h>

namespace tarvelo::state
{
namespace
{
// One mono cycle of 2048 frames: a one-shot set that is also a custom wavetable.
juce::String cyclePayload (const juce::String& name)
{
    auto audio = std::make_shared<dsp::oneshot::AudioData>();
    for (int i = 0; i < 2048; ++i)
        audio->left.push_back (float (std::sin (2.0 * M_PI * i / 2048.0)));
    OneShotLanes lanes;
    // Only lane 1 is filled, so a capture that mixed up the lanes would be noticed when the name
    // is read back from lane 1.
    lanes[1].head = makeOneShotSlot (test::makeOneShotSample (std::move (audio)), name);
    return writeOneShotPayload (buildOneShotBundle (lanes));
}

// A processor whose every kind of state differs from a fresh one, restored from a host state.
void giveItASound (TarveloAudioProcessor& processor)
{
    juce::MemoryBlock block;
    processor.writeStateWithoutView (block);
    // The processor's own state serves as a template: its children are taken to be the parameters
    // in index order, and the loop below relies on that.
    auto tree = juce::ValueTree::readFromData (block.getData(), block.getSize());
    for (int i = 0; i < kNumParameters; ++i)
    {
        const auto k = size_t (i);
        const double t = (i % 7) / 7.0;
        // The fraction runs through 0, 1/7 and so on up to 6/7, so neighbouring parameters differ.
        // For a range of 0 to 10, index 3 gives about 4.29.
        double value = kParameterMinima[k] + t * (kParameterMaxima[k] - kParameterMinima[k]);
        // Stepped parameters are moved to their nearest grid value, counted from the minimum. With
        // a step of 0.5, 4.29 is 8.57 steps, which rounds to 9 and gives 4.5.
        if (kParameterSteps[k] > 0.0f)
            value = kParameterMinima[k] + std::round ((value - kParameterMinima[k]) / kParameterSteps[k]) * kParameterSteps[k];
        tree.getChild (i).setProperty (ids::value, value, nullptr);
    }
    // The two filter modes get fixed values that differ from each other; the test checks them by
    // number and leaves them out of its general comparison.
    tree.getChild (kFilterModeIndex).setProperty (ids::value, 1.0, nullptr);
    tree.getChild (kFilter2ModeIndex).setProperty (ids::value, 0.0, nullptr);
    tree.setProperty (ids::rackOrder, "4,3,2,1,0", nullptr);
    tree.setProperty (ids::macroNames, writeMacroNames ({ "TONE", "SPACE", "AIR", "BITE" }), nullptr);
    tree.setProperty (ids::oneNoteRoleRouting, true, nullptr);
    tree.setProperty (ids::arpeggiator, writeArpeggiatorState ({ true, true, 4, 5, 3 }), nullptr);
    tree.setProperty (ids::oneShots, cyclePayload ("Cycle"), nullptr);
    tree.setProperty (ids::customWavetables, cyclePayload ("Table"), nullptr);
    EditableShapes shapes;
    shapes[2].timeGrid = 32;
    shapes[0].smoothing = 0.25f;
    tree.setProperty (ids::editableShapes, writeEditableShapes (shapes), nullptr);
    const auto state = serialiseTree (tree);
    // The changed tree goes in through the entry point a host uses, so the sound is restored in
    // the normal way and not poked into the processor.
    processor.setStateInformation (state.getData(), int (state.getSize()));
}
} // namespace

TEST (PresetCapture, ReadsBackEveryPartOfTheLiveSound)
{
    TarveloAudioProcessor processor;
    giveItASound (processor);
    const auto text = processor.getPresetManager().capturePresetDocument ("Round Trip", "KEYS", "Me", "My Bank", "Notes");
    PresetData data;
    ASSERT_EQ (test::presetReadError (text, &data), "");

    // Continuous values come back exactly; stepped ones as the grid value the live one stands for.
    for (int i = 0; i < kNumParameters; ++i)
    {
        const auto live = processor.parameters.getRawParameterValue (parameterIdText (i))->load();
        if (i == kFilterModeIndex || i == kFilter2ModeIndex)
            continue;
        // A stepped value may differ from the live one by a thousandth of a step, for instance
        // 0.0005 for a step of 0.5, which is far too little to reach the next grid value.
        if (const float step = kParameterSteps[size_t (i)]; step > 0.0f)
            EXPECT_NEAR (data.parameterValues[size_t (i)], live, step * 1e-3f) << parameterIdText (i);
        else
            EXPECT_EQ (data.parameterValues[size_t (i)], live) << parameterIdText (i);
    }
    EXPECT_EQ (data.parameterValues[kFilterModeIndex], 1.0f);
    EXPECT_EQ (data.parameterValues[kFilter2ModeIndex], 0.0f);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ (data.shapes[size_t (i)], processor.getEditableShape (i)) << i;
    EXPECT_EQ (data.shapes[2].timeGrid, 32);
    EXPECT_EQ (data.macroNames, (MacroNames { "TONE", "SPACE", "AIR", "BITE" }));
    std::uint32_t word = 0;
    // The arpeggiator is stored as text, so it is read into its packed word and decoded before the
    // settings are compared.
    ASSERT_TRUE (readArpeggiatorState (data.arpeggiator, word));
    EXPECT_EQ (dsp::ArpSettings::decode (word), (dsp::ArpSettings { true, true, 4, 5, 3 }));
    EXPECT_TRUE (data.oneNoteRoleRouting);
    EXPECT_EQ (data.rackOrder, (dsp::RackOrder { 4, 3, 2, 1, 0 }));
    // Comparing identities covers the content of the whole set without walking through its
    // samples.
    EXPECT_EQ (data.oneShots->identity, processor.getOneShotState().getBundle()->identity);
    EXPECT_EQ (data.oneShots->lanes[1].head.name, "Cycle");
    EXPECT_EQ (data.customWavetables->identity, processor.getWavetableState().getBundle()->identity);
    EXPECT_EQ (data.name, "Round Trip");
    EXPECT_EQ (data.bank, "My Bank");
}

TEST (PresetCapture, WritesTheDocumentInItsFixedForm)
{
    TarveloAudioProcessor processor;
    const auto text = processor.getPresetManager().capturePresetDocument ("Plain", "PAD", "", "User Presets", "");
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n\n<TARVELO_ANALOG_M1 "));
    EXPECT_FALSE (text.containsChar ('\r'));
    const auto root = test::parsePreset (text);
    ASSERT_NE (root, nullptr);
    juce::StringArray names;
    for (int i = 0; i < root->getNumAttributes(); ++i)
        names.add (root->getAttributeName (i));
    // The order is part of the form. No bank attribute appears here although "User Presets" was
    // passed, whereas the first test reads "My Bank" back.
    EXPECT_EQ (names.joinIntoString (" "), "schemaVersion productVersion rackOrder editableShapes macroNamesV1 "
                                           "oneNoteRoleRouting arpeggiator name category author comment");
    EXPECT_EQ (root->getStringAttribute ("oneNoteRoleRouting"), "0");
    // The parameters are the only children, so the empty one-shot and wavetable sets of an
    // untouched processor add no elements.
    EXPECT_EQ (root->getNumChildElements(), kNumParameters);
    EXPECT_EQ (root->getChildElement (3)->getAttributeName (0), "id");
    EXPECT_EQ (root->getChildElement (3)->getStringAttribute ("value"), "-7.00");

    // Attributes wrap once a line passes 60 columns; the document is the framework's LF text.
    EXPECT_TRUE (text.contains ("rackOrder=\"2,3,4,0,1\"\n                   editableShapes="));
    juce::XmlElement::TextFormat format;
    format.newLineChars = "\n";
    // Printing the parsed document again must give the same text byte for byte, which also covers
    // the spacing that is not checked one by one above.
    EXPECT_EQ (root->toString (format), text);

    // An empty bank name leaves the attribute out instead of writing it empty.
    EXPECT_FALSE (processor.getPresetManager().capturePresetDocument ("Plain", "PAD", "", "", "").contains (" bank="));
}
} // namespace tarvelo::state
