#pragma once

#include "content/ContentLibrary.h"

#include <juce_core/juce_core.h>

#include <vector>

// Reads the items of an install receipt or of the factory index into catalogue items whose files
// lie in the given folder. All or nothing: throws std::runtime_error with the first failing
// item's sentence. [content job threads]
namespace tarvelo::state
{
inline constexpr juce::int64 kMaxItemBytes = 1073741824;

// The items of the receipt's "items" array (none without one). An item is factory only when the
// receipt's "id" is the factory package's and its "digest" the pinned factory package digest. A
// skin's version is not read back: every item keeps version 1, and metadata stays void.
std::vector<ContentLibrary::Item> readReceiptItems (const juce::File& folder, const juce::var& receipt);

// The identity rule of a receipt item: a valid content id and display name, else throws
// "Invalid installed content identity.". Inspection checks every plan item with it, so that
// nothing is installed that the receipt reader refuses.
void checkItemIdentity (const juce::String& id, const juce::String& name);
} // namespace tarvelo::state
