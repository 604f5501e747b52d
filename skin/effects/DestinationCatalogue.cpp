/*
 * Checks a descriptor's artwork identity and its destination views, and fills the package with
 * them. One Walk carries the package, the read parameters and two growing sets through the steps:
 * the control ids already claimed and the composite parts already used. The chassis comes first,
 * then the views of each pedal in slot order, since view 0 sets what the pedal's other views must
 * match. The order baselines and the loading of the requested placement follow only when the whole
 * catalogue has passed.
 */
#include "skin/effects/DestinationCatalogue.h"

#include "skin/art/SkinValueReaders.h"
#include "skin/effects/DestinationCatalogueTexts.h"
#include "skin/effects/DestinationOrder.h"
#include "skin/effects/DestinationViewChecks.h"
#include "skin/effects/EffectsDescriptorTexts.h"
#include "skin/effects/EffectsDescriptorValues.h"
#include "skin/effects/EffectsProjectionChecks.h"
#include "skin/effects/FxPackagePaths.h"
#include "skin/effects/OrderBaselines.h"
#include "skin/effects/ShadowBounds.h"

#include <map>
#include <set>

namespace tarvelo::skin::native
{
namespace
{
constexpr const char* kEmberFamily = "ember-walnut";
constexpr const char* kSilverFamily = "silver-console";
constexpr std::size_t kRailRotaries = 4;
// A pedal has one view per rack position, so the number of views equals the number of pedals.
constexpr int kViewCount = int (kPedalCount);

using Signatures = std::map<juce::String, juce::String>; // source id -> its signature text

// The catalogue's state across the pedals.
struct Walk
{
    // The package and the read are references and must outlive the walk, which lives only inside
    // readDestinationCatalogue.
    EffectsSkinPackage& package;
    const CatalogueRead& read;
    std::set<juce::String> knownIds;
    std::set<juce::String> usedParts;
};

// Compares by text, so two objects with the same members in a different order count as different.
juce::String jsonTextOf (const juce::var& value) { return juce::JSON::toString (value); }

// The source scene of the named composite part, which counts as used.
juce::String partScene (Walk& walk, const juce::var& partId)
{
    // A part id that is not a string takes the same way out as an unknown one.
    const auto found = partId.isString() ? walk.read.parts.find (partId.toString()) : walk.read.parts.end();
    throwUnless (found != walk.read.parts.end(), fxText::kUnknownPart);
    // Only names found in the parts map are inserted, which lets the final check compare sizes
    // instead of contents.
    walk.usedParts.insert (found->first);
    return found->second;
}

// Steps of the artwork's identity: the family, the descriptor's scene, the chassis.
juce::String readIdentity (Walk& walk)
{
    auto& package = walk.package;
    const auto& descriptor = walk.read.descriptor;
    // An id without the ember prefix is assumed to be silver; the prefix test below then refuses
    // an id that has neither.
    const juce::String family = package.id.startsWith (kEmberFamily) ? kEmberFamily : kSilverFamily;
    package.sourceSceneSha256 = descriptor["sourceSceneSha256"].toString();
    throwUnless (package.id.startsWith (family), fxText::kSourceIdentityMissing);
    // Version 2 needs the descriptor's own scene digest. In version 3 it may be absent, but one
    // that is present must still be well formed.
    if (walk.read.version == 2)
        throwUnless (isSha256Hex (package.sourceSceneSha256), fxText::kSourceIdentityMissing);
    else if (descriptor.getDynamicObject()->hasProperty ("sourceSceneSha256"))
        throwUnless (isSha256Hex (package.sourceSceneSha256), fxText::kOptionalSceneHash);

    // Version 3 takes the chassis scene from a composite part, which also marks that part as used;
    // version 2 shares the descriptor's scene.
    const auto chassisScene = walk.read.version == 3 ? partScene (walk, descriptor["chassis"]["sourcePartId"]) : package.sourceSceneSha256;
    throwUnless (package.chassis->id.startsWith (family) && package.chassis->sourceSceneSha256 == chassisScene, fxText::kChassisScene);
    throwUnless (package.chassis->controls.size() == kRailRotaries, fxText::kChassisRotaries);
    // A proof package may carry fewer rotary states, so the state contract is not applied to it.
    if (! package.proofOnly)
        checkRotaryStates (*package.chassis, fxText::kChassisStates, fxText::kChassisStateContract);
    return family;
}

// Each control's reference, frame relative to the origin, parameters and, in version 3, presentation.
Signatures signaturesOf (const juce::var& projection, int originX, bool withPresentation)
{
    Signatures signatures;
    // Needs a projection whose controls are an array; readView runs validateEffectsProjection
    // first.
    for (const auto& control : *projection["controls"].getArray())
    {
        const auto& frame = control["frameNativeDocument"];
        throwUnless (frame.getDynamicObject() != nullptr, fxText::kLogicalFrame);
        // The frame is cloned because setProperty would otherwise change the object shared with
        // the view's projection.
        auto relative = frame.clone();
        // Subtracting the origin makes views at different positions comparable: x 180 in view 0
        // (origin 128) and x 700 in view 2 (origin 648) both give 52.
        const auto x = juce::int64 (convertedInteger (frame["x"], fxText::kLogicalFrame)) - originX;
        relative.getDynamicObject()->setProperty ("x", x);
        auto text = control["ref"].toString() + ":" + jsonTextOf (relative) + ":" + jsonTextOf (control["parameterIds"]);
        if (withPresentation)
            text << ":" << jsonTextOf (control["r17Presentation"]);
        signatures.emplace (control["sourceId"].toString(), text);
    }
    return signatures;
}

void readViewPlace (const juce::var& object, int slot, EffectsSkinPackage::DestinationView& view, const EffectsSkinPackage& package)
{
    const auto& destination = object["destinationSlot"];
    // The slot must equal the view's index, which rules out gaps, repeats and a different order at
    // once.
    throwUnless (isJsonInteger (destination) && juce::int64 (destination) == slot, fxText::kViewsSorted);
    view.destinationSlot = slot;
    const auto& origin = object["nativeOriginX"];
    // The origin follows from the slot and is not free: slot 3 must say 128 + 260 × 3 = 908.
    throwUnless (isJsonInteger (origin) && juce::int64 (origin) == destinationNativeX (slot), fxText::kViewOrigin);
    view.nativeOriginX = destinationNativeX (slot);
    const auto* raster = object["rasterOrigin"].getArray();
    throwUnless (raster != nullptr && raster->size() == 2 && isJsonInteger ((*raster)[0]) && isJsonInteger ((*raster)[1]),
                 fxText::kRasterOrigin);
    const auto x = juce::int64 ((*raster)[0]), y = juce::int64 ((*raster)[1]);
    // Only the crop's corner is tested here, as its size is not known until the view's package is
    // loaded; checkDestinationView tests the whole rectangle. The range check also makes the
    // narrowing to int lossless.
    throwUnless (x >= 0 && x < package.canvasWidth && y >= 0 && y < package.canvasHeight, fxText::kViewOutsideCanvas);
    view.rasterOriginX = int (x);
    view.rasterOriginY = int (y);
}

void readViewShadow (const juce::var& object, EffectsSkinPackage::DestinationView& view, const EffectsSkinPackage& package)
{
    // Tests for the property, not its value, so a null shadow counts as present and must pass the
    // checks below.
    const bool present = object.getDynamicObject()->hasProperty ("shadow");
    throwUnless (present || package.presentation != ReorderPresentation::translatedPedals, fxText::kTranslatedShadow);
    if (present)
    {
        // The bounds and path calls below are made for their checks alone; their results are
        // dropped.
        view.shadow = object["shadow"].clone();
        (void) readShadowBounds (view.shadow, package.canvasWidth, package.canvasHeight);
        (void) resolveFxPackagePath (package.packageRoot, view.shadow["path"].toString());
        throwUnless (isSha256Hex (view.shadow["sha256"].toString()), fxText::kViewShadowHash);
    }
    // Reads the view's projection, so readView must have stored and validated it before this call.
    if (package.presentation == ReorderPresentation::groundedMarker)
        view.marker = computeMarkerGeometry (view.projection, package.canvasWidth, package.canvasHeight);
}

// View 0 fixes the pedal's composite part and signatures; its ids join the known ones.
struct PedalIdentity
{
    juce::String part;
    Signatures signatures;
};

EffectsSkinPackage::DestinationView readView (Walk& walk, const juce::var& object, int slot, PedalIdentity& pedal)
{
    auto& package = walk.package;
    const auto version = walk.read.version;
    // Must come before the helpers, which use the object pointer without testing it.
    throwUnless (object.getDynamicObject() != nullptr, fxText::kViewsSorted);
    EffectsSkinPackage::DestinationView view;
    readViewPlace (object, slot, view, package);
    view.manifest = resolveFxPackagePath (walk.read.pedalRoot, object["manifest"].toString());
    view.manifestSha256 = object["sha256"].toString();
    throwUnless (isSha256Hex (view.manifestSha256), fxText::kViewHash);
    if (version == 3)
    {
        view.sourceSceneSha256 = partScene (walk, object["sourcePartId"]);
        // Slot 0 records the part, so the comparison below holds trivially for it and binds slots
        // 1 to 4.
        if (slot == 0)
            pedal.part = object["sourcePartId"].toString();
        throwUnless (object["sourcePartId"].toString() == pedal.part, fxText::kPartChanges);
    }
    else
    {
        view.sourceSceneSha256 = package.sourceSceneSha256;
    }
    view.projection = object["projection"].clone();
    validateEffectsProjection (view.projection, package.canvasWidth, package.canvasHeight, version == 3);
    auto signatures = signaturesOf (view.projection, view.nativeOriginX, version == 3);
    if (slot == 0)
    {
        // A source id may belong to the chassis or to one pedal only. The ids are added for view 0
        // alone, because the other views repeat them by design.
        for (const auto& entry : signatures)
            throwUnless (walk.knownIds.insert (entry.first).second, fxText::kSharedIdentity);
        pedal.signatures = std::move (signatures);
    }
    else
    {
        // Map equality covers both the set of ids and the text of each, so a missing, extra or
        // altered control fails.
        throwUnless (signatures == pedal.signatures, fxText::kViewSignature);
    }
    readViewShadow (object, view, package);
    return view;
}

void readPedals (Walk& walk)
{
    std::set<juce::int64> engines;
    for (const auto& pedal : *walk.read.descriptor["pedals"].getArray())
    {
        const auto& slot = pedal["engineSlot"];
        // The slot is proved to be in range and unused before it serves as an index below.
        throwUnless (isJsonInteger (slot) && juce::int64 (slot) >= 0 && juce::int64 (slot) < juce::int64 (kPedalCount)
                         && engines.insert (juce::int64 (slot)).second,
                     fxText::kEngineSlot);
        const auto& views = exactArray (pedal["views"], kViewCount, fxText::kFiveViews);
        PedalIdentity identity;
        // Views are filed by engine slot, so the pedals may stand in the descriptor in any order.
        auto& catalogue = walk.package.destinationViews[std::size_t (int (slot))];
        // Must count up from 0: view 0 fills the identity, and the push order makes the index in
        // the catalogue equal the destination slot.
        for (int k = 0; k < kViewCount; ++k)
            catalogue.push_back (readView (walk, views.getReference (k), k, identity));
    }
}
} // namespace

std::shared_ptr<const EffectsSkinPackage> readDestinationCatalogue (EffectsSkinPackage& package, const CatalogueRead& read,
                                                                    const PedalPlacement& placement)
{
    validateDestinationOrder (placement);
    Walk walk { package, read, {}, {} };
    const auto family = readIdentity (walk);
    // The chassis ids go in before the pedals are read, so a pedal that reuses one is refused.
    const auto* chassisControls = package.chassisProjection["controls"].getArray();
    for (const auto& control : *chassisControls)
        walk.knownIds.insert (control["sourceId"].toString());
    readPedals (walk);
    // Meaningful only after the chassis and all pedals have named their parts. With parts a and b
    // and only a named, the sizes are 1 and 2 and the read fails.
    if (read.version == 3)
        throwUnless (walk.usedParts.size() == read.parts.size(), fxText::kUnusedPart);
    readOrderBaselines (package, read.descriptor["orderBaselines"], read.pedalRoot, family, read.cancel);
    return EffectsSkinPackage::loadDestinationViews (package, placement, read.cancel);
}
} // namespace tarvelo::skin::native
