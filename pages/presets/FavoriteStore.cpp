#include "pages/presets/FavoriteStore.h"

#include "content/integrity/Sha256Digests.h"
#include "pages/presets/PresetBrowserFiles.h"
#include "platform/NamedLock.h"

namespace tarvelo::ui
{
namespace
{
juce::File favoritesFileOrDefault (const juce::File& file)
{
    return file.getFullPathName().isNotEmpty() ? file : getFavoritesFile();
}
} // namespace

FavoriteStore::FavoriteStore (const juce::File& file)
    : settings (favoritesFileOrDefault (file), favoritesSettingsOptions(), kPresetBrowserSettingsMaxBytes)
{
}

bool FavoriteStore::isFavorite (const juce::String& identity) const
{
    return settings.getBoolValue (identity, false);
}

bool FavoriteStore::setFavorite (const juce::String& identity, bool favorite)
{
    if (identity.isEmpty())
        return false;
    platform::NamedLock lock (lockNameFor (getFile()));
    // Read again for what other stores saved since; a file that is there but cannot be read is
    // never replaced by this store's part of it.
    const bool merged = lock.enter (kLockWaitMs) && settings.reload() != platform::RegularFileFailure::unreadable;
    settings.setValue (identity, favorite);
    if (merged && settings.saveIfNeeded())
        return true;
    // Written later, on close, the stale whole would overwrite other stores' marks unlocked.
    settings.discardPendingChange();
    return false;
}

juce::String FavoriteStore::lockNameFor (const juce::File& favoritesFile)
{
    return "QUORVANE-favorites-" + state::sha256HexOfText (favoritesFile.getFullPathName());
}
} // namespace tarvelo::ui
