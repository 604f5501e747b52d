#include "content/ContentLibrary.h"

#include "content/CatalogRebuild.h"
#include "content/CatalogRegistry.h"
#include "content/FactoryIndex.h"
#include "content/PackageSkinItem.h"
#include "presets/format/OneShotAssetCache.h"
#include "skin/effects/package/SharedEffectsRegistry.h"
#include "skin/package/SharedPackageCache.h"

#include <utility>

namespace tarvelo::state
{
ContentLibrary::ActiveSkinUpdate& ContentLibrary::ActiveSkinUpdate::operator= (ActiveSkinUpdate&& other) noexcept
{
    skinId = std::exchange (other.skinId, {});
    verificationKey = std::exchange (other.verificationKey, {});
    manifestSha256 = std::exchange (other.manifestSha256, {});
    manifestFile = std::exchange (other.manifestFile, {});
    projection = std::exchange (other.projection, {});
    package = std::exchange (other.package, {});
    return *this;
}

ContentLibrary::SharedCatalog ContentLibrary::catalog (const juce::File& base)
{
    const auto reading = catalogRegistry().read (base.getFullPathName());
    if (! reading.catalogue->ready || reading.now - reading.stamp > kCatalogFreshnessMs)
        refreshCatalog (base);
    return reading.catalogue;
}

void ContentLibrary::refreshCatalog (const juce::File& base)
{
    if (const auto publications = catalogRegistry().requestRebuild (base.getFullPathName()))
        queueCatalogRebuild (base, *publications);
}

void ContentLibrary::publishCatalog (const juce::File& base, Catalog snapshot)
{
    snapshot.ready = true;
    catalogRegistry().publish (base.getFullPathName(), std::make_shared<const Catalog> (std::move (snapshot)));
}

ContentLibrary::FreeSpaceProbe& ContentLibrary::freeSpaceProbe()
{
    static FreeSpaceProbe probe = [] (const juce::File& file) { return file.getBytesFreeOnVolume(); };
    return probe;
}

ContentLibrary::FreeSpaceProbe& ContentLibrary::retainSharedState()
{
    // One statement each: the order of creation is the reverse of destruction at exit.
    oneShotAssetCache();
    catalogRegistry();
    factoryIndexCache();
    inspectionArtworkVerifier();
    skin::native::touchSkinCaches();
    // After the skin caches, before any pool that calls this: the effects registry's threads end,
    // and the effects packages they hold are freed, before the pools of the content jobs go.
    skin::native::sharedEffectsRegistry();
    return freeSpaceProbe();
}
} // namespace tarvelo::state
