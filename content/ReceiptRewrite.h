#pragma once

#include <juce_core/juce_core.h>

#include <functional>

// Rewrites install receipts without chosen skin items: each package on its own ends either as it
// was or with a receipt and folder that agree again without the items. The removed item folders
// are moved aside into the content root, the receipt is replaced with a backup kept, and a
// failure moves the folders back. Packages that lose their last item go as a whole.
// [content job threads, under the library lock]
namespace tarvelo::state
{
inline constexpr const char* kReceiptReplacementPrefix = ".receipt-";

// Chooses skin items (kind 2 only are offered) by their id and "sha256".
using SkinItemPredicate = std::function<bool (const juce::String& id, const juce::String& sha256)>;

// The number of receipt items removed from the base's packages, in the order of
// readInstalledReceipts. Throws std::runtime_error with the sentence the user sees; packages
// before the failing one stay rewritten.
int rewriteReceiptsWithout (const juce::File& libraryBase, const SkinItemPredicate& remove);
} // namespace tarvelo::state
