// Linux: $XDG_CONFIG_HOME (an absolute path) else ~/.config per user; /usr/share machine-wide.
#include "platform/PlatformFolders.h"

#include "platform/EnvironmentText.h"

namespace tarvelo::platform
{
juce::File userApplicationDataFolder()
{
    const auto configHome = environmentText ("XDG_CONFIG_HOME").value_or (juce::String());
    // A missing variable becomes an empty string, which is not an absolute path, so it falls
    // through to ~/.config just as a relative value such as "conf" does.
    if (juce::File::isAbsolutePath (configHome))
        return juce::File (configHome);
    return juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile (".config");
}

juce::File machineProgramDataFolder()
{
    return juce::File ("/usr/share");
}

juce::File userProductFolder()
{
    // Only builds the path; nothing here creates the folders.
    return userApplicationDataFolder().getChildFile ("Corvo Audio").getChildFile ("QUORVANE");
}
} // namespace tarvelo::platform
