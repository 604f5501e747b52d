/*
 * Fills the package's pedal slots from the descriptor's pedals, one at a time and by engine. Each
 * pedal claims its engine, has its origins checked, loads its skin package and is tested against
 * the canvas, then adds to the shared byte total before its projection and shadows are taken. The
 * package is changed in place, so a throw leaves it partly filled.
 */
#include "skin/effects/Version1Pedals.h"

#include "skin/art/DecodedBudget.h"
#include "skin/art/SkinValueReaders.h"
#include "skin/effects/EffectsDescriptorTexts.h"
#include "skin/effects/EffectsDescriptorValues.h"
#include "skin/effects/EffectsProjectionChecks.h"
#include "skin/effects/EffectsSkinLoad.h"

#include <array>

namespace tarvelo::skin::native
{
namespace
{
constexpr int kMaxAuthoredOriginX = 1535;

void throwIfObsolete (const state::CancelCheck& cancel) { throwUnless (! state::cancelRequested (cancel), fxText::kObsoleteLoad); }

void readPedal (const juce::var& pedal, std::array<bool, kPedalCount>& usedEngines, const Version1Read& read)
{
    auto& package = read.package;
    // Asked again for each pedal, so a cancelled load stops before the next skin package is
    // loaded.
    throwIfObsolete (read.cancel);
    const auto engine = convertedInteger (pedal["engineSlot"], fxText::kEngineSlot);
    // The slot comes from engineSlot, not from the position in the array. A second pedal naming
    // engine 2 is refused instead of overwriting the first, and -1 or 5 fails before it can index
    // the arrays.
    throwUnless (engine >= 0 && engine < int (kPedalCount) && ! usedEngines[std::size_t (engine)], fxText::kEngineSlot);
    usedEngines[std::size_t (engine)] = true;
    auto& slot = package.pedals[std::size_t (engine)];
    slot.engineIndex = engine;
    slot.nativeOriginX = convertedInteger (pedal["nativeOriginX"], fxText::kModuleOrigin);
    throwUnless (slot.nativeOriginX >= 0 && slot.nativeOriginX <= kMaxAuthoredOriginX, fxText::kModuleOrigin);
    // An origin no int holds cannot lie inside any canvas.
    const auto& origin = exactArray (pedal["rasterOrigin"], 2, fxText::kRasterOrigin);
    slot.rasterOriginX = convertedInteger (origin[0], fxText::kCropEscapes);
    slot.rasterOriginY = convertedInteger (origin[1], fxText::kCropEscapes);

    slot.package = loadChassisPackage (package.packageRoot, pedal, read.cancel, package.shared);
    // The pedal's canvas size is known only once its package is loaded, so this check cannot join
    // the origin checks above.
    throwUnless (liesInside (slot.rasterOriginX, slot.rasterOriginY, slot.package->canvasWidth, slot.package->canvasHeight,
                             package.canvasWidth, package.canvasHeight),
                 fxText::kCropEscapes);
    chargeDecodedBytes (package, slot.package->decodedArtworkBytes, read.decodedBudget);

    slot.projection = pedal["projection"].clone();
    validateEffectsProjection (slot.projection, package.canvasWidth, package.canvasHeight, false);
    package.proofOnly = package.proofOnly || slot.package->proofOnly;
    static const juce::Identifier shadowsKey ("shadowBySlot");
    if (pedal.hasProperty (shadowsKey))
        readReceiverShadows (pedal[shadowsKey], slot, read);
}
} // namespace

void chargeDecodedBytes (EffectsSkinPackage& package, std::uint64_t cost, std::uint64_t budget)
{
    // Tested before the addition, so a refused cost leaves the total as it was.
    throwUnless (! exceedsDecodedBudget (package.decodedBytes, cost, budget), fxText::kDecodedBudget);
    package.decodedBytes += cost;
}

void readVersion1Pedals (const juce::Array<juce::var>& pedals, const Version1Read& read)
{
    std::array<bool, kPedalCount> usedEngines {};
    for (const auto& pedal : pedals)
        readPedal (pedal, usedEngines, read);

    // Shadows come for all pedals or for none: 0 or 5 shadowed slots pass, 3 fail.
    std::size_t shadowed = 0;
    for (const auto& slot : read.package.pedals)
        shadowed += slot.receiverShadows.empty() ? 0 : 1;
    throwUnless (shadowed == 0 || shadowed == kPedalCount, fxText::kIncompleteShadows);
}
} // namespace tarvelo::skin::native
