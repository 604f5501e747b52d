#pragma once

#include "content/ContentLibrary.h"
#include "content/InstalledReceipts.h"

#include <juce_core/juce_core.h>

#include <vector>

// Everything installed for a library base: the factory items first, then the items of every
// install receipt, newest receipt first, each key (kind, id and digest) once. [content job threads]
namespace tarvelo::state
{
// "<kind>:<id>@<sha256>".
juce::String inventoryKey (const ContentLibrary::Item& item);

// Every factory item stays, even two with one key; a package item whose key is already listed is
// left out. Throws std::runtime_error with the message of the first failing check; with failures
// given, a package whose receipt or items fail is noted there and the others are still listed.
std::vector<ContentLibrary::Item> loadInstalledInventory (const juce::File& libraryBase, PackageFailures* failures = nullptr);
} // namespace tarvelo::state
