#pragma once

#include <juce_core/juce_core.h>

// What the tour's first-run check reads, writes and locks: the installer's id file, the marker of
// the id the tour was last shown for, and the machine-wide lock between editors. [any]
namespace tarvelo::ui
{
struct TourInstallPlaces
{
    juce::File installationIdFile;
    juce::File markerFile;
    juce::String lockName;
};

// "QUORVANE Factory/installation-id" in the program-data folder, "tour-installation-id" beside the
// appearance settings file, and the lock of that name.
TourInstallPlaces tourInstallPlaces (const juce::File& programDataFolder, const juce::String& lockName);

// The machine's program-data folder and the lock "Corvo-QUORVANE-install-tour".
TourInstallPlaces standardTourInstallPlaces();

// The trimmed text of a regular file of at most a few kilobytes; empty for anything else.
juce::String readTourIdFile (const juce::File& file);

// Creates the folder and writes the id followed by "\r\n"; whether it was written.
bool writeTourMarker (const juce::File& marker, const juce::String& installationId);
} // namespace tarvelo::ui
