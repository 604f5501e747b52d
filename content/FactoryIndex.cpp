/*
 * Locates the factory folder, proves its index against the pinned digest and turns it into library
 * items. loadFactoryIndex first captures the identities of the index and the items folder; if
 * they, the path and the pinned digests match the cache, the kept items are returned without
 * reading the index. Otherwise the index is read, hashed and only then parsed. A missing folder or
 * index gives an empty list, while a linked or altered library throws.
 */
#include "content/FactoryIndex.h"

#include "platform/EnvironmentText.h"
#include "content/integrity/ContentTexts.h"
#include "content/FactoryDigests.h"
#include "content/InstallReceipt.h"
#include "content/ReceiptItems.h"
#include "content/integrity/Sha256Digests.h"
#include "platform/BoundedJson.h"
#include "platform/PlatformFolders.h"
#include "platform/RegularFile.h"

#include <atomic>
#include <stdexcept>

namespace tarvelo::state
{
namespace
{
std::atomic<int> indexReads { 0 };

[[noreturn]] void fail (const char* sentence)
{
    throw std::runtime_error (sentence);
}

struct Identities
{
    FileIdentity index, items;

    [[nodiscard]] bool valid() const noexcept { return index.valid && items.valid; }
    bool operator== (const Identities& other) const noexcept { return index == other.index && items == other.items; }
};

Identities captureIdentities (const juce::File& indexFile, const juce::File& itemsFolder)
{
    return { captureFileIdentity (indexFile, false), captureFileIdentity (itemsFolder, true) };
}

bool cacheMatches (const FactoryIndexCache& cache, const Identities& now, const juce::File& indexFile,
                   const FactoryDigests& pinned)
{
    // Two invalid identities compare equal, so validity is tested on its own; otherwise a file
    // system without stable identities could pass as unchanged.
    return now.valid() && now == Identities { cache.index, cache.items } && cache.indexPath == indexFile.getFullPathName()
        && cache.pinned.indexSha256 == pinned.indexSha256 && cache.pinned.packageSha256 == pinned.packageSha256;
}

// The index's bytes as text, once their size and digest prove them the pinned ones.
juce::String readPinnedIndex (const juce::File& indexFile, const juce::String& pinnedSha256)
{
    // Counted before the checks, so an attempt that ends in a refusal counts too.
    ++indexReads;
    const auto size = indexFile.getSize();
    if (size < 1 || size > kMaxFactoryIndexBytes)
        fail (contentText::kFactoryIndexDamaged);
    const auto read = platform::readRegularFile (indexFile, std::size_t (kMaxFactoryIndexBytes));
    // The size read must equal the size asked for earlier, so a file that grew or shrank in
    // between is refused.
    if (read.failure != platform::RegularFileFailure::none || juce::int64 (read.bytes.getSize()) != size)
        fail (contentText::kFactoryIndexDamaged);
    const auto& bytes = read.bytes;

    juce::String digest;
    try
    {
        digest = sha256HexOfMemoryBlock (bytes);
    }
    catch (const std::exception&)
    {
        fail (contentText::kFactoryIndexDamaged);
    }
    // The pinned text must itself be a well-formed digest; an empty pin therefore refuses every
    // index.
    if (! isSha256Digest (pinnedSha256) || digest != pinnedSha256)
        fail (contentText::kFactoryIndexDamaged);
    // The size limit of 4194304 bytes checked above keeps this cast within int.
    return juce::String::fromUTF8 (static_cast<const char*> (bytes.getData()), int (bytes.getSize()));
}

FactoryIndexCache& makeCache()
{
    // The pinned digests the cache compares are made first, so that they outlive it.
    juce::ignoreUnused (pinnedFactoryDigests());
    static FactoryIndexCache cache;
    return cache;
}

std::vector<ContentLibrary::Item> readIndexItems (const juce::File& folder, const juce::String& text)
{
    juce::var index;
    if (! platform::isValidUtf8 (text) || ! platform::parseBoundedJson (text, index) || ! platform::isJsonObject (index))
        fail (contentText::kFactoryIndexDamaged);
    return readReceiptItems (folder, index);
}
} // namespace

std::optional<juce::File> factoryFolder()
{
    const auto value = platform::environmentText (kFactoryFolderVariable).value_or (juce::String());
    // Emptiness is tested before trimming: a value of spaces alone does not select the default
    // folder but trims to an empty path, which is not absolute, and so gives nullopt.
    if (value.isEmpty())
        return platform::machineProgramDataFolder().getChildFile ("QUORVANE Factory").getChildFile ("RC3");
    const auto path = value.trim();
    if (! juce::File::isAbsolutePath (path))
        return std::nullopt; // never resolved against the working folder
    return juce::File (path);
}

std::vector<ContentLibrary::Item> loadFactoryIndex()
{
    const auto folder = factoryFolder();
    if (! folder)
        return {};
    const auto indexFile = folder->getChildFile (kReceiptFileName);
    if (! indexFile.existsAsFile())
        return {};

    auto& cache = factoryIndexCache();
    // Held through reading and parsing, so a second caller waits and can then take the items the
    // first one cached instead of hashing the index again.
    std::lock_guard<std::mutex> lock (cache.mutex);
    const auto itemsFolder = folder->getChildFile (kFactoryItemsFolderName);
    // Tested ahead of the cache, so a link is refused even when items are already cached.
    if (indexFile.isSymbolicLink() || itemsFolder.isSymbolicLink())
        fail (contentText::kFactoryLibraryLinked);

    // Taken once, so the cache test, the hash check and the stored entry all use the same pair
    // even if the pins are replaced meanwhile.
    const auto pinned = pinnedFactoryDigests();
    const auto before = captureIdentities (indexFile, itemsFolder);
    if (cacheMatches (cache, before, indexFile, pinned))
        return cache.cachedItems;

    auto items = readIndexItems (*folder, readPinnedIndex (indexFile, pinned.indexSha256));
    // The items are kept only if nothing changed during the read. If a file is added to the items
    // folder meanwhile, its identity differs, this call still returns its items, and the cache
    // keeps its earlier state.
    if (before.valid() && captureIdentities (indexFile, itemsFolder) == before)
    {
        cache.index = before.index;
        cache.items = before.items;
        cache.indexPath = indexFile.getFullPathName();
        cache.pinned = pinned;
        cache.cachedItems = items;
    }
    return items;
}

int factoryIndexReads() noexcept
{
    return indexReads.load();
}

FactoryIndexCache& factoryIndexCache()
{
    static FactoryIndexCache& cache = makeCache();
    return cache;
}
} // namespace tarvelo::state
