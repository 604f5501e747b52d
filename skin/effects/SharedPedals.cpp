/*
 * Decides which folder a package's pedal files are read from: its own, the installed Silver
 * skin's, or that of a Silver skin beside an Ember package. The descriptor's source entry picks
 * the route. The builtin route proves the pedal views file by file and can fall back to the
 * package itself, while the neighbour route proves the Silver descriptor by its digest and has no
 * fallback. Files are only read here, and a failed proof on either route ends in a throw.
 */
#include "skin/effects/SharedPedals.h"

#include "content/ExpansionSkinFolders.h"
#include "content/OrdinaryFiles.h"
#include "content/integrity/Sha256Digests.h"
#include "platform/CanonicalPath.h"
#include "platform/RegularFile.h"
#include "skin/art/SkinValueReaders.h"
#include "skin/effects/FxPackagePaths.h"
#include "skin/effects/FxPackageTexts.h"
#include "skin/package/SkinDocument.h"

namespace tarvelo::skin::native
{
namespace
{
constexpr const char* kVersion3Schema = "quorvane-native-effects-skin/v3";
constexpr const char* kGroundedPresentation = "grounded-marker-v1";
constexpr const char* kSilverSkin = "silver-console";
constexpr const char* kEmberSkin = "ember-walnut";
constexpr const char* kEffectsFolder = "effects";
constexpr const char* kDescriptorName = "effects.json";
constexpr const char* kSourceKey = "pedalAssetSource";
constexpr int kPedalCount = 5;
constexpr int kViewsPerPedal = 5;

bool isText (const juce::var& value, const char* text)
{
    return value.isString() && value.toString() == text;
}

// The id needs only to start with the family name, so a longer id that adds a suffix passes too.
bool isVersion3 (const juce::var& descriptor, const char* skinFamily)
{
    return isText (descriptor["schema"], kVersion3Schema) && descriptor["id"].isString()
        && descriptor["id"].toString().startsWith (skinFamily);
}

bool isGroundedVersion3 (const juce::var& descriptor, const char* skinFamily)
{
    return isVersion3 (descriptor, skinFamily) && isText (descriptor["reorderPresentation"], kGroundedPresentation);
}

juce::File silverEffectsIn (const juce::File& skinsRoot)
{
    return skinsRoot.getChildFile (kSilverSkin).getChildFile (kEffectsFolder);
}

// Two values are compared through this text, so members in a different order count as a difference
// even when their values agree.
juce::String jsonText (const juce::var& value)
{
    return juce::JSON::toString (value);
}

// Prefers the installed skin's folder when it holds the very views this descriptor names, and
// otherwise needs them in the package.
juce::File builtinPedalRoot (const juce::File& packageRoot, const juce::var& descriptor)
{
    throwUnless (isGroundedVersion3 (descriptor, kSilverSkin) && isText (descriptor[kSourceKey]["skin"], kSilverSkin),
                 fxText::kBuiltinNeedsSilver);
    const auto& pedals = descriptor["pedals"];
    throwUnless (pedals.isArray() && pedals.size() == kPedalCount, fxText::kNeedsFivePedals);
    const auto builtin = skin::skinRoot();
    if (builtin != juce::File())
    {
        const auto candidate = silverEffectsIn (builtin);
        // A candidate that is the package itself is skipped, because the check after this block
        // covers that folder and the views would be hashed twice.
        if (candidate.isDirectory() && candidate != packageRoot && hasPedalViews (pedals, candidate))
            return candidate;
    }
    throwUnless (hasPedalViews (pedals, packageRoot), fxText::kDifferentVersion);
    return packageRoot;
}

// Steps c and d: the Silver source beside the Ember package, proved to stay in the skins root.
juce::File neighbouringSource (const juce::File& packageRoot)
{
    // Two levels up, from skins/ember-walnut/effects to skins; neighbouringPedalRoot has checked
    // both folder names before this call.
    const auto skinsRoot = packageRoot.getParentDirectory().getParentDirectory();
    const auto canonicalRoot = platform::canonicalPath (skinsRoot);
    throwUnless (canonicalRoot.has_value(), fxText::kSharedRootMissing);
    const auto canonicalSource = platform::canonicalPath (silverEffectsIn (skinsRoot));
    // The source's canonical path must equal the expected path below the canonical root. If
    // silver-console is a link to a folder elsewhere, the two differ and this throws.
    throwUnless (canonicalSource.has_value() && *canonicalSource == silverEffectsIn (*canonicalRoot),
                 fxText::kSharedSourceEscapes);
    return *canonicalSource;
}

// The checks on names and on the source entry come first, so no file is opened for a descriptor
// that cannot qualify.
juce::File neighbouringPedalRoot (const juce::File& packageRoot, const juce::var& descriptor)
{
    throwUnless (isGroundedVersion3 (descriptor, kEmberSkin) && packageRoot.getFileName() == kEffectsFolder
                     && packageRoot.getParentDirectory().getFileName() == kEmberSkin,
                 fxText::kSharedNeedsEmber);
    const auto& source = descriptor[kSourceKey];
    throwUnless (source.isObject() && isText (source["skin"], kSilverSkin) && source["effectsSha256"].isString()
                     && isSha256Hex (source["effectsSha256"].toString()),
                 fxText::kInvalidSharedSource);
    const auto canonicalSource = neighbouringSource (packageRoot);
    const auto silver = readSkinDocument (canonicalSource.getChildFile (kDescriptorName), kMaxSharedDescriptorBytes,
                                          { fxText::kSharedDescriptorSize, fxText::kSharedDescriptorReadFailed });
    // The digest is taken over the bytes returned with the parsed value, and must match the one
    // the Ember descriptor names; another edition of the Silver descriptor therefore throws.
    throwUnless (state::sha256HexOfMemoryBlock (silver.bytes) == source["effectsSha256"].toString(),
                 fxText::kSharedDescriptorHash);
    const auto& silverDescriptor = silver.value;
    // The Silver descriptor may not point to a further source itself, so sharing goes one step
    // deep. Equal canvas and pedals mean that positions and view digests read from either
    // descriptor agree.
    throwUnless (isVersion3 (silverDescriptor, kSilverSkin) && ! silverDescriptor.hasProperty (kSourceKey)
                     && jsonText (silverDescriptor["canvas"]) == jsonText (descriptor["canvas"])
                     && jsonText (silverDescriptor["pedals"]) == jsonText (descriptor["pedals"]),
                 fxText::kSharedBindingsDiffer);
    // Returned under the skins root as the caller spelled it, not in the canonical form used for
    // the proof.
    return silverEffectsIn (packageRoot.getParentDirectory().getParentDirectory());
}

bool viewIsPresent (const juce::var& view, const juce::File& folder)
{
    const auto& manifest = view["manifest"];
    // Any name containing two dots in a row is refused before a path is built from it, even a
    // harmless one such as a..json.
    if (! manifest.isString() || manifest.toString().contains ("..") || ! view["sha256"].isString())
        return false;
    const auto file = fxPackageFile (folder, manifest.toString());
    if (! file.has_value() || ! state::isOrdinaryFile (*file))
        return false;
    const auto read = platform::readRegularFile (*file, kMaxPedalViewBytes);
    return read.failure == platform::RegularFileFailure::none && ! read.bytes.isEmpty()
        && state::sha256HexOfMemoryBlock (read.bytes) == view["sha256"].toString();
}

// Stops at the first view that is missing or differs. With five pedals of five views a full pass
// reads and hashes 25 files. The pedals are not counted here; builtinPedalRoot demands five before
// it asks.
bool pedalViewsPresent (const juce::var& pedals, const juce::File& folder)
{
    if (folder.getFullPathName().isEmpty() || ! state::isOrdinaryFolder (folder) || ! pedals.isArray())
        return false;
    for (const auto& pedal : *pedals.getArray())
    {
        const auto& views = pedal["views"];
        if (! views.isArray() || views.size() != kViewsPerPedal)
            return false;
        for (const auto& view : *views.getArray())
            if (! viewIsPresent (view, folder))
                return false;
    }
    return true;
}
} // namespace

juce::File resolvePedalRoot (const juce::File& packageRoot, const juce::var& descriptor)
{
    // A descriptor without a source entry owns its pedals, and nothing on disk is checked for it
    // here.
    if (! descriptor.hasProperty (kSourceKey))
        return packageRoot;
    const auto& source = descriptor[kSourceKey];
    // Whatever is not marked as builtin takes the neighbour route, where a malformed source entry
    // throws.
    if (source.isObject() && isText (source["location"], "builtin"))
        return builtinPedalRoot (packageRoot, descriptor);
    return neighbouringPedalRoot (packageRoot, descriptor);
}

// An exception counts as absent views, so in builtinPedalRoot a failure on the installed folder
// still leads on to the package's own views instead of ending the load.
bool hasPedalViews (const juce::var& pedals, const juce::File& folder)
{
    try
    {
        return pedalViewsPresent (pedals, folder);
    }
    catch (const std::exception&)
    {
        return false; // a hasher that fails proves nothing
    }
}
} // namespace tarvelo::skin::native
