/*
 * Turns a package's composite source reference into a map from part id to source scene digest,
 * stopping at the first failed check. The checks run from the outside in: the reference, the
 * spelling of the path, the file and its canonical place, the digest of the bytes read, the
 * schema, then the constituents and last the parts. The constituents serve only to check the parts
 * and are dropped afterwards. The digest ties the manifest to the reference, so its contents are
 * not interpreted here until it matches.
 */
#include "skin/effects/CompositeSource.h"

#include "content/integrity/Sha256Digests.h"
#include "platform/CanonicalPath.h"
#include "skin/art/SkinValueReaders.h"
#include "skin/effects/FxPackagePaths.h"
#include "skin/effects/FxPackageTexts.h"
#include "skin/package/SkinDocument.h"

#include <set>

namespace tarvelo::skin::native
{
namespace
{
// Bounds both the manifest's constituents and the ids that one part may list.
constexpr int kMaxConstituents = 128;
constexpr int kMaxParts = 26;
constexpr int kMaxIdentifierLength = 96;
constexpr const char* kSceneKind = "scene";

bool isIdentifier (const juce::var& value)
{
    // A number's text could pass the character test, as 12 would become "12", so the type is
    // tested first.
    if (! value.isString())
        return false;
    const auto text = value.toString();
    return text.isNotEmpty() && text.length() <= kMaxIdentifierLength
        && text.containsOnly ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_.");
}

bool isLowerCaseDigest (const juce::var& value)
{
    return value.isString() && isLowerCaseSha256Hex (value.toString());
}

bool isConstituentKind (const juce::var& value)
{
    // The false keeps case significant: "image" is a kind, "Image" is not.
    static const juce::StringArray kinds { kSceneKind, "image", "recipe", "manifest" };
    return value.isString() && kinds.contains (value.toString(), false);
}

// The array of 1..maximum entries, or none.
const juce::Array<juce::var>* boundedEntries (const juce::var& value, int maximum)
{
    // The array still belongs to the var passed in, so the returned pointer is valid only while
    // that var lives.
    const auto* entries = value.getArray();
    return entries != nullptr && ! entries->isEmpty() && entries->size() <= maximum ? entries : nullptr;
}

struct Constituent
{
    juce::String kind;
    juce::String sha256;
};

using Constituents = std::map<juce::String, Constituent>;

// Steps 3 to 9: the manifest file, proved to lie inside the package also after every link.
juce::File locateManifest (const juce::File& packageRoot, const juce::String& path, const Canonicaliser& canonicalise)
{
    // "a\b", "C:/a" and "a//b" fail here. "/a", "a/" and "a/../b" get through and fail on a
    // segment below, the first two because the split yields an empty one.
    throwUnless (! path.containsChar ('\\') && ! path.containsChar (':') && ! path.contains ("//"),
                 fxText::kCompositePathNotPortable);
    // An empty path has no segments; resolving it fails next.
    for (const auto& segment : path.isEmpty() ? juce::StringArray() : juce::StringArray::fromTokens (path, "/", {}))
        throwUnless (segment.isNotEmpty() && segment != "." && segment != "..", fxText::kCompositePathTraversal);
    const auto manifest = resolveFxPackagePath (packageRoot, path);
    // The size is judged before the document is read: an empty file fails, 262144 bytes pass and
    // 262145 fail.
    const auto size = manifest.getSize();
    throwUnless (manifest.existsAsFile() && size >= 1 && size <= juce::int64 (kMaxCompositeSourceBytes),
                 fxText::kCompositeManifestSize);
    // The root is canonicalised too: if it is itself reached through a link, the manifest's
    // canonical path would not lie below its plain path.
    const auto canonicalRoot = canonicalise (packageRoot);
    throwUnless (canonicalRoot.has_value(), fxText::kCompositeRootUnresolved);
    const auto canonicalManifest = canonicalise (manifest);
    throwUnless (canonicalManifest.has_value(), fxText::kCompositeFileUnresolved);
    throwUnless (isStrictlyBelow (*canonicalManifest, *canonicalRoot), fxText::kCompositeLinkEscapes);
    // The caller opens the path that was checked, not the one that may lead through a link.
    return *canonicalManifest;
}

Constituents readConstituents (const juce::var& value)
{
    const auto* entries = boundedEntries (value, kMaxConstituents);
    throwUnless (entries != nullptr, fxText::kConstituentsSize);
    Constituents constituents;
    for (const auto& entry : *entries)
    {
        throwUnless (isIdentifier (entry["id"]) && isConstituentKind (entry["kind"]) && isLowerCaseDigest (entry["sha256"]),
                     fxText::kInvalidConstituent);
        // emplace leaves an existing entry alone and reports false, so a repeated id is refused
        // instead of replacing the first.
        const auto [at, added]
            = constituents.emplace (entry["id"].toString(), Constituent { entry["kind"].toString(), entry["sha256"].toString() });
        throwUnless (added, fxText::kDuplicateConstituent);
    }
    return constituents;
}

// Step 14 b to d for one part.
void checkPartConstituents (const juce::var& part, const juce::String& sceneSha256, const Constituents& constituents)
{
    const auto* ids = boundedEntries (part["constituentIds"], kMaxConstituents);
    throwUnless (ids != nullptr, fxText::kPartConstituentsMissing);
    std::set<juce::String> seen;
    bool namesScene = false;
    for (const auto& id : *ids)
    {
        // end() stands for a malformed id as well as an unknown one. The test below must compare
        // with end() before it reads known->first; a repeated id fails with the same sentence.
        const auto known = isIdentifier (id) ? constituents.find (id.toString()) : constituents.end();
        throwUnless (known != constituents.end() && seen.insert (known->first).second, fxText::kPartConstituentUnknown);
        // Kind and digest must match in the same constituent: an "image" with the scene's digest
        // does not count.
        namesScene = namesScene || (known->second.kind == kSceneKind && known->second.sha256 == sceneSha256);
    }
    throwUnless (namesScene, fxText::kPartWithoutScene);
}

CompositeParts readParts (const juce::var& value, const Constituents& constituents)
{
    const auto* entries = boundedEntries (value, kMaxParts);
    throwUnless (entries != nullptr, fxText::kPartsSize);
    CompositeParts parts;
    for (const auto& part : *entries)
    {
        throwUnless (isIdentifier (part["id"]) && isLowerCaseDigest (part["sourceSceneSha256"]), fxText::kInvalidPart);
        const auto sceneSha256 = part["sourceSceneSha256"].toString();
        checkPartConstituents (part, sceneSha256, constituents);
        // Only the ids must differ; two parts may name the same scene.
        throwUnless (parts.emplace (part["id"].toString(), sceneSha256).second, fxText::kDuplicatePart);
    }
    return parts;
}
} // namespace

CompositeParts readCompositeSource (const juce::File& packageRoot, const juce::var& reference, juce::String& identity)
{
    return readCompositeSource (packageRoot, reference, identity, platform::canonicalPath);
}

CompositeParts readCompositeSource (const juce::File& packageRoot, const juce::var& reference, juce::String& identity,
                                    const Canonicaliser& canonicalise)
{
    // Indexing a var that is not an object yields a void var, so a malformed reference gives empty
    // texts here and is refused by the check below.
    const auto path = reference["manifest"].toString();
    identity = reference["sha256"].toString();
    throwUnless (reference.isObject() && reference["manifest"].isString() && isLowerCaseDigest (reference["sha256"]),
                 fxText::kInvalidCompositeReference);
    const auto manifest = locateManifest (packageRoot, path, canonicalise);
    const auto document
        = readSkinDocument (manifest, kMaxCompositeSourceBytes, { fxText::kCompositeManifestSize, fxText::kCompositeReadFailed });
    // The digest covers the bytes returned by this read, not a second one, and the comparison is
    // case-sensitive.
    throwUnless (state::sha256HexOfMemoryBlock (document.bytes) == identity, fxText::kCompositeHashMismatch);
    const auto& value = document.value;
    throwUnless (value["schema"].isString() && value["schema"].toString() == kCompositeSourceSchema, fxText::kCompositeSchema);
    // readConstituents runs as an argument, so a bad constituent is reported before a bad part
    // list.
    return readParts (value["parts"], readConstituents (value["constituents"]));
}
} // namespace tarvelo::skin::native
