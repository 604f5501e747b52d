/*
 * Guards one entry per base with a single mutex and decides which snapshot readers see.
 * requestRebuild lets one job at a time run for a base, and finishRebuild ends that job or sends
 * it round again. The publication count tells a finishing job whether its read has been overtaken.
 */
#include "content/CatalogRegistry.h"

#include <atomic>
#include <utility>

namespace tarvelo::state
{
namespace
{
std::atomic<CatalogClock> replacedClock { nullptr };
} // namespace

CatalogRegistry::Reading CatalogRegistry::read (const juce::String& base)
{
    std::lock_guard<std::mutex> lock (mutex);
    // A base seen for the first time gets an entry here, whose placeholder catalogue is not null.
    const auto& entry = entries[base];
    return { entry.catalogue, entry.stamp, catalogNow() };
}

std::optional<std::uint64_t> CatalogRegistry::requestRebuild (const juce::String& base)
{
    std::lock_guard<std::mutex> lock (mutex);
    auto& entry = entries[base];
    if (entry.refreshing)
    {
        entry.rerun = true;
        return std::nullopt;
    }
    entry.refreshing = true;
    entry.rerun = false;
    return entry.publications;
}

bool CatalogRegistry::finishRebuild (const juce::String& base, ContentLibrary::SharedCatalog rebuilt,
                                     std::uint64_t publicationsWhenQueued)
{
    // Declared before the lock because locals are destroyed in reverse order.
    ContentLibrary::SharedCatalog retired; // freed after the mutex is released
    std::lock_guard<std::mutex> lock (mutex);
    auto& entry = entries[base];
    // A job queued at count 3 that finds 4 drops its result, and the snapshot published meanwhile
    // stays.
    if (entry.publications == publicationsWhenQueued)
    {
        retired = std::exchange (entry.catalogue, std::move (rebuilt));
        entry.stamp = catalogNow();
    }
    if (entry.rerun)
    {
        // refreshing stays true, so a request during the next read sets rerun again instead of
        // queueing a second job.
        entry.rerun = false;
        return true;
    }
    entry.refreshing = false;
    return false;
}

void CatalogRegistry::publish (const juce::String& base, ContentLibrary::SharedCatalog snapshot)
{
    ContentLibrary::SharedCatalog retired;
    std::lock_guard<std::mutex> lock (mutex);
    auto& entry = entries[base];
    retired = std::exchange (entry.catalogue, std::move (snapshot));
    entry.stamp = catalogNow();
    ++entry.publications;
}

CatalogRegistry& catalogRegistry()
{
    static CatalogRegistry registry;
    return registry;
}

double catalogNow()
{
    const auto clock = replacedClock.load();
    return clock != nullptr ? clock() : juce::Time::getMillisecondCounterHiRes();
}

void replaceCatalogClock (CatalogClock clock) noexcept
{
    replacedClock = clock;
}
} // namespace tarvelo::state
