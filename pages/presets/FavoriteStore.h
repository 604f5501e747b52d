#pragma once

#include "editor/settings/SettingsFile.h"

#include <juce_data_structures/juce_data_structures.h>

// The favourites file a preset browser keeps open: preset identity -> "1" (favourite) or "0"
// (no longer one; entries are never removed). Read once when opened, through the bounded reader,
// so a missing or refused file reads as no favourites. Each change is made under a system-wide lock
// named after the file: the file is read again, the one value is set over what it holds and the
// whole is saved, so stores of other editors and processes keep their marks. A change that cannot
// be saved stays in memory but is never written later. [one thread at a time]
namespace tarvelo::ui
{
class FavoriteStore
{
public:
    static constexpr int kLockWaitMs = 250;

    // Opens getFavoritesFile() when the file is empty.
    explicit FavoriteStore (const juce::File& file = {});

    [[nodiscard]] const juce::File& getFile() const noexcept { return settings.getFile(); }
    // Identity -> boolean, as the browser's rows and the preset bar's stepping read it.
    [[nodiscard]] const juce::PropertySet& properties() const noexcept { return settings; }
    // False when the identity has no entry.
    [[nodiscard]] bool isFavorite (const juce::String& identity) const;

    // Marks or un-marks the identity and saves; false, the value held all the same, when the lock
    // was not had within kLockWaitMs, the file is there but cannot be read, the save failed or the
    // identity is empty.
    bool setFavorite (const juce::String& identity, bool favorite);

    // "QUORVANE-favorites-" and the SHA-256 of the file's full path: one file name.
    static juce::String lockNameFor (const juce::File& favoritesFile);

private:
    SettingsFile settings;
};
} // namespace tarvelo::ui
