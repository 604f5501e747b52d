/*
 * Finds the built-in skin root and reads a skin folder into a checked record. readExpansionSkin
 * takes the descriptor through the containment test, the bounded read, the JSON parser and the
 * descriptor rules, and only then looks for the resources, because their paths must be validated
 * before they are joined to the folder. Nothing is cached: the environment and the disk are
 * consulted at each call.
 */
#include "content/ExpansionSkinFolders.h"

#include "platform/EnvironmentText.h"
#include "content/integrity/ContentTexts.h"
#include "content/ExpansionSkinDescriptor.h"
#include "content/OrdinaryFiles.h"
#include "content/integrity/Sha256Digests.h"
#include "platform/BoundedJson.h"
#include "platform/ModuleFile.h"
#include "platform/RegularFile.h"

#include <cstring>
#include <stdexcept>

namespace tarvelo::skin
{
namespace
{
[[noreturn]] void fail (const char* message)
{
    throw std::runtime_error (message);
}
} // namespace

juce::File skinRoot()
{
    const auto overridden = platform::environmentText (kSkinRootVariable).value_or (juce::String());
    // A relative override does not fall back to the module's skins; only an unset or empty
    // variable does.
    if (overridden.isNotEmpty())
        return juce::File::isAbsolutePath (overridden) ? juce::File (overridden) : juce::File();

    // The function's own address selects the module that holds this code, which need not be the
    // executable of the process.
    const auto module = platform::moduleFileContaining (reinterpret_cast<const void*> (&skinRoot));
    if (module == juce::File())
        return {};
    const auto skins = skinRootBesideModule (module);
    return skins.isDirectory() ? skins : juce::File();
}

juce::File skinRootBesideModule (const juce::File& module)
{
    // For "Contents/MacOS/Name" the two parents lead to "Contents", giving
    // "Contents/Resources/QUORVANE/skins".
    return module.getParentDirectory().getParentDirectory().getChildFile ("Resources/QUORVANE/skins");
}

bool allowSkinProof()
{
    // An unset variable gives an empty optional, which does not equal the text.
    return platform::environmentText (kAllowSkinProofVariable) == juce::String ("1");
}

bool isSafeContainedFile (const juce::File& file, const juce::File& folder)
{
    return state::isOrdinaryFileInside (file, folder);
}

juce::var readSkinMetadataJson (const juce::File& file, juce::int64 maxBytes)
{
    const auto size = file.getSize();
    if (! state::isOrdinaryFile (file) || size < 1 || size > maxBytes)
        fail (skinText::kMetadataMissing);

    platform::RegularFileInputStream stream (file);
    if (stream.failedToOpen() || ! stream.getStatus().wasOk())
        fail (skinText::kMetadataUnreadable);

    juce::MemoryBlock bytes;
    // One byte more than allowed is requested, so a file that has grown since the size test shows
    // up as too long instead of being cut off unnoticed.
    const auto read = stream.readIntoMemoryBlock (bytes, maxBytes + 1);
    if (read == 0 || juce::int64 (read) > maxBytes || ! stream.getStatus().wasOk())
        fail (skinText::kMetadataReadFailed);

    return parseSkinMetadataJson (bytes);
}

juce::var parseSkinMetadataJson (const juce::MemoryBlock& bytes)
{
    // A zero byte would end the text early and hide what follows it from the reader.
    juce::var parsed;
    if (std::memchr (bytes.getData(), 0, bytes.getSize()) != nullptr
        || ! platform::parseBoundedJson (juce::String::fromUTF8 (static_cast<const char*> (bytes.getData()), int (bytes.getSize())),
                                         parsed)
        || ! platform::isJsonObject (parsed))
        fail (skinText::kMetadataInvalidJson);
    return parsed;
}

ExpansionSkin readExpansionSkin (const juce::File& folder)
{
    const auto descriptor = folder.getChildFile (kSkinDescriptorFileName);
    if (! isSafeContainedFile (descriptor, folder))
        fail (skinText::kMetadataLinked);

    auto skin = parseExpansionSkinPackage (readSkinMetadataJson (descriptor, kMaxSkinDescriptorBytes));
    // Set after parsing, because the parser starts from a fresh record and knows nothing of the
    // folder.
    skin.folder = folder;
    skin.packageSha256 = state::sha256HexOfFile (descriptor);

    for (const auto& resource : skin.resources)
    {
        const auto file = folder.getChildFile (resource.path);
        // A change that keeps the size passes here; auditExpansionResources compares the digests.
        if (! isSafeContainedFile (file, folder) || file.getSize() != resource.bytes)
            fail (skinText::kResourceMissingOrChanged);
    }
    return skin;
}
} // namespace tarvelo::skin
