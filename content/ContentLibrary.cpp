#include "content/ContentLibrary.h"

#include <map>
#include <mutex>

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
} // namespace tarvelo::state
