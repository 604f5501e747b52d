/*
 * Measures how long installed content takes to list and the factory index to load. Each benchmark
 * first builds its library on disk from generated items, points the factory folder elsewhere for
 * its own scope, and then repeats a single load call. The two index benchmarks differ in whether
 * the cache may answer.
 */
#include "content/FactoryIndex.h"
#include "content/FileIdentity.h"
#include "content/InstalledInventory.h"
#include "support/CatalogueTestSupport.h"
#include "support/ContentLibraryFixture.h"

#include <benchmark/benchmark.h>

// The catalogue's disk work: a rebuild's inventory of 256 packages of 16 items, and the factory
// index read from its cache and hashed in full at 4 MiB. The factory folder points at the bench's
// own libraries, set before any job runs.
namespace
{
using tarvelo::test::ContentLibraryFixture;

constexpr int kPackages = 256;
constexpr int kItemsPerPackage = 16;

// Prefix "pack3" and i = 2 give the id "pack3.2" with the content "RIFF pack32".
std::vector<ContentLibraryFixture::PackageItem> oneShots (const juce::String& prefix, int count)
{
    std::vector<ContentLibraryFixture::PackageItem> items;
    for (int i = 0; i < count; ++i)
        items.push_back ({ 4, prefix + "." + juce::String (i), "RIFF " + prefix + juce::String (i) });
    return items;
}

void catalogueRebuild (benchmark::State& state)
{
    // A path with no library behind it keeps a factory folder on the machine out of the run.
    tarvelo::test::ScopedFactoryFolder noFactory ("/nonexistent/QUORVANE Factory");
    ContentLibraryFixture library;
    for (int p = 0; p < kPackages; ++p)
        library.installPackage ("package-" + juce::String (p), "pack." + juce::String (p),
                                oneShots ("pack" + juce::String (p), kItemsPerPackage));
    for (auto _ : state)
        benchmark::DoNotOptimize (tarvelo::state::loadInstalledInventory (library.base));
    state.SetItemsProcessed (state.iterations() * kPackages * kItemsPerPackage);
}
BENCHMARK (catalogueRebuild)->Name ("CatalogueRebuild/256x16")->Unit (benchmark::kMillisecond);

void factoryIndexCacheHit (benchmark::State& state)
{
    tarvelo::test::ScopedFactoryLibrary factory (oneShots ("factory", kItemsPerPackage));
    // This untimed load fills the cache, so the first timed one already hits it.
    tarvelo::state::loadFactoryIndex();
    for (auto _ : state)
        benchmark::DoNotOptimize (tarvelo::state::loadFactoryIndex());
}
BENCHMARK (factoryIndexCacheHit)->Name ("FactoryIndex/CacheHit")->Unit (benchmark::kMicrosecond);

// Stands in for the identity file system check and refuses every file, which makes each load hash
// the index again.
bool noIdentities (const juce::File&)
{
    return false;
}

void factoryIndexHashed (benchmark::State& state)
{
    tarvelo::test::ScopedFactoryLibrary factory (oneShots ("factory", kItemsPerPackage));
    // Fills the index up to 16 KiB short of its size limit, leaving that room for the real
    // entries.
    const auto padding = juce::String::repeatedString (" ", int (tarvelo::state::kMaxFactoryIndexBytes) - 16384);
    ContentLibraryFixture::editReceipt (factory.folder, [&] (juce::var& index) {
        index.getDynamicObject()->setProperty ("padding", padding);
    });
    // Must follow the edit: the padding changes the index's bytes, so its digest is taken anew,
    // while the package digests stay as they were.
    const tarvelo::test::ScopedFactoryDigests pinned ({ tarvelo::state::sha256HexOfFile (factory.index()),
                                                        factory.digests.packageSha256 });
    tarvelo::state::replaceIdentityFileSystemCheck (&noIdentities);
    for (auto _ : state)
        benchmark::DoNotOptimize (tarvelo::state::loadFactoryIndex());
    // The replacement outlives this function unless undone, and later benchmarks would then run
    // without the cache.
    tarvelo::state::replaceIdentityFileSystemCheck (nullptr);
    state.SetBytesProcessed (state.iterations() * factory.index().getSize());
}
BENCHMARK (factoryIndexHashed)->Name ("FactoryIndex/Hashed4MiB")->Unit (benchmark::kMillisecond);
} // namespace
