/*
 * Decides whether a skin's manifest may be used for a page and returns the digest of its bytes,
 * with the measured projection for a built-in skin's main page. checkSkinManifest() reads the
 * bytes once, parses them, and checks identity, proof state and schema in that order before it
 * follows the manifest to a projection file. The first check that does not pass ends it with a
 * std::runtime_error whose text names the failure.
 */
#include "editor/skins/SkinManifestChecks.h"

#include "content/ExpansionSkinFolders.h"
#include "content/integrity/Sha256Digests.h"
#include "editor/skins/BuiltInSkins.h"
#include "platform/RegularFile.h"

#include <stdexcept>

namespace tarvelo::skin
{
namespace
{
[[noreturn]] void fail (const char* text)
{
    throw std::runtime_error (text);
}

// What the bounded reader makes of its source, or the step's own failure.
template <typename Parse>
juce::var objectOr (const char* failure, Parse parse)
{
    // A std::exception from the reader is replaced, so its own wording does not reach the caller.
    try
    {
        return parse();
    }
    catch (const std::exception&)
    {
        fail (failure);
    }
}

juce::MemoryBlock readManifest (const juce::File& manifest)
{
    if (manifest == juce::File())
        fail ("FX artwork package is not installed");
    auto read = platform::readRegularFile (manifest, std::size_t (kMaxReloadManifestBytes));
    // Only an oversized file has its own text; missing, irregular and unreadable ones share the
    // text below the switch.
    switch (read.failure)
    {
        case platform::RegularFileFailure::none:
            return std::move (read.bytes);
        case platform::RegularFileFailure::tooLarge:
            fail ("Artwork manifest exceeds limit");
        case platform::RegularFileFailure::missing:
        case platform::RegularFileFailure::notRegular:
        case platform::RegularFileFailure::unreadable:
            break;
    }
    fail ("FX artwork package is not installed");
}

bool isNonEmptyText (const juce::var& value)
{
    return value.isString() && value.toString().isNotEmpty();
}

bool hasIdentity (const juce::var& document, const juce::String& resolvedId)
{
    // For a resolved id "abc", the ids "abc" and "abc-2" pass while "abc2" does not: a longer id
    // must go on with a hyphen.
    const auto& id = document["id"];
    return id.isString() && (id.toString() == resolvedId || id.toString().startsWith (resolvedId + "-"));
}

// "projectionFile", else "sourceProjection", else "projection.json" beside the manifest, which
// with proof allowed gives way to "projection-proof.json" when missing.
juce::String projectionPath (const juce::var& document, const juce::File& folder, bool allowProof)
{
    for (const auto* key : { "projectionFile", "sourceProjection" })
        if (isNonEmptyText (document[key]))
            return document[key].toString();
    // Whether the proof file itself exists is not tested here; readMeasuredProjection does that
    // for whichever path is returned.
    if (allowProof && ! platform::isRegularFileEntry (folder.getChildFile ("projection.json")))
        return "projection-proof.json";
    return "projection.json";
}

bool isSafeRelativePath (const juce::String& path)
{
    // getChildFile takes an absolute path as it stands and resolves ".." upwards, either of which
    // could leave the manifest's folder. Any ".." is refused, even inside a name such as
    // "a..b.json".
    return ! juce::File::isAbsolutePath (path) && ! path.startsWithChar ('~') && ! path.contains ("..");
}

juce::var readMeasuredProjection (const juce::var& document, const juce::File& manifest, bool allowProof)
{
    const auto folder = manifest.getParentDirectory();
    const auto path = projectionPath (document, folder, allowProof);
    if (! isSafeRelativePath (path))
        fail ("Invalid projection path");
    const auto file = folder.getChildFile (path);
    if (! platform::isRegularFileEntry (file) || file.getSize() > kMaxMeasuredProjectionBytes)
        fail ("Measured projection missing or oversized");
    return objectOr ("Invalid measured projection", [&file] { return readSkinMetadataJson (file, kMaxMeasuredProjectionBytes); });
}
} // namespace

CheckedManifest checkSkinManifest (const juce::File& manifest, SkinPageKind page, const juce::String& resolvedId,
                                   bool builtIn, bool allowProof)
{
    // Read once: the digest is of the bytes checked here.
    const auto bytes = readManifest (manifest);
    // A manifest that is not a JSON object has neither an identity nor a schema.
    const auto* unreadable = page == SkinPageKind::effects ? "Invalid FX artwork descriptor" : "Artwork package identity mismatch";
    const auto document = objectOr (unreadable, [&bytes] { return parseSkinMetadataJson (bytes); });
    if (builtIn && ! hasIdentity (document, resolvedId))
        fail ("Artwork package identity mismatch");
    // A proofOnly that is missing or not a boolean counts as false.
    if (document["proofOnly"].isBool() && bool (document["proofOnly"]) && ! allowProof)
        fail ("Artwork is still a proof");
    if (page == SkinPageKind::effects
        && ! (document["schema"].isString() && isNativeEffectsSchema (document["schema"].toString())))
        fail ("Invalid FX artwork descriptor");

    CheckedManifest checked;
    // For the effects page, or a skin that is not built in, the projection is left as constructed.
    if (builtIn && page == SkinPageKind::main)
        checked.projection = readMeasuredProjection (document, manifest, allowProof);
    checked.sha256 = state::sha256HexOfMemoryBlock (bytes);
    return checked;
}
} // namespace tarvelo::skin
