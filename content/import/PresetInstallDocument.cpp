/*
 * Turns a preset item into the XML text that gets installed, throwing the user's sentence at the
 * first problem. The file is checked against its recorded digest and read once as text, which
 * feeds both the XML tree that is edited and the PresetData that supplies decoded values.
 * Dependencies replace lanes in copies of the preset's own one-shot and wavetable lanes, and both
 * sets are written back as attributes. The finished text goes through the preset reader again
 * before it is returned.
 */
#include "content/import/PresetInstallDocument.h"

#include "content/integrity/ContentTexts.h"
#include "content/integrity/Sha256Digests.h"
#include "content/SoundDependency.h"
#include "platform/BoundedXml.h"
#include "presets/OneShotAudioFile.h"
#include "presets/format/OneShotBundleBuilder.h"
#include "presets/PresetDocument.h"
#include "presets/PresetSource.h"
#include "presets/WavetableAudioRule.h"
#include "state/MacroNamesText.h"
#include "state/StateTreeParts.h"

#include <set>
#include <stdexcept>
#include <utility>

namespace tarvelo::state
{
namespace
{
constexpr int kDefaultRootNote = 60;
const juce::Identifier kBankAttribute ("bank");

[[noreturn]] void fail (const juce::String& sentence)
{
    throw std::runtime_error (sentence.toStdString());
}

PresetData decodedPreset (const juce::String& text)
{
    PresetData data;
    juce::String error;
    if (! readPresetFile (text, data, error))
        fail (error);
    return data;
}

OneShotLanes lanesOf (const SharedOneShotBundle& bundle)
{
    // A preset without a bundle starts from default lanes, so a dependency can be bound to it all
    // the same.
    return bundle != nullptr ? bundle->lanes : OneShotLanes {};
}

// The dependency's audio as a slot named and identified after its item, at the item's root note.
OneShotSlot dependencySlot (const ContentLibrary::Item& item)
{
    if (! contentFileHasDigest (item.file, item.sha256))
        fail (contentText::kSoundAssetChanged + item.id);
    juce::String error;
    // A root outside 0 to 127 counts as absent: with -1 the sample is prepared at 60 and the
    // correction below is skipped, so the root that the preparation chose stays.
    const bool hasRoot = item.rootNote >= 0 && item.rootNote <= 127;
    auto slot = prepareOneShotSample (item.file, hasRoot ? item.rootNote : kDefaultRootNote, error);
    if (slot.sample == nullptr)
        fail (error);
    if (hasRoot && slot.sample->root != item.rootNote)
    {
        // The root is changed on a copy, so other holders of the prepared sample keep the root
        // they had.
        auto rooted = std::make_shared<dsp::oneshot::Sample> (*slot.sample);
        rooted->root = item.rootNote;
        slot.sample = std::move (rooted);
    }
    slot.name = item.name;
    slot.factoryId = item.libraryIdentity();
    return slot;
}

// Binds every dependency to its lane and writes both payloads into the document.
void embedDependencies (juce::XmlElement& root, const PresetData& data, const juce::Array<juce::var>& dependencies,
                        const std::vector<ContentLibrary::Item>& available)
{
    auto oneShots = lanesOf (data.oneShots);
    auto wavetables = lanesOf (data.customWavetables);
    // Keyed by kind and lane: a one-shot and a wavetable may both take lane 2, but two one-shots
    // may not.
    std::set<std::pair<int, int>> boundLanes;
    for (const auto& record : dependencies)
    {
        const auto [item, lane] = resolveSoundDependency (record, available);
        if (! boundLanes.insert ({ item.kind, lane }).second)
            fail (contentText::kSameLaneTwice);
        auto slot = dependencySlot (item);
        if (item.isKind (ContentKind::wavetables))
        {
            auto& target = wavetables[std::size_t (lane)];
            juce::String error;
            if (! isValidWavetableAudio (slot, target.wavetable, error))
                fail (error);
            target.head = std::move (slot);
            // Without this the lane's old round robin samples would stay beside the new head.
            target.roundRobin.clear();
        }
        else
        {
            auto& target = oneShots[std::size_t (lane)];
            target.head = std::move (slot);
            target.roundRobin.clear();
        }
    }

    const auto oneShotBundle = buildOneShotBundle (oneShots);
    const auto wavetableBundle = buildOneShotBundle (wavetables);
    if (oneShotBundle == nullptr || wavetableBundle == nullptr)
        fail (contentText::kDependencyNotEncodable);
    root.setAttribute (ids::oneShots, writeOneShotPayload (oneShotBundle));
    root.setAttribute (ids::customWavetables, writeOneShotPayload (wavetableBundle));
    // The caller has already run updatePresetDocument, so this tests the schema after the update.
    if (root.getIntAttribute (ids::schemaVersion) != kCurrentSchemaVersion)
        fail (contentText::kDependenciesNeedCurrentSchema);
}

juce::String documentText (const juce::XmlElement& root)
{
    juce::XmlElement::TextFormat format;
    // JUCE ends lines with CR LF by default; the fixed newline settles the bytes that are later
    // hashed.
    format.newLineChars = "\n";
    return root.toString (format);
}
} // namespace

juce::String presetDocumentForInstall (const ContentLibrary::Item& preset, const std::vector<ContentLibrary::Item>& available)
{
    if (! preset.isKind (ContentKind::presets) || ! contentFileHasDigest (preset.file, preset.sha256))
        fail (contentText::kReviewedPresetChanged);

    PresetSource source;
    source.file = preset.file;
    juce::String text, error;
    if (! source.readText (text, error))
        fail (contentText::kUnreadablePreset);
    const auto root = platform::parseBoundedXml (text);
    if (root == nullptr)
        fail (contentText::kUnreadablePreset);
    // Only the tree gets the package's bank; data is decoded from the unedited text and does not
    // see it.
    if (root->getStringAttribute (kBankAttribute).isEmpty() && preset.bank.isNotEmpty())
        root->setAttribute (kBankAttribute, preset.bank);

    const auto data = decodedPreset (text);
    updatePresetDocument (*root, data);
    if (root->getIntAttribute (ids::schemaVersion) == kCurrentSchemaVersion)
        root->setAttribute (ids::macroNames, writeMacroNames (data.macroNames));

    if (const auto* dependencies = preset.metadata.getArray(); dependencies != nullptr && ! dependencies->isEmpty())
        embedDependencies (*root, data, *dependencies, available);

    const auto installed = documentText (*root);
    // The decoded value is dropped; the call is here because it throws when the text cannot be
    // read back.
    decodedPreset (installed);
    return installed;
}
} // namespace tarvelo::state
