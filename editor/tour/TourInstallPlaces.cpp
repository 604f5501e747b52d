/*
 * Settles which files and lock the tour check uses, and reads and writes the installation id in
 * them. readTourIdFile suits both the installer's file and the marker, as it trims the line end
 * that writeTourMarker adds.
 */
#include "editor/tour/TourInstallPlaces.h"

#include "editor/settings/SettingsFiles.h"
#include "platform/AtomicFileReplace.h"
#include "platform/PlatformFolders.h"
#include "platform/RegularFile.h"

namespace tarvelo::ui
{
namespace
{
constexpr std::size_t kMaxIdFileBytes = 4096;
} // namespace

TourInstallPlaces tourInstallPlaces (const juce::File& programDataFolder, const juce::String& lockName)
{
    return { programDataFolder.getChildFile ("QUORVANE Factory").getChildFile ("installation-id"),
             appearanceSettingsFile().getSiblingFile ("tour-installation-id"), lockName };
}

TourInstallPlaces standardTourInstallPlaces()
{
    return tourInstallPlaces (platform::machineProgramDataFolder(), "Corvo-QUORVANE-install-tour");
}

juce::String readTourIdFile (const juce::File& file)
{
    const auto read = platform::readRegularFile (file, kMaxIdFileBytes);
    // A missing, oversized or unreadable file thus looks the same as a blank one.
    if (read.failure != platform::RegularFileFailure::none)
        return {};
    return juce::String::fromUTF8 (static_cast<const char*> (read.bytes.getData()), int (read.bytes.getSize())).trim();
}

bool writeTourMarker (const juce::File& marker, const juce::String& installationId)
{
    const auto folder = marker.getParentDirectory();
    folder.createDirectory();
    // Checking the folder itself covers both a failed creation and one that existed already.
    if (! folder.isDirectory())
        return false;
    const auto text = (installationId + "\r\n").toStdString();
    // An empty result from the replacement means success.
    return platform::replaceFileAtomically (marker, text.data(), text.size()).isEmpty();
}
} // namespace tarvelo::ui
