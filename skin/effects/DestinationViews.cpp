/*
 * Builds a new effects snapshot for a placement: it clears what depended on the old order, charges
 * the chassis and background, queues the views that have to change, then fills the five slots in
 * engine order. Views load on helpers while the calling thread decodes the background, and each
 * slot then takes its view, checks it and corrects it against that background. The shared state is
 * the snapshot with its decodedBytes total, which every charge raises and tests against the
 * budget. The background has to be in place before the first slot is handled, because correction
 * reads it from the snapshot.
 */
#include "skin/effects/DestinationViews.h"

#include "platform/RegularFile.h"
#include "skin/art/DecodedBudget.h"
#include "skin/art/SkinValueReaders.h"
#include "skin/effects/DestinationOrder.h"
#include "skin/effects/DestinationViewChecks.h"
#include "skin/effects/DestinationViewTexts.h"
#include "skin/effects/EffectsDescriptorTexts.h"
#include "skin/effects/FxPackagePaths.h"
#include "skin/effects/FxPng.h"
#include "skin/effects/MovedViewLoads.h"
#include "skin/effects/ShadowBounds.h"
#include "skin/effects/package/EffectsSnapshot.h"

#include <stdexcept>

namespace tarvelo::skin::native
{
namespace
{
using PedalSlot = EffectsSkinPackage::PedalSlot;
using DestinationView = EffectsSkinPackage::DestinationView;

// Both factors are widened before multiplying, so a large canvas cannot overflow int: 30000 x
// 30000 x 4 is 3,600,000,000. Sizes must not be negative, as the casts would turn them into huge
// values.
constexpr std::uint64_t argbBytes (int width, int height) noexcept { return std::uint64_t (width) * std::uint64_t (height) * 4; }

// One placement being loaded: the package passed in, the snapshot being built and its budget.
struct Loading
{
    // Views and the presentation are read from source, slots and totals from snapshot. A const
    // Loading still changes the snapshot, since constness does not reach through the reference.
    const EffectsSkinPackage& source;
    EffectsSkinPackage& snapshot;
    const PedalPlacement& placement;
    const state::CancelCheck& cancel; // callable from the view loads' helpers too
    std::uint64_t budget;
    MovedViewLoads& moved;

    // Charged before what it counts is decoded, so an oversized placement stops before it allocates.
    void charge (std::uint64_t cost) const
    {
        // A refused cost is not added, so decodedBytes counts accepted charges only.
        throwUnless (! exceedsDecodedBudget (snapshot.decodedBytes, cost, budget), fxText::kViewsBudget);
        snapshot.decodedBytes += cost;
    }

