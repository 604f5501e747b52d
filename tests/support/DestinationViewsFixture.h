#pragma once

#include "skin/LosslessOrderArchive.h"
#include "skin/effects/DestinationViews.h"
#include "skin/effects/package/EffectsSnapshot.h"
#include "support/FailureText.h"
#include "support/ScopedTempFolder.h"
#include "tools/skinkit/DestinationViewWriter.h"

#include <memory>
#include <string>
#include <vector>

// Destination-view artwork written by the skin kit over the synthetic effects measurement into a
// folder of its own, and the package a version 2 descriptor of it reads: the catalogue of its 25
// views, its baselines and its archive filled in code through the package type, the chassis
// loaded, no pedal slot loaded yet.
namespace tarvelo::test
{
struct DestinationViewsFixture
{
    using Package = skin::native::EffectsSkinPackage;
    using Writer = skin::kit::DestinationViewWriter;

    ScopedTempFolder folder;
    Writer writer { skin::kit::syntheticEffectsMeasurement() };
    Writer::Written written;

    const Writer::Written& write (const std::vector<skin::native::PedalPlacement>& placements = {})
    {
        return written = writer.write (folder.file ("effects"), placements);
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

    // A production package when the rotaries carry the contract's 129 frames, else a proof.
    [[nodiscard]] Package catalogue (Backgrounds backgrounds = Backgrounds::pngFiles) const
    {
        const bool withBaselines = backgrounds != Backgrounds::none;
        Package package;
        package.id = "silver-console-kit";
        package.sourceSceneSha256 = skin::kit::SkinManifestWriter::kSourceScene;
        package.proofOnly = writer.rotaryFrames() != skin::kit::Profile::kContractFrames;
        package.usesDestinationViews = true;
        package.canvasWidth = writer.profile().canvasWidth();
        package.canvasHeight = writer.profile().canvasHeight();
        package.chassis = skin::native::Package::load (written.chassis.manifest, written.chassis.sha256, {});
        package.chassisProjection = written.chassisProjection;
        for (std::size_t e = 0; e < skin::native::kPedalCount; ++e)
            for (const auto& view : written.views[e])
                package.destinationViews[e].push_back (catalogueView (view));
        if (withBaselines)
            for (const auto& b : written.baselines)
                package.orderBaselines.push_back ({ b.engineOrder, b.archiveImage, b.png, b.sha256 });
        if (backgrounds == Backgrounds::archive)
            package.orderArchive = std::make_shared<const skin::native::LosslessOrderArchive> (
                written.archive, written.archiveIndexSha256, package.canvasWidth, package.canvasHeight, state::CancelCheck {});
        package.packageRoot = written.root;
        package.translationPerNativeX = { writer.profile().scale, 0.0 };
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
};
} // namespace tarvelo::test
