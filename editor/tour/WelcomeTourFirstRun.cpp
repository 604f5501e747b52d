#include "editor/support/ShowingCheck.h"
#include "editor/tour/WelcomeTour.h"
#include "platform/NamedLock.h"

// The tour's timer: the first-run check that shows the tour once per installation id, across
// the editors of this process (the last handled id) and of other processes (the marker file
// under the machine-wide lock).
namespace tarvelo::ui
{
namespace
{
juce::String& lastHandledInstallationId()
{
    static juce::String id;
    return id;
}
} // namespace

bool WelcomeTour::isOwnerOnScreen() const
{
    const auto* parent = getParentComponent();
    return parent != nullptr && isComponentShowing (*parent);
}

void WelcomeTour::timerCallback()
{
    if (! isOwnerOnScreen())
        return;
    if (readyCheck && ! readyCheck())
    {
        startTimer (kReadyRetryMs);
        return;
    }
    if (pendingShow)
    {
        show();
        stopTimer();
        return;
    }
    if (installationId.isEmpty())
        installationId = readTourIdFile (places.installationIdFile);
    if (installationId.isEmpty())
        retryOrStop (kIdTries, kIdRetryMs);
    else
        handleInstallationId();
}

void WelcomeTour::handleInstallationId()
{
    if (installationId == lastHandledInstallationId())
    {
        stopTimer();
        return;
    }
    platform::NamedLock lock (places.lockName);
    if (! lock.enter (0))
    {
        retryOrStop (kLockTries, kLockRetryMs);
        return;
    }
    if (readTourIdFile (places.markerFile) != installationId)
    {
        show();
        if (writeTourMarker (places.markerFile, installationId))
            retries = 0;
    }
    lastHandledInstallationId() = installationId;
    lock.exit();
    stopTimer();
}

void WelcomeTour::retryOrStop (int tries, int intervalMs)
{
    if (++retries < tries)
        startTimer (intervalMs);
    else
        stopTimer();
}
} // namespace tarvelo::ui
