/*
 * Works out the options and path of four settings files, and reads and writes the interface width
 * kept in one of them. A path comes from an environment override or else from the file name joined
 * to the product folder. The width functions open a short-lived SettingsFile on that path, so
 * nothing is cached here and each call looks at the file again.
 */
#include "editor/settings/SettingsFiles.h"

#include "editor/settings/SettingsFile.h"
#include "platform/EnvironmentText.h"
#include "platform/PlatformFolders.h"

namespace tarvelo::ui
{
namespace
{
constexpr const char* kWidthKey = "width";
constexpr int kViewSaveDelayMs = 3000;

juce::File overriddenOrDefault (const char* variable, const juce::PropertiesFile::Options& options)
{
    return platform::environmentFile (variable).value_or (defaultSettingsFile (options));
}

bool isIntegerText (const juce::String& text)
{
    // One leading minus is dropped; nine digits at most keep the number, up to 999999999, inside
    // an int. "1210.5", "+900" and an empty text fail.
    const auto digits = text.startsWithChar ('-') ? text.substring (1) : text;
    return digits.isNotEmpty() && digits.length() <= 9 && digits.containsOnly ("0123456789");
}
} // namespace

juce::PropertiesFile::Options settingsFileOptions (const char* applicationName, int millisecondsBeforeSaving)
{
    juce::PropertiesFile::Options options;
    options.applicationName = applicationName;
    options.filenameSuffix = "settings";
    // defaultSettingsFile takes its folder from platform::userProductFolder(), so changing this
    // name alone does not move the files.
    options.folderName = "Corvo Audio/QUORVANE";
    options.osxLibrarySubFolder = "Application Support";
    options.storageFormat = juce::PropertiesFile::storeAsXML;
    options.millisecondsBeforeSaving = millisecondsBeforeSaving;
    return options;
}

juce::String settingsFileName (const juce::PropertiesFile::Options& options)
{
    return options.applicationName + "." + options.filenameSuffix;
}

juce::File defaultSettingsFile (const juce::PropertiesFile::Options& options)
{
    return platform::userProductFolder().getChildFile (settingsFileName (options));
}

juce::PropertiesFile::Options appearanceSettingsOptions() { return settingsFileOptions ("QuorvaneAppearance", kSaveOnlyWhenAsked); }
juce::PropertiesFile::Options interfaceSettingsOptions() { return settingsFileOptions ("QuorvaneInterface", kSaveOnlyWhenAsked); }
juce::PropertiesFile::Options visualizerSettingsOptions() { return settingsFileOptions ("QuorvaneVisualizers", kSaveOnlyWhenAsked); }
juce::PropertiesFile::Options viewSettingsOptions() { return settingsFileOptions ("QuorvaneEditor", kViewSaveDelayMs); }

juce::File appearanceSettingsFile() { return overriddenOrDefault (kAppearanceSettingsVariable, appearanceSettingsOptions()); }
juce::File interfaceSettingsFile() { return overriddenOrDefault (kInterfaceSettingsVariable, interfaceSettingsOptions()); }
juce::File viewSettingsFile() { return defaultSettingsFile (viewSettingsOptions()); }

juce::File visualizerSettingsFile()
{
    const auto options = visualizerSettingsOptions();
    if (const auto own = platform::environmentFile (kVisualizerSettingsVariable))
        return *own;
    // An appearance override of /tmp/a/look.settings puts this file at
    // /tmp/a/QuorvaneVisualizers.settings, so redirecting one moves both.
    if (const auto appearance = platform::environmentFile (kAppearanceSettingsVariable))
        return appearance->getSiblingFile (settingsFileName (options));
    return defaultSettingsFile (options);
}

int readInterfaceWidth()
{
    const SettingsFile file (interfaceSettingsFile(), interfaceSettingsOptions());
    const auto text = file.getValue (kWidthKey).trim();
    if (! isIntegerText (text))
        return kDefaultInterfaceWidth;
    const auto width = text.getIntValue();
    // A width out of range gives the default and is not clamped: 2400 reads as 1210, not 2304.
    return width >= kMinInterfaceWidth && width <= kMaxInterfaceWidth ? width : kDefaultInterfaceWidth;
}

bool writeInterfaceWidth (int width)
{
    SettingsFile file (interfaceSettingsFile(), interfaceSettingsOptions());
    // The options set no save delay, so the width stays in memory until save(), which writes it
    // with the file's other properties. The range is applied on reading, not here.
    file.setValue (kWidthKey, width);
    return file.save();
}
} // namespace tarvelo::ui
