/*
 * Reads a base's installed content into a fresh snapshot and hands it to the registry from a pool
 * job. The job's loop reads through readInstalledCatalog and offers each result to finishRebuild
 * until no request is pending. A failed read becomes the snapshot's error text instead of an
 * exception in the job.
 */
#include "content/CatalogRebuild.h"

#include "content/CatalogRegistry.h"
#include "content/ContentJobPool.h"
#include "content/ContentPaths.h"
#include "content/InstalledInventory.h"
#include "content/InterruptedRewrites.h"
#include "content/LibraryLock.h"

#include <atomic>

namespace tarvelo::state
{
namespace
{
std::atomic<CatalogRebuildHook> rebuildHook { nullptr };

// Taking the lock repairs; a change that holds it meanwhile has repaired already.
void repairInterruptedRewrite (const juce::File& base)
{
    if (hasRecoveryEntries (contentLibraryRoot (base)))
    {
        const LibraryLock lock (base.getFullPathName());
    }
}

ContentLibrary::SharedCatalog rebuildCatalog (const juce::File& base)
{
    // Loaded once into a local, so a hook reset to nullptr between the test and the call does no
    // harm.
    if (const auto hook = rebuildHook.load())
        hook (base);
    return std::make_shared<const ContentLibrary::Catalog> (readInstalledCatalog (base));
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
        // The condition does all the work: true means a request came in during the read. The same
        // count is passed each round, and finishRebuild does not raise it, so a second round can
        // still install its result.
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

ContentLibrary::Catalog readInstalledCatalog (const juce::File& base)
{
    ContentLibrary::Catalog catalog;
    try
    {
        repairInterruptedRewrite (base);
        PackageFailures failures;
        catalog.items = loadInstalledInventory (base, &failures);
        if (! failures.empty())
            catalog.error = failures.front().message;
    }
    catch (const std::exception& failure)
    {
        catalog.items.clear();
        catalog.error = juce::String::fromUTF8 (failure.what());
    }
    // Set after a failure too; otherwise ContentLibrary::catalog would ask for a rebuild on each
    // read instead of waiting for the snapshot to age.
    catalog.ready = true;
    return catalog;
}

void queueCatalogRebuild (const juce::File& base, std::uint64_t publicationsWhenQueued)
{
    addContentJobUnlessClosing (std::make_unique<CatalogRebuildJob> (base, publicationsWhenQueued));
}

void replaceCatalogRebuildHook (CatalogRebuildHook hook) noexcept
{
    rebuildHook = hook;
}
} // namespace tarvelo::state
