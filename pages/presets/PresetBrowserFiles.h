#pragma once

#include "editor/settings/SettingsFile.h"

#include <juce_data_structures/juce_data_structures.h>

#include <cstddef>
#include <memory>

// The preset browser's two settings files: the favourites file (preset identity -> "1" or "0") and
// the browser settings file (sort column and direction). Both use the framework's XML properties
// format beside the editor's settings files, are never saved by a timer, and can be moved by an
// environment variable holding an absolute path. [any]
namespace tarvelo::ui
{
inline constexpr const char* kFavoritesSettingsVariable = "QUORVANE_FAVORITES_SETTINGS_FILE";
inline constexpr const char* kBrowserSettingsVariable = "QUORVANE_BROWSER_SETTINGS_FILE";

// The most of either file that is read; a larger file reads as empty.
inline constexpr std::size_t kPresetBrowserSettingsMaxBytes = 4u * 1024u * 1024u;

inline constexpr const char* kSortColumnKey = "browser.sortColumn";
inline constexpr const char* kSortAscendingKey = "browser.sortAscending";

juce::PropertiesFile::Options favoritesSettingsOptions();
juce::PropertiesFile::Options browserSettingsOptions();

// Its override, else "QuorvanePresetFavorites.settings" in platform::userProductFolder().
juce::File getFavoritesFile();
// Its override, else "QuorvanePresetBrowser.settings" beside an overridden favourites file, else in
// platform::userProductFolder().
juce::File getBrowserSettingsFile();

// The browser settings file read with its options and byte limit, for one read or write. [message]
std::unique_ptr<SettingsFile> openBrowserSettingsFile (const juce::File& file);
} // namespace tarvelo::ui
