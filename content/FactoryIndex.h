#pragma once

#include "content/ContentLibrary.h"
#include "content/FactoryDigests.h"
#include "content/FileIdentity.h"

#include <juce_core/juce_core.h>

#include <mutex>
#include <optional>
#include <vector>

// The factory library: the index "install.json" in the factory folder and the presets in its
// "items" folder. The index is hashed against the pinned digest, then read with the receipt item
// reader; the items read are kept under the identities of the index and the items folder, so an
// unchanged library is not hashed again. [content job threads]
namespace tarvelo::state
{
inline constexpr const char* kFactoryFolderVariable = "QUORVANE_PRESET_FACTORY_FOLDER";
inline constexpr const char* kFactoryItemsFolderName = "items";
inline constexpr juce::int64 kMaxFactoryIndexBytes = 4194304;

// The variable's value, when set and not empty, trimmed of white space; it must then be an
// absolute path, else there is no factory folder. Unset: "QUORVANE Factory/RC3" in the machine-wide program-data folder.
std::optional<juce::File> factoryFolder();

// The factory items (none without a factory folder or index). Throws std::runtime_error "The
// factory library is linked." or "The built-in factory index is damaged.", or an item's sentence.
std::vector<ContentLibrary::Item> loadFactoryIndex();

// How many times the index was read from disk since the process started.
int factoryIndexReads() noexcept;

// One per process; the mutex is held for the whole of loadFactoryIndex after the existence test.
struct FactoryIndexCache
{
    std::mutex mutex;
    FileIdentity index, items;
    juce::String indexPath;  // what the items were read under, beside the identities
    FactoryDigests pinned;
    std::vector<ContentLibrary::Item> cachedItems;
};

FactoryIndexCache& factoryIndexCache();
} // namespace tarvelo::state
