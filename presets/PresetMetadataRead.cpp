/*
 * Reads the metadata of a preset file while avoiding repeated work at two levels. A file whose
 * identity is unchanged is answered without opening it; otherwise the text is read and its SHA-256
 * digest looked up, so identical content is parsed once for several paths. Both caches live in the
 * scan coordinator.
 */
#include "content/FileIdentity.h"
#include "content/integrity/Sha256Digests.h"
#include "platform/BoundedJson.h"
#include "presets/PresetDocument.h"
#include "presets/PresetManager.h"
#include "presets/ScanCoordinator.h"

namespace tarvelo::state
{
namespace
{
// An empty result means the text is not a readable preset. It is cached like any other, so a bad
// file is not parsed again.
ScanCoordinator::CachedMetadata parseMetadata (const juce::String& text)
{
    PresetData data;
    juce::String error;
    if (! readPresetFile (text, data, error))
        return std::nullopt;
    return presetMetadataOf (data);
}

// A failure while hashing becomes an empty result, which makes the caller give up on this file.
std::optional<juce::String> textDigest (const juce::String& text)
{
    try
    {
        return sha256Hex (text.toRawUTF8(), platform::utf8ByteCount (text));
    }
    catch (const std::exception&)
    {
        return std::nullopt;
    }
}
} // namespace

// Leaves the factory mark alone, as it depends on where the file lies; mergeSavedPresets, for one,
// sets it afterwards.
PresetMetadata presetMetadataOf (const PresetData& data)
{
    PresetMetadata metadata;
    metadata.name = data.name;
    metadata.sourceCategory = data.category;
    metadata.author = data.author;
    metadata.bank = data.bank;
    metadata.comment = data.comment;
    return metadata;
}

std::optional<PresetMetadata> PresetManager::readMetadataCached (const juce::File& file, bool useIdentityCache)
{
    auto& coordinator = scanCoordinator();
    const auto path = file.getFullPathName();
    // Taken before the text is read, for comparison with a second capture afterwards.
    const auto identity = captureFileIdentity (file, false);
    if (useIdentityCache && identity.valid)
        if (auto unchanged = coordinator.findUnchanged (path, identity))
            return *unchanged;

    Source reader;
    reader.file = file;
    juce::String text, error;
    if (! reader.readText (text, error))
        return std::nullopt;
    const auto digest = textDigest (text);
    if (! digest)
        return std::nullopt;

    ScanCoordinator::CachedMetadata metadata;
    if (auto known = coordinator.findDigest (*digest))
        metadata = std::move (*known);
    else
    {
        metadata = parseMetadata (text);
        coordinator.insertDigest (*digest, metadata);
    }

    // Stored only if the file looks the same before and after reading. Otherwise metadata of the
    // old content could be filed under the identity of the new.
    if (identity.valid && captureFileIdentity (file, false) == identity)
        coordinator.storeIdentity (path, identity, metadata);
    return metadata;
}
} // namespace tarvelo::state
