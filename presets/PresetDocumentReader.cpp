// Reading a preset document: thirteen checks, the first failing one names the fault.
#include "presets/PresetDocument.h"

#include "platform/BoundedXml.h"
#include "presets/CountingOutputStream.h"
#include "presets/format/PresetFolderName.h"
#include "presets/PresetMacroNameTables.h"
#include "presets/PresetTexts.h"
#include "presets/StepFailure.h"
#include "state/ProcessorStateReader.h"
#include "state/StateTreeParts.h"

namespace tarvelo::state
{
namespace
{
namespace texts = presetTexts;

juce::int64 serialisedSize (const juce::XmlElement& element)
{
    CountingOutputStream counter;
    element.writeTo (counter);
    return counter.getPosition();
}

// The root without its payload attributes, in the framework's default text format. The copy
// shares the attribute texts, so the payloads are not copied.
juce::int64 nonPayloadSize (const juce::XmlElement& root)
{
    juce::XmlElement copy (root);
    copy.removeAttribute (ids::oneShots);
    copy.removeAttribute (ids::customWavetables);
    return serialisedSize (copy);
}

// At most the root attributes and PARAM children a state tree of any version carries, and no
// child with more attributes than a PARAM: the framework finds an attribute by walking a list,
// so the conversion's cost grows with the square of these counts.
bool withinTreeShape (const juce::XmlElement& root)
{
    const auto& shape = kStateRootShape;
    if (root.getNumAttributes() > shape.maxProperties)
        return false;
    int parameters = 0;
    for (const auto* child : root.getChildIterator())
        if (child->getNumAttributes() > shape.child->maxProperties
            || (child->hasTagName (shape.child->type) && ++parameters > shape.maxChildren))
            return false;
    return true;
}

// What the two payload attributes add to a serialised element, measured without a copy of them.
juce::int64 payloadSize (const juce::XmlElement& root)
{
    const auto measure = [] (const juce::String& oneShots, const juce::String& wavetables) {
        juce::XmlElement payload ("payload");
        payload.setAttribute (ids::oneShots, oneShots);
        payload.setAttribute (ids::customWavetables, wavetables);
        return serialisedSize (payload);
    };
    return measure (root.getStringAttribute (ids::oneShots), root.getStringAttribute (ids::customWavetables))
           - measure ({}, {});
}

bool nonAudioWithinLimit (const juce::String& text, const juce::XmlElement& root)
{
    return nonPayloadSize (root) <= kMaxPresetNonAudioBytes
           && juce::int64 (text.getNumBytesAsUTF8()) - payloadSize (root) <= kMaxPresetNonAudioBytes;
}

// Steps 5 to 9: the state, shapes, role routing and macro names.
bool readSound (const juce::ValueTree& tree, const juce::String& text, const juce::String& expectedSha256,
                const MacroNameTables& tables, PresetData& data, juce::String& error)
{
    if (! readAndMigrateState (tree, data.parameterValues, data.rackOrder, true, &data.oneShots,
                                                      &data.customWavetables))
        return failWith (error, texts::kDifferentVersion);
    if (tree.hasProperty (ids::editableShapes) && ! readEditableShapes (tree[ids::editableShapes], data.shapes, 0))
        return failWith (error, texts::kInvalidShape);
    data.oneNoteRoleRouting = bool (tree[ids::oneNoteRoleRouting]);
    if (! readMacroNames (tree[ids::macroNames], data.macroNames))
        return failWith (error, texts::kInvalidMacroNames);
    data.macroNamesFromTable = completeMacroNames (data.macroNames, text, expectedSha256,
                                                   tree.hasProperty (ids::macroNames), tables);
    return true;
}

// Steps 10 to 12: the metadata.
bool readMetadata (const juce::ValueTree& tree, PresetData& data, juce::String& error)
{
    data.arpeggiator = tree[ids::arpeggiator].toString();
    data.name = tree["name"].toString().trim();
    data.category = tree["category"].toString().trim().toUpperCase();
    data.author = tree["author"].toString();
    data.bank = tree["bank"].toString().trim().substring (0, kMaxPresetBankLength);
    data.comment = tree["comment"].toString();
    if (data.name.isEmpty() || data.name.length() > kMaxPresetNameLength)
        return failWith (error, texts::kNoUsableName);
    if (! isValidPresetFolderName (data.category))
        return failWith (error, texts::kUnknownCategory);
    return true;
}
} // namespace

bool readPresetFile (const juce::String& text, PresetData& data, juce::String& error, const juce::String& expectedSha256)
{
    return readPresetFile (text, data, error, expectedSha256, builtInMacroNameTables());
}

bool readPresetFile (const juce::String& text, PresetData& data, juce::String& error, const juce::String& expectedSha256,
                     const MacroNameTables& tables)
{
    if (juce::int64 (text.getNumBytesAsUTF8()) > kMaxPresetBytes)
        return failWith (error, texts::kTooLarge);
    const auto root = platform::parseBoundedXml (text);
    if (root == nullptr)
        return failWith (error, texts::kNotXml);
    if (! nonAudioWithinLimit (text, *root))
        return failWith (error, texts::kNonAudioTooLarge);
    // Beyond the shape the state reader refuses the tree anyway; refused first, at no cost.
    if (! withinTreeShape (*root))
        return failWith (error, texts::kDifferentVersion);
    juce::ValueTree tree;
    if (! presetXmlToTree (*root, tree))
        return failWith (error, texts::kUnreadableStructure);
    return readSound (tree, text, expectedSha256, tables, data, error) && readMetadata (tree, data, error);
}
} // namespace tarvelo::state
