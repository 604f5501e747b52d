#pragma once

#include "editor/tour/WelcomeTour.h"
#include "support/ScopedEnvironment.h"
#include "support/ScopedLockFile.h"
#include "support/ScopedTempFolder.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace tarvelo::ui::test
{
// A left-button event on the component at a local position, as JUCE builds it.
inline juce::MouseEvent mouseAt (juce::Component& component, juce::Point<int> at)
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), at.toFloat(),
                             juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier), 1.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                             &component, &component, now, at.toFloat(), now, 1, false);
}

// A tour of the given size over a parent of the same size.
struct TourOwner
{
    explicit TourOwner (TourInstallPlaces places, int width = 1600, int height = 900) : tour (std::move (places))
    {
        parent.setSize (width, height);
        parent.addChildComponent (tour);
        tour.setBounds (parent.getLocalBounds());
    }

    juce::Component parent;
    WelcomeTour tour;
};

// The first-run places of one test: a program-data folder, a lock name and a user settings folder
// (HOME and XDG_CONFIG_HOME), where the marker goes, of its own.
struct TourPlacesFixture
{
    tarvelo::test::ScopedTempFolder folder;
    tarvelo::test::ScopedEnvironment home { "HOME", folder.file ("home").getFullPathName().toStdString() };
    tarvelo::test::ScopedEnvironment config { "XDG_CONFIG_HOME", folder.file ("config").getFullPathName().toStdString() };
    tarvelo::test::ScopedEnvironment appearance { "QUORVANE_APPEARANCE_SETTINGS_FILE", std::nullopt };
    tarvelo::test::ScopedLockFile lockFile { tarvelo::test::uniqueLockName() };
    juce::File programData = folder.file ("share");
    TourInstallPlaces places = tourInstallPlaces (programData, lockFile.name);

    void writeInstallationId (const juce::String& text) const
    {
        places.installationIdFile.getParentDirectory().createDirectory();
        places.installationIdFile.replaceWithText (text);
    }
};
} // namespace tarvelo::ui::test
