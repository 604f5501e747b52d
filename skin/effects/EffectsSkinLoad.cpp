/*
 * Reads an effects descriptor into a snapshot in a fixed order: digest, version, identity, canvas,
 * roots, chassis, translation, then pedals. loadEffectsSkinPackage drives the steps, and the small
 * readers each check one part and throw on the first violation. Later steps rely on earlier ones,
 * since readChassis needs the package root and canvas already set. At the pedals the path splits:
 * version 1 reads them here, while versions 2 and 3 go on to the destination catalogue.
 */
#include "skin/effects/EffectsSkinLoad.h"

#include "content/integrity/Sha256Digests.h"
#include "skin/art/SkinValueReaders.h"
#include "skin/effects/CompositeSource.h"
#include "skin/effects/DestinationCatalogue.h"
#include "skin/effects/EffectsDescriptorTexts.h"
#include "skin/effects/EffectsDescriptorValues.h"
#include "skin/effects/EffectsProjectionChecks.h"
#include "skin/effects/FxPackagePaths.h"
#include "skin/effects/FxPackageTexts.h"
#include "skin/effects/SharedPedals.h"
#include "skin/effects/Version1Pedals.h"
#include "skin/effects/package/EffectsSnapshot.h"
#include "skin/package/SharedPackageLoad.h"
#include "skin/package/SkinDocument.h"

#include <array>
#include <cmath>

