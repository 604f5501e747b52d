/*
 * Checks the record of the selected preset: its binary encoding, the refusal of malformed records,
 * and its passage through the processor's host state. A record is a value tree whose properties
 * name the preset and whose first child, the reference, holds the sound as it was loaded. Most
 * tests start from loaded(), encode it, change one thing in the tree and decode it again. A
 * refused record must leave the output untouched, while a restored one replaces the processor's
 * selection and raises its revision by one.
 */
#include "state/PresetSelection.h"

#include "parameters/ParameterLookup.h"
#include "presets/format/OneShotBundleBuilder.h"
#include "presets/format/OneShotSlots.h"
#include "processor/TarveloAudioProcessor.h"
#include "state/StateTreeParts.h"

#include <gtest/gtest.h>

#include <cstring>

namespace tarvelo::state
{
namespace
{
// Sixteen digits four times give 64 lower-case hex digits, the form the tests use for an identity.
// Upper case and 63 digits are both refused below.
const juce::String kHex = juce::String::repeatedString ("0123456789abcdef", 4);

// A valid record that the other tests vary. It leaves factory, sourceIdentity and oneShotIdentity
// at their defaults, so a test that needs one of them sets it itself.
PresetSelection loaded()
{
    PresetSelection s;
    s.hasPreset = true;
    s.name = "Warm Pad";
    s.category = "PADS";
    s.wavetableIdentity = kHex;
    s.macroNames = { "A", "B", "C", "D" };
    s.parameterValues[0] = 3.0f;
    s.shapes[1].timeGrid = 32;
    s.oneNoteRoleRouting = true;
    s.arpeggiator = { true, false, 3, 1, 4 };
    s.rackOrder = { 1, 0, 2, 3, 4 };
    return s;
}

// Needs a binary value: getBinaryData() returns null for any other kind of var.
juce::ValueTree treeOf (const juce::var& value)
{
    const auto* block = value.getBinaryData();
    return juce::ValueTree::readFromData (block->getData(), block->getSize());
}

juce::var encodedTree (const juce::ValueTree& tree) { return serialiseTree (tree); }

bool decodes (const juce::var& value)
{
    PresetSelection out;
    return decodePresetSelection (value, out);
}

// Sets one property on the root of an otherwise valid record, so a refusal can be traced to that
// property. The reference child is not reached from here; withChild and withoutInReference do
// that.
juce::var with (const char* name, const juce::var& v, const PresetSelection& s = loaded())
{
    auto tree = treeOf (encodePresetSelection (s));
    tree.setProperty (name, v, nullptr);
    return encodedTree (tree);
}
} // namespace

TEST (PresetSelection, EncodesTheTreeAndDecodesEveryField)
{
    // Without a preset there is no record at all, just a void value.
    EXPECT_TRUE (encodePresetSelection (PresetSelection {}).isVoid());

    const auto value = encodePresetSelection (loaded());
    ASSERT_TRUE (value.isBinaryData());
    const auto tree = treeOf (value);
    EXPECT_EQ (tree.getType().toString(), "PRESET_SELECTION_1");
    EXPECT_EQ (tree.getNumProperties(), 4);
    // A value tree keeps its properties in the order they were set, so this check and the joined
    // names below pin the order of writing as well as the names.
    EXPECT_EQ (tree.getPropertyName (3).toString(), "wavetableIdentity");
    const auto reference = tree.getChild (0);
    juce::StringArray names;
    for (int i = 0; i < reference.getNumProperties(); ++i)
        names.add (reference.getPropertyName (i).toString());
    EXPECT_EQ (names.joinIntoString (" "),
               "schemaVersion productVersion rackOrder editableShapes macroNamesV1 oneNoteRoleRouting arpeggiator");
    // The reference holds one child for each parameter, not only for those that differ from their
    // defaults.
    EXPECT_EQ (reference.getNumChildren(), kNumParameters);

    PresetSelection out;
    ASSERT_TRUE (decodePresetSelection (value, out));
    const auto in = loaded();
    EXPECT_TRUE (out.hasPreset);
    EXPECT_EQ (out.name, in.name);
    EXPECT_EQ (out.category, in.category);
    EXPECT_EQ (out.wavetableIdentity, in.wavetableIdentity);
    EXPECT_EQ (out.oneShotIdentity, "");
    EXPECT_EQ (out.macroNames, in.macroNames);
    EXPECT_EQ (out.parameterValues, in.parameterValues);
    EXPECT_EQ (out.shapes, in.shapes);
    EXPECT_TRUE (out.oneNoteRoleRouting);
    EXPECT_EQ (out.arpeggiator, in.arpeggiator);
    EXPECT_EQ (out.rackOrder, in.rackOrder);
}

TEST (PresetSelection, RefusesMalformedRecordsAndLeavesTheOutput)
{
    auto user = loaded();
    // A source is the prefix "user-file:" followed by an identity. The same record is refused
    // below once factory is set, so it is the combination that is wrong and not the source.
    user.sourceIdentity = "user-file:" + kHex;
    EXPECT_TRUE (decodes (encodePresetSelection (user)));
    auto factoryUser = user;
    factoryUser.factory = true;

    auto trailing = encodePresetSelection (loaded());
    // getBinaryData() points at the block inside the var, so this lengthens the record itself.
    // JUCE reads a tree from the front and ignores what follows, so the decoder has to notice the
    // extra byte on its own.
    trailing.getBinaryData()->append ("x", 1);
    juce::MemoryBlock oversize (kMaxPresetSelectionBytes + 1, true);

    // Changes the reference instead of the root. getChild returns a handle to shared data, so the
    // change shows up in tree.
    auto withChild = [] (const char* name, const juce::var& v)
    {
        auto tree = treeOf (encodePresetSelection (loaded()));
        tree.getChild (0).setProperty (name, v, nullptr);
        return encodedTree (tree);
    };

    // Each entry breaks one rule and its label appears in the failure message. Types count as well
    // as values: factory given as the text "false" is refused, and so is a property the format
    // does not know.
    const std::pair<const char*, juce::var> bad[] {
        { "empty block", juce::MemoryBlock() },
        { "oversize block", oversize },
        { "bytes after the tree", trailing },
        { "not binary", juce::var ("x") },
        { "upper-case identity", with ("oneShotIdentity", kHex.toUpperCase()) },
        { "short identity", with ("oneShotIdentity", kHex.substring (1)) },
        { "source in a factory record", encodePresetSelection (factoryUser) },
        { "source not a user file", with ("sourceIdentity", "user:" + kHex) },
        { "leading blank", with ("name", " Pad") },
        { "long name", with ("name", juce::String::repeatedString ("a", 65)) },
        { "category with a colon", with ("category", "PA:DS") },
        { "factory as text", with ("factory", "false") },
        { "extra property", with ("extra", 1) },
        { "payload in the reference", withChild ("oneShotsV1", "") },
        { "reference rejected", withChild ("schemaVersion", 3) },
    };
    for (const auto& [what, value] : bad)
    {
        // Made anew for each case, so one that wrongly wrote to the output could not hide behind
        // the next.
        auto out = loaded();
        out.name = "unchanged";
        EXPECT_FALSE (decodePresetSelection (value, out)) << what;
        EXPECT_EQ (out.name, "unchanged") << what;
    }
}

TEST (PresetSelection, TravelsWithTheHostState)
{
    // The preset manager's construction stores the first record.
    TarveloAudioProcessor a;
    const auto startA = a.getPresetSelectionRevision();
    a.setPresetSelection (loaded());
    // Revisions are compared with the value after construction, because construction may already
    // have raised it.
    EXPECT_EQ (a.getPresetSelectionRevision(), startA + 1);
    juce::MemoryBlock state;
    a.getStateInformation (state);

    TarveloAudioProcessor b;
    const auto startB = b.getPresetSelectionRevision();
    b.setStateInformation (state.getData(), int (state.getSize()));
    EXPECT_EQ (b.getPresetSelection().name, "Warm Pad");
    // Restoring a state counts as one change, just like setPresetSelection.
    EXPECT_EQ (b.getPresetSelectionRevision(), startB + 1);

    juce::MemoryBlock plain;
    TarveloAudioProcessor().getStateInformation (plain);
    // A state without a selection clears the one b holds instead of leaving it, and this too
    // raises the revision by one.
    b.setStateInformation (plain.getData(), int (plain.getSize()));
    EXPECT_FALSE (b.getPresetSelection().hasPreset);
    EXPECT_EQ (b.getPresetSelectionRevision(), startB + 2);
}
} // namespace tarvelo::state

