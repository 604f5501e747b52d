#include "content/ContentLibrary.h"

#include <map>
#include <mutex>
#include <utility>

namespace tarvelo::state
{
namespace
{
// One per process, keyed by the base's full path (exact comparison).
struct CatalogRegistry
{
    std::mutex mutex;
    std::map<juce::String, ContentLibrary::SharedCatalog> catalogs;
};

CatalogRegistry& registry()
{
    static CatalogRegistry instance;
    return instance;
}
} // namespace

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
    auto& r = registry();
    std::lock_guard<std::mutex> lock (r.mutex);
    auto& entry = r.catalogs[base.getFullPathName()];
    if (entry == nullptr)
        entry = std::make_shared<const Catalog>();
    return entry;
}

void ContentLibrary::publishCatalog (const juce::File& base, Catalog snapshot)
{
    auto published = std::make_shared<const Catalog> (std::move (snapshot));
    auto& r = registry();
    std::lock_guard<std::mutex> lock (r.mutex);
    r.catalogs[base.getFullPathName()] = std::move (published);
}
ContentLibrary::FreeSpaceProbe& ContentLibrary::freeSpaceProbe()
{
    static FreeSpaceProbe probe = [] (const juce::File& file) { return file.getBytesFreeOnVolume(); };
    return probe;
}
} // namespace tarvelo::state
