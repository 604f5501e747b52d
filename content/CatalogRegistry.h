#pragma once

#include "content/ContentLibrary.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>

// The catalogue snapshot of every library base and the state of its rebuilds: idle, rebuilding,
// or rebuilding with a request pending; any number of requests during one rebuild cause exactly
// one more. Entries are keyed by the base's full path (exact comparison) and never removed. The
// mutex is held only to look up and update one entry. [any]
namespace tarvelo::state
{
struct CatalogEntry
{
    ContentLibrary::SharedCatalog catalogue = std::make_shared<const ContentLibrary::Catalog>();
    bool refreshing = false; // a rebuild job is queued or running
    bool rerun = false;      // a request came while it ran
    double stamp = 0;        // catalogue clock milliseconds when the snapshot was published
    std::uint64_t publications = 0; // snapshots installed through ContentLibrary::publishCatalog
};

class CatalogRegistry
{
public:
    struct Reading
    {
        ContentLibrary::SharedCatalog catalogue;
        double stamp = 0, now = 0;
    };

    // The entry's snapshot and stamp, and the clock's time, read together.
    Reading read (const juce::String& base);

    // Idle: the entry goes to rebuilding, and the caller queues a job, handing it the returned
    // publication count. Else the request is marked pending and nothing is returned.
    std::optional<std::uint64_t> requestRebuild (const juce::String& base);

    // A finished rebuild's snapshot, published unless a snapshot was published since its job was
    // queued. True when a request is pending: the job rebuilds once more.
    bool finishRebuild (const juce::String& base, ContentLibrary::SharedCatalog rebuilt,
                        std::uint64_t publicationsWhenQueued);

    // Installs the snapshot stamped now; rebuilds queued or running keep it.
    void publish (const juce::String& base, ContentLibrary::SharedCatalog snapshot);

private:
    std::mutex mutex;
    std::map<juce::String, CatalogEntry> entries;
};

CatalogRegistry& catalogRegistry();

// The milliseconds the stamps are read from: juce::Time::getMillisecondCounterHiRes.
double catalogNow();

// Test seam: a clock in place of the counter; nullptr restores it.
using CatalogClock = double (*)();
void replaceCatalogClock (CatalogClock clock) noexcept;
} // namespace tarvelo::state
