/*
 * Packs the loaded preset's identity and its reference sound into one binary value tree, and
 * unpacks it under strict checks. The root carries the name, category, factory flag and optional
 * identities; its single child is a complete state tree in the form the host state uses, so
 * decoding hands it to readAndMigrateState and old references are migrated like old states. That
 * reader in turn decodes a selection found in a host state, so the two call each other;
 * readReference ends the cycle by refusing a reference that holds a selection itself.
 */
#include "state/PresetSelection.h"

#include "content/integrity/Sha256Digests.h"
#include "presets/format/PresetFolderName.h"
#include "presets/format/PresetIdentities.h"
#include "state/ArpeggiatorStateText.h"
#include "state/StateStreamCheck.h"
#include "state/StateTreeParts.h"
#include "state/ProcessorStateReader.h"

namespace tarvelo::state
{
namespace
{
constexpr char kSelectionTypeName[] = "PRESET_SELECTION_1";
const juce::Identifier kSelectionType (kSelectionTypeName);
const juce::Identifier kName ("name"), kCategory ("category"), kFactory ("factory");
const juce::Identifier kWavetableIdentity ("wavetableIdentity"), kOneShotIdentity ("oneShotIdentity"),
    kSourceIdentity ("sourceIdentity");
constexpr int kMaxNameLength = 64;
// name, category, factory and the three identities; one reference tree below.
constexpr NodeShape kSelectionShape { kSelectionTypeName, 6, false, &kStateRootShape, 1 };
// One node for the selection root, plus as many as a whole state tree may have for the reference
// below it.
constexpr TreeFormat kSelectionFormat { kSelectionShape, 1 + kStateTreeFormat.maxNodes };

// An empty text is left out of the tree. On reading, the missing property converts back to an
// empty string, so the round trip keeps it.
void setIfNotEmpty (juce::ValueTree& tree, const juce::Identifier& name, const juce::String& text)
{
    if (text.isNotEmpty())
        tree.setProperty (name, text, nullptr);
}

juce::ValueTree referenceTree (const PresetSelection& s)
{
    auto tree = createStateRoot();
    tree.setProperty (ids::rackOrder, rackOrderText (s.rackOrder), nullptr);
    tree.setProperty (ids::editableShapes, writeEditableShapes (s.shapes), nullptr);
    tree.setProperty (ids::macroNames, writeMacroNames (s.macroNames), nullptr);
    tree.setProperty (ids::oneNoteRoleRouting, s.oneNoteRoleRouting, nullptr);
    tree.setProperty (ids::arpeggiator, writeArpeggiatorState (s.arpeggiator), nullptr);
    // Index order matters: the state reader compares child i with the id text of parameter i and
    // refuses the tree on a mismatch.
    for (int i = 0; i < kNumParameters; ++i)
        tree.appendChild (createParameterNode (i, double (s.parameterValues[size_t (i)])), nullptr);
    return tree;
}

// Properties of the root: only those the encoder writes, each of its kind.
bool readSelectionRoot (const juce::ValueTree& root, PresetSelection& s)
{
    const juce::Identifier optional[] = { kWavetableIdentity, kOneShotIdentity, kSourceIdentity };
    // Three required properties plus the optional ones present. An unknown property pushes the
    // real count above this: the three, a source identity and a stranger make 5 against an
    // expected 4, and the tree is refused.
    int expected = 3;
    for (const auto& name : optional)
        expected += root.hasProperty (name) ? 1 : 0;
    if (! root.hasType (kSelectionType) || root.getNumProperties() != expected || root.getNumChildren() != 1
        || ! root[kName].isString() || ! root[kCategory].isString() || ! root[kFactory].isBool())
        return false;

    s.name = root[kName].toString();
    s.category = root[kCategory].toString();
    s.factory = bool (root[kFactory]);
    for (const auto& name : { kWavetableIdentity, kOneShotIdentity })
        if (root.hasProperty (name) && ! (root[name].isString() && isSha256Digest (root[name].toString())))
            return false;
    s.wavetableIdentity = root[kWavetableIdentity].toString();
    s.oneShotIdentity = root[kOneShotIdentity].toString();
    // Relies on `s.factory` having been read above: a factory preset that carries a source
    // identity is refused.
    if (root.hasProperty (kSourceIdentity)
        && ! (root[kSourceIdentity].isString() && ! s.factory && isUserFileIdentity (root[kSourceIdentity].toString())))
        return false;
    s.sourceIdentity = root[kSourceIdentity].toString();
    return s.name.trim().isNotEmpty() && s.name.length() <= kMaxNameLength && s.name.trim() == s.name
        && isValidPresetFolderName (s.category);
}

bool readReference (const juce::ValueTree& reference, PresetSelection& s)
{
    // Checked before the state reader runs. In host mode that reader accepts a nested selection
    // and would decode it, which would lead back here one level deeper for as long as the data
    // nests.
    if (reference.hasProperty (ids::presetSelection) || reference.hasProperty (ids::oneShots)
        || reference.hasProperty (ids::customWavetables))
        return false;
    // Runs in host mode without payload holders. The state reader only validates shapes and macro
    // names and does not hand them out, so both are read again here. Format 0 admits the older
    // shape text of a schema 9 reference. A reference without shapes fails, since a void value is
    // not a string, whereas missing macro names give the defaults.
    if (! readAndMigrateState (reference, s.parameterValues, s.rackOrder, false, nullptr, nullptr)
        || ! readEditableShapes (reference[ids::editableShapes], s.shapes, 0)
        || ! readMacroNames (reference[ids::macroNames], s.macroNames))
        return false;

    s.oneNoteRoleRouting = bool (reference[ids::oneNoteRoleRouting]);
    // Without the property the arpeggiator keeps the default settings of a fresh record; likewise
    // a missing routing flag above converts to false.
    if (reference.hasProperty (ids::arpeggiator))
    {
        std::uint32_t word = 0;
        if (! readArpeggiatorState (reference[ids::arpeggiator].toString(), word))
            return false;
        s.arpeggiator = dsp::ArpSettings::decode (word);
    }
    return true;
}
} // namespace

juce::var encodePresetSelection (const PresetSelection& s)
{
    if (! s.hasPreset)
        return {};
    juce::ValueTree root (kSelectionType);
    root.setProperty (kName, s.name, nullptr);
    root.setProperty (kCategory, s.category, nullptr);
    root.setProperty (kFactory, s.factory, nullptr);
    setIfNotEmpty (root, kWavetableIdentity, s.wavetableIdentity);
    setIfNotEmpty (root, kOneShotIdentity, s.oneShotIdentity);
    setIfNotEmpty (root, kSourceIdentity, s.sourceIdentity);
    root.appendChild (referenceTree (s), nullptr);
    return serialiseTree (root);
}

bool decodePresetSelection (const juce::var& value, PresetSelection& selection)
{
    const auto* block = value.getBinaryData();
    if (block == nullptr || block->getSize() < 1 || block->getSize() > kMaxPresetSelectionBytes)
        return false;
    std::size_t end = 0;
    const auto root = readCheckedValueTree (block->getData(), block->getSize(), kSelectionFormat, &end);
    // The tree has to end exactly at the end of the block; trailing bytes make the value invalid.
    if (! root.isValid() || end != block->getSize())
        return false;

    // Filled piece by piece and copied out only when both halves were accepted, so a failed decode
    // leaves the caller's record as it was.
    PresetSelection read;
    if (! readSelectionRoot (root, read) || ! readReference (root.getChild (0), read))
        return false;
    read.hasPreset = true;
    selection = read;
    return true;
}
} // namespace tarvelo::state
