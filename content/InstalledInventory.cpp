/*
 * Merges the factory index with the items of the install receipts into one list, using a set of
 * inventory keys to leave out package items that are already there. Receipts come newest first, so
 * where several packages hold one key, the newest install supplies the entry.
 */
#include "content/InstalledInventory.h"

#include "content/FactoryIndex.h"
#include "content/InstalledReceipts.h"
#include "content/ReceiptItems.h"

#include <set>

namespace tarvelo::state
{
juce::String inventoryKey (const ContentLibrary::Item& item)
{
    return juce::String (item.kind) + ":" + item.libraryIdentity();
}

namespace
{
std::vector<ContentLibrary::Item> packageItems (const InstalledPackage& package, PackageFailures* failures)
{
    try
    {
        return readReceiptItems (package.folder, package.receipt);
    }
    catch (const std::runtime_error& failure)
    {
        // Without a failure list the original exception goes on to the caller, and one bad package
        // ends the whole load.
        if (failures == nullptr)
            throw;
        failures->push_back ({ package.folder, juce::String::fromUTF8 (failure.what()) });
        return {};
    }
}
} // namespace

std::vector<ContentLibrary::Item> loadInstalledInventory (const juce::File& libraryBase, PackageFailures* failures)
{
    auto items = loadFactoryIndex();
    std::set<juce::String> keys;
    for (const auto& item : items)
        keys.insert (inventoryKey (item));

    // insert reports whether the key was new, so one step both tests and records it; a repeat
    // within a single receipt is dropped too.
    for (const auto& package : readInstalledReceipts (libraryBase, failures))
        for (auto& item : packageItems (package, failures))
            if (keys.insert (inventoryKey (item)).second)
                items.push_back (std::move (item));
    return items;
}
} // namespace tarvelo::state
