/*
 * Lets callers that name the same manifest and digest share one live Package. The file is verified
 * first; then the lock of the key's entry makes loads of that key run one at a time, while other
 * keys can load in parallel. Entries hold weak references, so the cache itself does not keep a
 * package alive.
 */
#include "skin/package/SharedPackageLoad.h"

#include "content/integrity/Sha256Digests.h"
#include "platform/RegularFile.h"
#include "skin/art/ArtTexts.h"
#include "skin/art/SkinValueReaders.h"
#include "skin/package/PackageTexts.h"
#include "skin/package/SharedEntries.h"
#include "skin/package/SharedPackageCache.h"

namespace tarvelo::skin::native
{
namespace
{
std::shared_ptr<SharedPackageEntry> entryFor (const juce::String& key)
{
    auto& cache = sharedPackageCache();
    return sharedEntryFor (cache.mutex, cache.entries, key);
}
} // namespace

void verifyManifestFile (const juce::File& manifest, const juce::String& expectedSha256, std::size_t maxBytes,
                         const char* missingText, const char* changedText)
{
    using platform::RegularFileFailure;
    const auto read = platform::readRegularFile (manifest, maxBytes);
    throwUnless (read.failure != RegularFileFailure::missing && read.failure != RegularFileFailure::notRegular
                     && read.failure != RegularFileFailure::tooLarge,
                 missingText);
    // The tests run left to right, so the bytes are hashed only after a successful, non-empty
    // read.
    throwUnless (read.failure == RegularFileFailure::none && read.bytes.getSize() > 0
                     && state::sha256HexOfMemoryBlock (read.bytes) == expectedSha256,
                 changedText);
}

std::shared_ptr<const Package> loadSharedPackage (const juce::File& manifest, const juce::String& expectedSha256,
                                                  const state::CancelCheck& cancelCheck)
{
    touchSkinCaches();
    throwIfCancelled (cancelCheck);
    verifyManifestFile (manifest, expectedSha256, kMaxSharedManifestBytes, packageText::kManifestMissing,
                        packageText::kManifestChanged);
    // The digest is part of the key, so an edited manifest gets its own entry and the old package
    // can live on beside the new one.
    const auto entry = entryFor (manifest.getFullPathName() + "|" + expectedSha256);

    const std::lock_guard<std::mutex> lock (entry->mutex);
    // Waiting for the lock can last as long as another caller's whole load, so the request may be
    // obsolete by now.
    throwIfCancelled (cancelCheck);
    // lock() tests and takes a strong reference in one step, so the package cannot die in between.
    if (auto alive = entry->package.lock())
        return alive;
    auto package = Package::load (manifest, expectedSha256, cancelCheck);
    // A load that became obsolete meanwhile is dropped with the entry unchanged.
    throwIfCancelled (cancelCheck);
    // Reached only on success; after a throw the next caller finds no live package and loads
    // again.
    entry->package = package;
    return package;
}

std::size_t liveSharedPackageEntries()
{
    auto& cache = sharedPackageCache();
    const std::lock_guard<std::mutex> lock (cache.mutex);
    std::size_t live = 0;
    for (const auto& [key, entry] : cache.entries)
    {
        // A load holds its entry's lock throughout, so this count can wait for one to finish.
        const std::lock_guard<std::mutex> entryLock (entry->mutex);
        live += entry->package.expired() ? 0 : 1;
    }
    return live;
}
} // namespace tarvelo::skin::native
