#pragma once

#include <juce_data_structures/juce_data_structures.h>

// Where the editor's settings files live and how each is saved. Every file sits on an explicit
// path: its environment override when that holds an absolute path, else the application name with
// the suffix "settings" in "Corvo Audio/QUORVANE" below the user's application data. The view file
// has no override. [any]
namespace tarvelo::ui
{
inline constexpr const char* kAppearanceSettingsVariable = "QUORVANE_APPEARANCE_SETTINGS_FILE";
inline constexpr const char* kInterfaceSettingsVariable = "QUORVANE_INTERFACE_SETTINGS_FILE";
inline constexpr const char* kVisualizerSettingsVariable = "QUORVANE_SCOPE_SETTINGS_FILE";

// millisecondsBeforeSaving of a file that is written only when its owner saves it.
inline constexpr int kSaveOnlyWhenAsked = -1;

inline constexpr int kDefaultInterfaceWidth = 1210;
inline constexpr int kMinInterfaceWidth = 768;
inline constexpr int kMaxInterfaceWidth = 2304;

// The options every settings file shares (XML, per user, "Corvo Audio/QUORVANE", suffix "settings")
// with its own application name and save delay.
juce::PropertiesFile::Options settingsFileOptions (const char* applicationName, int millisecondsBeforeSaving);
// The application name with the suffix ("QuorvaneEditor.settings").
juce::String settingsFileName (const juce::PropertiesFile::Options& options);
// That file name in platform::userProductFolder().
juce::File defaultSettingsFile (const juce::PropertiesFile::Options& options);

juce::PropertiesFile::Options appearanceSettingsOptions();
juce::PropertiesFile::Options interfaceSettingsOptions();
juce::PropertiesFile::Options visualizerSettingsOptions();
juce::PropertiesFile::Options viewSettingsOptions();

juce::File appearanceSettingsFile();
juce::File interfaceSettingsFile();
// Its own override, else "QuorvaneVisualizers.settings" beside an absolute appearance override,
// else the default location.
juce::File visualizerSettingsFile();
juce::File viewSettingsFile();

// The interface file's "width": an integer in 768..2304, else 1210. [message]
int readInterfaceWidth();
// Stores "width" and saves at once; whether saving worked. [message]
bool writeInterfaceWidth (int width);
} // namespace tarvelo::ui
