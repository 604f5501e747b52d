/*
 * Finds where the preset browser's favourites and sort settings are stored, and opens the latter.
 * Each path getter asks the environment first, taking an empty File as no override, and otherwise
 * derives the default path from the same options that describe the file.
 */
#include "pages/presets/PresetBrowserFiles.h"

#include "editor/settings/SettingsFiles.h"
#include "presets/PresetManager.h"

namespace tarvelo::ui
{
namespace
{
juce::File fileFromEnvironment (const char* variable)
{
    return state::PresetManager::folderFromEnvironment (variable);
}
} // namespace

juce::PropertiesFile::Options favoritesSettingsOptions()
{
    return settingsFileOptions ("QuorvanePresetFavorites", kSaveOnlyWhenAsked);
}

juce::PropertiesFile::Options browserSettingsOptions()
{
    return settingsFileOptions ("QuorvanePresetBrowser", kSaveOnlyWhenAsked);
}

juce::File getFavoritesFile()
{
    const auto overridden = fileFromEnvironment (kFavoritesSettingsVariable);
    return overridden != juce::File() ? overridden : defaultSettingsFile (favoritesSettingsOptions());
}

juce::File getBrowserSettingsFile()
{
    const auto options = browserSettingsOptions();
    // The file's own variable has to be tested before the favourites one, or it would lose its
    // effect whenever both are set.
    if (const auto own = fileFromEnvironment (kBrowserSettingsVariable); own != juce::File())
        return own;
    // Moving the favourites file alone takes this file along into the same folder, under its usual
    // name.
    if (const auto favorites = fileFromEnvironment (kFavoritesSettingsVariable); favorites != juce::File())
        return favorites.getSiblingFile (settingsFileName (options));
    return defaultSettingsFile (options);
}

std::unique_ptr<SettingsFile> openBrowserSettingsFile (const juce::File& file)
{
    return std::make_unique<SettingsFile> (file, browserSettingsOptions(), kPresetBrowserSettingsMaxBytes);
}
} // namespace tarvelo::ui