    [[nodiscard]] std::shared_ptr<const Package> corrected (const Package& package, int originX, int originY) const
    {
        // Needs snapshot.orderBackground to be decoded already. The running total and budget go
        // along so that the corrected copies are held to the same limit.
        return applyOrderCorrection (package, snapshot.orderBackground, originX, originY, snapshot.decodedBytes, cancel, budget);
    }
};

void throwIfObsolete (const state::CancelCheck& cancel) { throwUnless (! state::cancelRequested (cancel), fxText::kObsoleteDestination); }

const EffectsSkinPackage::OrderBaseline& selectedBaseline (const EffectsSkinPackage& package, const PedalPlacement& placement)
{
    const auto order = engineOrderOf (placement);
    for (const auto& baseline : package.orderBaselines)
        if (baseline.engineOrder == order)
            return baseline;
    throw std::runtime_error (fxText::kBaselineMissing);
}

// The placement's background, found and charged; null without order baselines.
const EffectsSkinPackage::OrderBaseline* chargedBaseline (const Loading& loading)
{
    const auto& snapshot = loading.snapshot;
    // No baselines means no background, and later no corrected packages either.
    if (snapshot.orderBaselines.empty())
        return nullptr;
    const auto& baseline = selectedBaseline (snapshot, loading.placement);
    const auto& archive = snapshot.orderArchive;
    // One full canvas at 4 bytes per pixel, plus the archive's index when the images come from an
    // archive: a 1000 x 500 canvas costs 2,000,000 bytes plus indexLength.
    loading.charge ((archive != nullptr ? archive->indexLength : 0) + argbBytes (snapshot.canvasWidth, snapshot.canvasHeight));
    return &baseline;
}

void loadBackground (const EffectsSkinPackage::OrderBaseline& baseline, const Loading& loading)
{
    auto& snapshot = loading.snapshot;
    const auto& archive = snapshot.orderArchive;
    // The archive wins when there is one; otherwise the baseline's own PNG is loaded against its
    // hash and the canvas size. The cost was charged earlier by chargedBaseline.
    snapshot.orderBackground = archive != nullptr ? archive->decodeImage (baseline.archiveImage, loading.cancel)
                                                  : loadFxPng (baseline.png, baseline.pngSha256, snapshot.canvasWidth, snapshot.canvasHeight);
    // Origin 0, 0 treats the chassis raster as starting at the canvas corner, unlike the pedals,
    // which pass their raster origin.
    if (snapshot.correctRailControls && snapshot.chassis != nullptr)
        snapshot.correctedChassis = loading.corrected (*snapshot.chassis, 0, 0);
}

EffectsSkinPackage::ReceiverShadow loadShadow (const DestinationView& view, const Loading& loading)
{
    const auto& snapshot = loading.snapshot;
    const auto bounds = readShadowBounds (view.shadow, snapshot.canvasWidth, snapshot.canvasHeight);
    const auto file = resolveFxPackagePath (snapshot.packageRoot, view.shadow["path"].toString());
    const auto read = platform::readRegularFile (file, kMaxFxShadowBytes);
    // A read failure of whatever kind and an empty file end in the same sentence.
    throwUnless (read.failure == platform::RegularFileFailure::none && read.bytes.getSize() > 0, fxText::kShadowSize);
    // The cost comes from the declared bounds, so it can be charged before decoding; the decoder
    // is then given the same width and height.
    loading.charge (argbBytes (bounds.getWidth(), bounds.getHeight()));
    auto alpha = decodeFxPng (read.bytes, view.shadow["sha256"].toString(), bounds.getWidth(), bounds.getHeight(), FxPngPixels::asStored);
    throwUnless (alpha.hasAlphaChannel(), fxText::kShadowImage);
    return { view.nativeOriginX, bounds.getX(), bounds.getY(), bounds.getWidth(), bounds.getHeight(), std::move (alpha) };
}

// The destination view of the engine's position in the placement; null when the package lacks it.
const DestinationView* viewAt (const EffectsSkinPackage& package, const PedalPlacement& placement, std::size_t engine)
{
    const auto& views = package.destinationViews[engine];
    const auto position = std::size_t (destinationPosition (placement[engine]));
    // A pedal may have fewer views than positions, so the index is tested before use and the
    // caller handles null.
    return position < views.size() ? &views[position] : nullptr;
}

// The placement holds native x values, so a filled slot is reusable exactly when its origin equals
// the requested one.
bool standsInPlace (const PedalSlot& slot, int nativeX) { return slot.package != nullptr && slot.nativeOriginX == nativeX; }

// The view of the engine's position, loaded, verified and charged, with its shadow.
PedalSlot loadedSlot (std::size_t engine, const Loading& loading)
{
    const auto* found = viewAt (loading.source, loading.placement, engine);
    // Must stay ahead of take: an engine without a view at its position was never queued.
    throwUnless (found != nullptr, fxText::kOrderInvalid);
    const auto& view = *found;
    auto package = loading.moved.take (engine);
    checkDestinationView (view, *package, engine, loading.source);
    loading.charge (package->decodedArtworkBytes);

    PedalSlot slot;
    slot.engineIndex = int (engine);
    slot.nativeOriginX = view.nativeOriginX;
    slot.rasterOriginX = view.rasterOriginX;
    slot.rasterOriginY = view.rasterOriginY;
    // The move empties the local pointer, so the check and the charge above have to come first.
    slot.package = std::move (package);
    slot.projection = view.projection;
    if (loading.source.presentation != ReorderPresentation::groundedMarker)
        slot.receiverShadows.push_back (loadShadow (view, loading));
    return slot;
}

void loadSlot (std::size_t engine, const Loading& loading)
{
    auto& slot = loading.snapshot.pedals[engine];
    // The same test decided what was queued, and this slot has not changed since, so each engine
    // that reaches take was queued before.
    if (standsInPlace (slot, loading.placement[engine]))
    {
        // A kept slot is charged again because the total restarted at zero for this placement; its
        // package and shadows still occupy memory.
        loading.charge (slot.package->decodedArtworkBytes);
        for (const auto& shadow : slot.receiverShadows)
            loading.charge (argbBytes (shadow.w, shadow.h));
    }
    else
    {
        // The new slot is complete before it is assigned, so a throw leaves the old one untouched.
        slot = loadedSlot (engine, loading);
    }
    // One proof-only pedal marks the whole snapshot, and a later pedal cannot clear the mark.
    loading.snapshot.proofOnly = loading.snapshot.proofOnly || slot.package->proofOnly;
    // Kept slots are corrected anew as well, because the background belongs to the engine order
    // and not to the single pedal.
    if (loading.snapshot.orderBackground.isValid())
        slot.correctedPackage = loading.corrected (*slot.package, slot.rasterOriginX, slot.rasterOriginY);
}
} // namespace

std::shared_ptr<const EffectsSkinPackage> loadDestinationViewsWithin (const EffectsSkinPackage& package, const PedalPlacement& placement,
                                                                      const state::CancelCheck& cancel, std::uint64_t decodedBudget)
{
    throwIfObsolete (cancel);
    if (! package.usesDestinationViews)
        return makeSnapshot (&package);
    validateDestinationOrder (placement);

    const auto snapshot = makeSnapshot (&package);
    // The values taken over from the package belong to its previous placement. A stale total would
    // be counted twice, and a stale background would make loadSlot correct views against the wrong
    // order.
    snapshot->decodedBytes = 0;
    snapshot->orderBackground = {};
    snapshot->correctedChassis = nullptr;
    for (auto& slot : snapshot->pedals)
        slot.correctedPackage = nullptr;
    // Declared before moved and loading, which refer to it; locals die in reverse order, so the
    // check outlives the view loads.
    const auto check = sharedCancelCheck (cancel);
    MovedViewLoads moved (package.shared, check);
    const Loading loading { package, *snapshot, placement, check, decodedBudget, moved };
    if (package.chassis != nullptr)
        loading.charge (package.chassis->decodedArtworkBytes);
    const auto* baseline = chargedBaseline (loading);

    // Each pedal's poll comes before its view is queued; the helpers load the queued views while
    // the background decodes here. The first pedal asked to stop queues nothing and fails in its
    // turn, after the pedals before it.
    auto pedals = kPedalCount;
    // If the poll for engine 2 reports a cancellation, pedals becomes 2: engines 0 and 1 are still
    // loaded below, and their own errors are thrown ahead of the obsolete-request sentence.
    for (std::size_t engine = 0; engine < kPedalCount && pedals == kPedalCount; ++engine)
    {
        if (state::cancelRequested (check))
            pedals = engine;
        else if (const auto* view = viewAt (package, placement, engine);
                 view != nullptr && ! standsInPlace (snapshot->pedals[engine], placement[engine]))
            moved.add (engine, *view);
    }
    moved.start();

    // Has to precede the slot loop, which reads the background's validity to decide on correction.
    if (baseline != nullptr)
        loadBackground (*baseline, loading);
    for (std::size_t engine = 0; engine < pedals; ++engine)
        loadSlot (engine, loading);
    // Reached with fewer pedals only after a cancellation, so a partly filled snapshot is never
    // returned.
    throwUnless (pedals == kPedalCount, fxText::kObsoleteDestination);
    return snapshot;
}

std::shared_ptr<const EffectsSkinPackage> EffectsSkinPackage::loadDestinationViews (const EffectsSkinPackage& package,
                                                                                   const PedalPlacement& placement,
                                                                                   const state::CancelCheck& cancel)
{
    return loadDestinationViewsWithin (package, placement, cancel);
}
} // namespace tarvelo::skin::native