namespace tarvelo::skin::native
{
namespace
{
// The position in this array decides the version: index 0 is version 1, index 2 is version 3. A
// new schema must therefore go at the end.
constexpr std::array<const char*, 3> kSchemas { "quorvane-native-effects-skin/v1", "quorvane-native-effects-skin/v2",
                                                "quorvane-native-effects-skin/v3" };
constexpr int kMaxCanvasSide = 8192;
constexpr double kMaxTranslationX = 8.0;
constexpr int kPedalCountInt = int (kPedalCount);

// 1 to 3.
int descriptorVersion (const juce::var& descriptor)
{
    const auto& schema = descriptor["schema"];
    for (std::size_t i = 0; i < kSchemas.size(); ++i)
        if (schema.isString() && schema.toString() == kSchemas[i])
            return int (i) + 1;
    // Reached when the schema is missing, is not a string or matches no entry.
    throw std::runtime_error (fxText::kUnsupportedDescriptor);
}

ReorderPresentation readPresentation (const juce::var& descriptor, int version)
{
    static const juce::Identifier key ("reorderPresentation");
    // A descriptor without the key gets translated pedals, whatever its version.
    if (! descriptor.hasProperty (key))
        return ReorderPresentation::translatedPedals;
    const auto& value = descriptor[key];
    // Version 1 may not carry the key at all: even "translated-pedals-v1", which names the
    // default, is refused there.
    throwUnless (version != 1 && value.isString(), fxText::kUnsupportedPresentation);
    if (value.toString() == "translated-pedals-v1")
        return ReorderPresentation::translatedPedals;
    throwUnless (value.toString() == "grounded-marker-v1", fxText::kUnsupportedPresentation);
    return ReorderPresentation::groundedMarker;
}

void readCanvas (const juce::var& descriptor, EffectsSkinPackage& package)
{
    const auto& canvas = exactArray (descriptor["canvas"], 2, fxText::kCanvasMissing);
    package.canvasWidth = convertedInteger (canvas[0], fxText::kCanvasRange);
    package.canvasHeight = convertedInteger (canvas[1], fxText::kCanvasRange);
    // Both ends are included, so a side of 1 or 8192 passes while 0 and 8193 throw.
    const auto inRange = [] (int side) { return side >= 1 && side <= kMaxCanvasSide; };
    throwUnless (inRange (package.canvasWidth) && inRange (package.canvasHeight), fxText::kCanvasRange);
}

EffectsSkinPackage::Translation readTranslation (const juce::var& descriptor)
{
    const auto* vector = descriptor["translationPerNativeX"].getArray();
    throwUnless (vector != nullptr && vector->size() == 2 && isNumber ((*vector)[0]) && isNumber ((*vector)[1]),
                 fxText::kTranslationMissing);
    const EffectsSkinPackage::Translation t { double ((*vector)[0]), double ((*vector)[1]) };
    // The horizontal step must lie strictly between 0 and 8, so 8.0 itself is refused. The
    // vertical step just has to be finite and may be zero or negative.
    throwUnless (std::isfinite (t.tx) && std::isfinite (t.ty) && t.tx > 0.0 && t.tx < kMaxTranslationX,
                 fxText::kInvalidTranslation);
    return t;
}

// Cancellation leaves the load as an exception, like a failed check, so a half-filled snapshot is
// dropped on the way out.
void throwIfObsolete (const state::CancelCheck& cancel) { throwUnless (! state::cancelRequested (cancel), fxText::kObsoleteLoad); }

// The empty snapshot filled from the descriptor's identity.
std::shared_ptr<EffectsSkinPackage> readIdentity (const juce::var& descriptor, const juce::String& digest, int version, bool shared)
{
    // Read before the snapshot exists, so an unsupported presentation throws before anything is
    // allocated for it.
    const auto presentation = readPresentation (descriptor, version);
    auto package = makeSnapshot (nullptr);
    package->id = descriptor["id"].isString() ? descriptor["id"].toString() : juce::String();
    package->descriptorSha256 = digest;
    package->proofOnly = bool (descriptor["proofOnly"]);
    package->shared = shared;
    package->usesDestinationViews = version > 1;
    package->presentation = presentation;
    // An id that is not a string was stored as empty above and fails here too. proofOnly must be a
    // real boolean: a missing key, or 1 in place of true, is refused although the conversion above
    // accepted it.
    throwUnless (package->id.isNotEmpty() && descriptor["proofOnly"].isBool(), fxText::kIdentityMissing);
    return package;
}

// The chassis package between two cancellation points, its canvas and its projection.
void readChassis (const juce::var& descriptor, int version, const state::CancelCheck& cancel, EffectsSkinPackage& package)
{
    throwIfObsolete (cancel);
    package.chassis = loadChassisPackage (package.packageRoot, descriptor["chassis"], cancel, package.shared);
    package.decodedBytes = package.chassis->decodedArtworkBytes;
    // Asked again after the chassis load, so a load that became obsolete meanwhile stops before
    // the remaining checks.
    throwIfObsolete (cancel);
    // The chassis must have exactly the descriptor's canvas size, which is why readCanvas has to
    // run first.
    throwUnless (package.chassis->canvasWidth == package.canvasWidth && package.chassis->canvasHeight == package.canvasHeight,
                 fxText::kChassisCanvas);
    package.chassisProjection = descriptor["chassis"]["projection"].clone();
    // The projection is checked against the canvas just confirmed. The line after it can turn
    // proofOnly on but never off, so a proof chassis makes the whole package a proof.
    validateEffectsProjection (package.chassisProjection, package.canvasWidth, package.canvasHeight, version == 3);
    package.proofOnly = package.proofOnly || package.chassis->proofOnly;
}
} // namespace

std::shared_ptr<const Package> loadChassisPackage (const juce::File& packageRoot, const juce::var& object,
                                                   const state::CancelCheck& cancel, bool shared)
{
    // A missing "manifest" reads as an empty path, which the resolver refuses, so neither loader
    // is called without a path inside the package root.
    const auto manifest = resolveFxPackagePath (packageRoot, object["manifest"].toString());
    const auto sha256 = object["sha256"].toString();
    return shared ? loadSharedPackage (manifest, sha256, cancel) : Package::load (manifest, sha256, cancel);
}

std::shared_ptr<const EffectsSkinPackage> loadEffectsSkinPackage (const juce::File& descriptorFile, const juce::String& expectedSha256,
                                                                  const PedalPlacement& placement, const state::CancelCheck& cancel,
                                                                  bool shared, std::uint64_t decodedBudget)
{
    throwIfObsolete (cancel);
    const auto document = readSkinDocument (descriptorFile, kMaxEffectsDescriptorBytes,
                                            { fxText::kDescriptorSize, fxText::kDescriptorReadFailed });
    // Counted before the digest check, so a descriptor with the wrong digest is included.
    effectsDescriptorParses.fetch_add (1);
    // The digest is taken over the bytes returned by the read above, so the file is not opened a
    // second time for it.
    const auto digest = state::sha256HexOfMemoryBlock (document.bytes);
    // Nothing in the descriptor is interpreted until its digest matches.
    throwUnless (expectedSha256.length() == digest.length() && expectedSha256.equalsIgnoreCase (digest), fxText::kDescriptorHash);

    const auto& descriptor = document.value;
    const auto version = descriptorVersion (descriptor);
    const auto package = readIdentity (descriptor, digest, version, shared);
    readCanvas (descriptor, *package);
    package->packageRoot = descriptorFile.getParentDirectory();
    const auto pedalRoot = resolvePedalRoot (package->packageRoot, descriptor);
    CompositeParts parts;
    // Just version 3 has a composite source; for version 2 the catalogue receives empty parts.
    if (version == 3)
        parts = readCompositeSource (package->packageRoot, descriptor["compositeSource"], package->compositeSourceSha256);

    readChassis (descriptor, version, cancel, *package);
    package->translationPerNativeX = readTranslation (descriptor);
    const auto* pedals = descriptor["pedals"].getArray();
    // The count must be exact, as pedals are addressed by slot index from 0 to kPedalCount - 1.
    throwUnless (pedals != nullptr && pedals->size() == kPedalCountInt, fxText::kNeedsFivePedals);
    // decodedBudget is not passed on this path; it applies to the version 1 reader below.
    if (version > 1)
        return readDestinationCatalogue (*package, { descriptor, version, pedalRoot, parts, cancel }, placement);

    readVersion1Pedals (*pedals, { *package, cancel, decodedBudget });
    return package;
}

std::shared_ptr<const EffectsSkinPackage> EffectsSkinPackage::load (const juce::File& descriptor, const juce::String& expectedSha256,
                                                                    const PedalPlacement& placement, const state::CancelCheck& cancel)
{
    // Loads without the shared cache and with the default version 1 budget.
    return loadEffectsSkinPackage (descriptor, expectedSha256, placement, cancel, false);
}
} // namespace tarvelo::skin::native
