#pragma once

#include "content/ContentLibrary.h"

#include <juce_core/juce_core.h>

#include <cstdint>

// The rebuild of one base's catalogue on the content job pool: the installed inventory read into
// a new, ready snapshot (no items and the error text when it fails), published to the registry,
// and read again while requests came in during the read. [any]
namespace tarvelo::state
{
// The catalogue of the base read now, on this thread: the items of every receipt that reads, the
// first failing package's sentence as the error (every item gone only when the content root or
// the factory index fails). What a rewrite cut short left is repaired first when the library
// lock is free. Never throws. [content job threads, tools]
ContentLibrary::Catalog readInstalledCatalog (const juce::File& base);

// Adds the job; publicationsWhenQueued is what CatalogRegistry::requestRebuild returned.
void queueCatalogRebuild (const juce::File& base, std::uint64_t publicationsWhenQueued);

// Test seam: called on the job's thread before each read of a base's inventory; nullptr for none.
using CatalogRebuildHook = void (*) (const juce::File& base);
void replaceCatalogRebuildHook (CatalogRebuildHook hook) noexcept;
} // namespace tarvelo::state