namespace tarvelo::state
{
namespace
{
// The counterpart of with() for absent properties: takes one property out of the reference and
// leaves the rest valid.
juce::var withoutInReference (const char* name)
{
    auto tree = treeOf (encodePresetSelection (loaded()));
    tree.getChild (0).removeProperty (name, nullptr);
    return encodedTree (tree);
}

// The record of what a processor plays now, as loading a preset records it.
PresetSelection recordOf (TarveloAudioProcessor& processor)
{
    PresetSelection s;
    s.hasPreset = true;
    s.name = "Live";
    s.category = "LEAD";
    // Reads the plain parameter values, not the normalised 0 to 1 ones, since those are what a
    // record stores.
    for (int i = 0; i < kNumParameters; ++i)
        s.parameterValues[size_t (i)] = processor.parameters.getRawParameterValue (parameterIdText (i))->load();
    for (int i = 0; i < 3; ++i)
        s.shapes[size_t (i)] = processor.getEditableShape (i);
    s.macroNames = processor.getMacroNames();
    // The processor hands out its arpeggiator settings packed in one word, while the record keeps
    // them unpacked.
    s.arpeggiator = dsp::ArpSettings::decode (processor.getArpeggiatorWord());
    s.oneNoteRoleRouting = processor.getOneNoteRoleRouting();
    s.rackOrder = processor.getRackOrder();
    return s;
}
} // namespace

TEST (PresetSelection, TheReferenceNeedsItsShapesButNotItsArpeggiatorOrMacroNames)
{
    auto out = loaded();
    out.name = "unchanged";
    // Has to come before the successful reads, which overwrite the name checked here.
    EXPECT_FALSE (decodePresetSelection (withoutInReference ("editableShapes"), out));
    EXPECT_EQ (out.name, "unchanged");

    // The refused read left out equal to loaded() apart from the name, so its arpeggiator was
    // still set. Finding the defaults now shows that a missing property resets the field and does
    // not keep the old value.
    ASSERT_TRUE (decodePresetSelection (withoutInReference ("arpeggiator"), out));
    EXPECT_EQ (out.arpeggiator, dsp::ArpSettings {});
    EXPECT_EQ (out.macroNames, loaded().macroNames);
    // Here the macro names fall back to the defaults, and the arpeggiator returns because this
    // record contains it again.
    ASSERT_TRUE (decodePresetSelection (withoutInReference ("macroNamesV1"), out));
    EXPECT_EQ (out.macroNames, defaultMacroNames());
    EXPECT_EQ (out.arpeggiator, loaded().arpeggiator);
}

TEST (PresetSelection, ARecordOfTheLiveSoundSurvivesEncodingBitForBit)
{
    TarveloAudioProcessor processor;
    // Moves every fifth parameter, 0, 5, 10 and so on, to the normalised value 0.37, so the record
    // mixes defaults with values that are unlikely to be round.
    for (int i = 0; i < kNumParameters; i += 5)
        if (auto* parameter = processor.parameters.getParameter (parameterIdText (i)))
            parameter->setValueNotifyingHost (0.37f);
    const auto record = recordOf (processor);
    PresetSelection out;
    ASSERT_TRUE (decodePresetSelection (encodePresetSelection (record), out));
    // Compares bytes because == on floats is looser: it treats 0.0 and -0.0 as equal although
    // their bits differ.
    EXPECT_EQ (std::memcmp (out.parameterValues.data(), record.parameterValues.data(), sizeof (record.parameterValues)), 0);
    EXPECT_EQ (out.shapes, record.shapes);
    EXPECT_EQ (out.arpeggiator, record.arpeggiator);
    EXPECT_EQ (out.rackOrder, record.rackOrder);
}

TEST (PresetSelection, ARestoredRecordNamingTheLegacyIdentityTakesTheBundleIdentity)
{
    auto audio = std::make_shared<dsp::oneshot::AudioData>();
    audio->left.assign (4096, 0.25f);
    auto sample = std::make_shared<dsp::oneshot::Sample>();
    sample->audio = std::move (audio);
    OneShotLanes lanes;
    lanes[0].head = makeOneShotSlot (std::move (sample), "Plain");
    const auto bundle = buildOneShotBundle (lanes);
    // The bundle must have a legacy identity that differs from its current one. Otherwise the
    // first case below would pass without any translation taking place.
    ASSERT_TRUE (bundle->legacyIdentity.isNotEmpty());
    ASSERT_NE (bundle->legacyIdentity, bundle->identity);

    TarveloAudioProcessor source;
    juce::MemoryBlock block;
    source.writeStateWithoutView (block);
    auto tree = juce::ValueTree::readFromData (block.getData(), block.getSize());
    // Puts the bundle's payload into the state of a plain processor, so the restored processor has
    // audio against which a recorded identity can be matched.
    tree.setProperty (ids::oneShots, writeOneShotPayload (bundle), nullptr);
    // The legacy identity is replaced by the current one, the current one stays, and kHex, which
    // belongs to neither, is kept as recorded.
    for (const auto& [recorded, expected] : { std::pair { bundle->legacyIdentity, bundle->identity },
                                              std::pair { bundle->identity, bundle->identity },
                                              std::pair { kHex, kHex } })
    {
        auto record = loaded();
        record.oneShotIdentity = recorded;
        tree.setProperty (ids::presetSelection, encodePresetSelection (record), nullptr);
        const auto state = serialiseTree (tree);
        // A new processor for each case, so no selection or bundle carries over from the one
        // before.
        TarveloAudioProcessor restored;
        restored.setStateInformation (state.getData(), int (state.getSize()));
        EXPECT_EQ (restored.getPresetSelection().oneShotIdentity, expected);
        // The audio is the same in all three cases; only the identity named in the record changes.
        EXPECT_EQ (restored.getOneShotState().getBundle()->identity, bundle->identity);
    }
}
} // namespace tarvelo::state
