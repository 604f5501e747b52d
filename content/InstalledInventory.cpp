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

std::vector<ContentLibrary::Item> loadInstalledInventory (const juce::File& libraryBase)
{
    auto items = loadFactoryIndex();
    std::set<juce::String> keys;
    for (const auto& item : items)
        keys.insert (inventoryKey (item));

    for (const auto& package : readInstalledReceipts (libraryBase))
        for (auto& item : readReceiptItems (package.folder, package.receipt))
            if (keys.insert (inventoryKey (item)).second)
                items.push_back (std::move (item));
    return items;
}
} // namespace tarvelo::state
