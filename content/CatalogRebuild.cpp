#include "content/CatalogRebuild.h"

#include "content/CatalogRegistry.h"
#include "content/ContentJobPool.h"
#include "content/InstalledInventory.h"

#include <atomic>

namespace tarvelo::state
{
namespace
{
std::atomic<CatalogRebuildHook> rebuildHook { nullptr };

ContentLibrary::SharedCatalog rebuildCatalog (const juce::File& base)
{
    if (const auto hook = rebuildHook.load())
        hook (base);

    ContentLibrary::Catalog rebuilt;
    try
    {
        rebuilt.items = loadInstalledInventory (base);
    }
    catch (const std::exception& failure)
    {
        rebuilt.items.clear();
        rebuilt.error = juce::String::fromUTF8 (failure.what());
    }
    rebuilt.ready = true;
    return std::make_shared<const ContentLibrary::Catalog> (std::move (rebuilt));
}

class CatalogRebuildJob final : public juce::ThreadPoolJob
{
public:
    CatalogRebuildJob (const juce::File& baseToRebuild, std::uint64_t publicationsWhenQueued)
        : juce::ThreadPoolJob ("Catalogue rebuild"), base (baseToRebuild), publications (publicationsWhenQueued)
    {
    }

    JobStatus runJob() override
    {
        const auto key = base.getFullPathName();
        while (catalogRegistry().finishRebuild (key, rebuildCatalog (base), publications))
        {
        }
        base = juce::File();
        return jobHasFinished;
    }

private:
    juce::File base;
    std::uint64_t publications;
};
} // namespace

void queueCatalogRebuild (const juce::File& base, std::uint64_t publicationsWhenQueued)
{
    contentJobPool().addJob (new CatalogRebuildJob (base, publicationsWhenQueued), true);
}

void replaceCatalogRebuildHook (CatalogRebuildHook hook) noexcept
{
    rebuildHook = hook;
}
} // namespace tarvelo::state
