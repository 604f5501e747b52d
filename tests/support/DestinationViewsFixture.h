#pragma once

#include "skin/effects/DestinationViews.h"
#include "skin/effects/EffectsSkinLoad.h"
#include "skin/effects/package/EffectsSnapshot.h"
#include "support/FailureText.h"
#include "support/ScopedTempFolder.h"
#include "tools/skinkit/DestinationDescriptorWriter.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// Destination-view artwork written by the skin kit over the synthetic effects measurement into a
// folder of its own with its version 2 descriptor, and the catalogue that descriptor reads: its 25
// views, its baselines and its archive, the chassis loaded, no pedal slot loaded yet.
namespace tarvelo::test
{
struct DestinationViewsFixture
{
    using Package = skin::native::EffectsSkinPackage;
    using Writer = skin::kit::DestinationViewWriter;

    ScopedTempFolder folder;
    skin::kit::DestinationDescriptorWriter descriptorWriter { skin::kit::syntheticEffectsMeasurement() };
    Writer& writer = descriptorWriter.artwork();
    Writer::Written written;
    skin::kit::DestinationDescriptorWriter::Written descriptor;

    const Writer::Written& write (const std::vector<skin::native::PedalPlacement>& placements = {})
    {
        descriptor = descriptorWriter.write (folder.file ("effects"), placements);
        read.reset();
        return written = descriptor.artwork;
    }

    static Package::DestinationView catalogueView (const Writer::View& view)
    {
        Package::DestinationView entry;
        entry.destinationSlot = view.slot;
        entry.nativeOriginX = view.nativeX;
        entry.rasterOriginX = view.rasterOrigin.x;
        entry.rasterOriginY = view.rasterOrigin.y;
        entry.manifest = view.manifest;
        entry.manifestSha256 = view.sha256;
        entry.sourceSceneSha256 = view.sourceSceneSha256;
        entry.projection = view.projection.clone();
        entry.shadow = view.shadow.clone();
        return entry;
    }

    enum class Backgrounds
    {
        none,
        pngFiles,
        archive, // the baselines with the archive the writer wrote
    };

    // The package the descriptor reads (a production package when the rotaries carry the
    // contract's 129 frames, else a proof) before the views of its placement: the pedal slots,
    // background and corrections of the read dropped, the backgrounds as asked. Every projection
    // and shadow is a copy of its own, so a test may edit them.
    [[nodiscard]] Package catalogue (Backgrounds backgrounds = Backgrounds::pngFiles) const
    {
        if (! read)
            read = *skin::native::loadEffectsSkinPackage (descriptor.descriptor, descriptor.sha256, skin::native::kDefaultPedalPlacement, {},
                                                          false);
        auto package = *read;
        package.pedals = {};
        package.orderBackground = {};
        package.correctedChassis = nullptr;
        package.decodedBytes = package.chassis->decodedArtworkBytes;
        for (auto& views : package.destinationViews)
            for (auto& view : views)
            {
                view.projection = view.projection.clone();
                view.shadow = view.shadow.clone();
            }
        if (backgrounds != Backgrounds::archive)
            package.orderArchive = nullptr;
        if (backgrounds == Backgrounds::none)
            package.orderBaselines.clear();
        return package;
    }

    // The package as the loaders hand it out.
    [[nodiscard]] static std::shared_ptr<const Package> snapshotOf (const Package& package) { return skin::native::makeSnapshot (&package); }

    [[nodiscard]] static std::shared_ptr<const Package>
        load (const Package& package, const skin::native::PedalPlacement& placement = skin::native::kDefaultPedalPlacement,
              const state::CancelCheck& cancel = {}, std::uint64_t budget = skin::native::kPlacementDecodedBudget)
    {
        return skin::native::loadDestinationViewsWithin (package, placement, cancel, budget);
    }

    [[nodiscard]] static std::string
        loadFailure (const Package& package, const skin::native::PedalPlacement& placement = skin::native::kDefaultPedalPlacement,
                     const state::CancelCheck& cancel = {}, std::uint64_t budget = skin::native::kPlacementDecodedBudget)
    {
        return failureOf ([&] { (void) load (package, placement, cancel, budget); });
    }

private:
    mutable std::optional<Package> read;
};
} // namespace tarvelo::test
