/*
 * Runs the tour's first-run check against real files, a real named lock and real timers, and
 * watches when it shows, retries or gives up. The fixture gives each test its own folders and lock
 * name, a TourOwner starts the check, and runCheck pumps messages while it records the timer
 * interval after each counted try. Child processes stand for another holder of the lock and for a
 * later run of the plug-in, which are needed because the tour remembers the last handled id for
 * the whole process.
 */
#include "editor/tour/WelcomeTour.h"

#include "editor/settings/SettingsFiles.h"
#include "editor/tour/TourTestSupport.h"
#include "platform/NamedLock.h"
#include "support/MessagePump.h"
#include "support/ScopedShowingOverride.h"
#include "support/ScopedWatchdog.h"
#include "support/TestChildProcess.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace tarvelo::ui
{
namespace
{
using test::TourOwner;
using test::TourPlacesFixture;

// The longest retry run here takes about 3.7 seconds (180 ms, then seven waits of 500 ms), so this
// bound is reached only when something hangs.
constexpr int kCheckTimeoutMs = 10000;
constexpr int kWatchdogMs = 30000;

// The timer intervals after each counted try (0 once the timer stopped), until the tour shows or
// its timer stops.
std::vector<int> runCheck (WelcomeTour& tour)
{
    std::vector<int> intervals;
    // Starts from the present count, so tries made before the call are not recorded.
    int seen = tour.getRetries();
    tarvelo::test::pumpMessagesUntil (
        [&]
        {
            // One entry is added per look, so the list has one number per try as long as messages
            // are pumped more often than the timer fires.
            if (tour.getRetries() > seen)
            {
                seen = tour.getRetries();
                intervals.push_back (tour.isTimerRunning() ? tour.getTimerInterval() : 0);
            }
            return tour.isVisible() || ! tour.isTimerRunning();
        },
        kCheckTimeoutMs);
    return intervals;
}

// Holds the named lock until the parent posts "release".
const tarvelo::test::ChildRole holdTourLock { "holdTourLock", [] (const juce::StringArray& args, const tarvelo::test::Mailbox& mailbox) {
    platform::NamedLock lock (args[0]);
    return tarvelo::test::reportAndHold (mailbox, lock.enter (0), -1);
} };

// Another run of the plug-in: one tour's first-run check in a fresh process, with the program-data
// folder and lock name given; posts "result" "shown" or "hidden".
const tarvelo::test::ChildRole runTourCheck { "runTourCheck", [] (const juce::StringArray& args, const tarvelo::test::Mailbox& mailbox) {
    // The override belongs to one process, so the child needs its own: its tour has no window on
    // screen either.
    const tarvelo::test::ScopedShowingOverride showing (true);
    TourOwner owner (tourInstallPlaces (juce::File (args[0]), args[1]));
    runCheck (owner.tour);
    mailbox.post ("result", owner.tour.isVisible() ? "shown" : "hidden");
    return 0;
} };

// Members are destroyed in reverse order, so the watchdog, declared first, still covers the
// clean-up of the others. The id is new for each test, because an id already handled in this
// process would keep the tour hidden.
class WelcomeTourFirstRun : public ::testing::Test
{
protected:
    tarvelo::test::ScopedWatchdog watchdog { "the tour's first-run check", kWatchdogMs };
    tarvelo::test::ScopedShowingOverride showing { true };
    TourPlacesFixture fixture;
    const juce::String id = juce::Uuid().toDashedString();

    juce::String marker() const { return fixture.places.markerFile.loadFileAsString(); }
};
} // namespace

TEST_F (WelcomeTourFirstRun, WithoutAnIdFileItTriesFourTimesASecondApartThenStops)
{
    TourOwner owner (fixture.places);
    // The timer already runs when the constructor returns, with 180 ms before the first look.
    EXPECT_EQ (owner.tour.getTimerInterval(), 180);
    // The first three failed tries each set a wait of one second. The fourth stops the timer,
    // which runCheck records as 0.
    EXPECT_EQ (runCheck (owner.tour), (std::vector<int> { 1000, 1000, 1000, 0 }));
    EXPECT_FALSE (owner.tour.isVisible());
    EXPECT_FALSE (fixture.places.markerFile.exists());
}

TEST_F (WelcomeTourFirstRun, AnIdFileThatIsAFifoReadsAsNoIdWithoutBlocking)
{
    fixture.places.installationIdFile.getParentDirectory().createDirectory();
    // A plain open for reading on a FIFO without a writer blocks, which would hang the message
    // thread until the watchdog steps in. The path exists here, yet the tries must run as if there
    // were no id file.
    ASSERT_EQ (mkfifo (fixture.places.installationIdFile.getFullPathName().toRawUTF8(), 0600), 0);
    TourOwner owner (fixture.places);
    EXPECT_EQ (runCheck (owner.tour), (std::vector<int> { 1000, 1000, 1000, 0 }));
    EXPECT_FALSE (owner.tour.isVisible());
}

TEST_F (WelcomeTourFirstRun, WhileAnotherProcessHoldsTheLockItTriesEightTimesThenStops)
{
    fixture.writeInstallationId (id + "\n");
    tarvelo::test::TestChildProcess holder ("holdTourLock", { fixture.lockFile.name });
    ASSERT_TRUE (holder.started());
    // The tour may start only after the child reports that it has the lock, or the first try could
    // win it.
    ASSERT_EQ (holder.waitFor ("entered", 10000), juce::String ("held"));

    TourOwner owner (fixture.places);
    // A busy lock is retried faster and more often than a missing id: seven waits of half a
    // second, then the eighth try stops.
    EXPECT_EQ (runCheck (owner.tour), (std::vector<int> { 500, 500, 500, 500, 500, 500, 500, 0 }));
    EXPECT_FALSE (owner.tour.isVisible());
    holder.mailbox().post ("release");
    EXPECT_EQ (holder.waitForExit (10000), juce::uint32 (0));
}

TEST_F (WelcomeTourFirstRun, AMarkerEqualToTheIdShowsNoTour)
{
    // The spaces and line ending around the id differ from those in the marker, so the match must
    // ignore surrounding white space.
    fixture.writeInstallationId ("  " + id + "\r\n");
    fixture.places.markerFile.getParentDirectory().createDirectory();
    fixture.places.markerFile.replaceWithText (id + "\r\n");
    TourOwner owner (fixture.places);
    // The list is empty because the timer stops without a counted try: a matching marker is a
    // final answer, not a failure to retry.
    EXPECT_TRUE (runCheck (owner.tour).empty());
    EXPECT_FALSE (owner.tour.isVisible());
    EXPECT_FALSE (owner.tour.isTimerRunning());
}

TEST_F (WelcomeTourFirstRun, ANewIdShowsTheTourOnceAndMarksItForThisProcessAndTheNext)
{
    fixture.writeInstallationId (id);
    {
        // The inner scope destroys the first tour before the second is made, so what stops the
        // second is remembered outside the tour object.
        TourOwner first (fixture.places);
        runCheck (first.tour);
        EXPECT_TRUE (first.tour.isVisible());
        EXPECT_EQ (first.tour.getStep(), 0);
        EXPECT_FALSE (first.tour.isTimerRunning());
        EXPECT_EQ (fixture.places.markerFile.getSiblingFile ("QuorvaneAppearance.settings"),
                   appearanceSettingsFile());
        // The marker holds the id as trimmed text with a CRLF ending, although the id file here
        // has no line ending.
        EXPECT_EQ (marker(), id + "\r\n");
    }
    // A second editor of this process stops at the last handled id, even with the marker gone.
    ASSERT_TRUE (fixture.places.markerFile.deleteFile());
    TourOwner second (fixture.places);
    runCheck (second.tour);
    EXPECT_FALSE (second.tour.isVisible());
    EXPECT_FALSE (second.tour.isTimerRunning());
    EXPECT_FALSE (fixture.places.markerFile.exists());
}

TEST_F (WelcomeTourFirstRun, AMarkerThatCannotBeWrittenStillShowsTheTourAndShowsItAgainNextRun)
{
    fixture.writeInstallationId (id);
    // A folder at the marker's path makes writing a file there fail.
    ASSERT_TRUE (fixture.places.markerFile.createDirectory());
    {
        TourOwner owner (fixture.places);
        runCheck (owner.tour);
        EXPECT_TRUE (owner.tour.isVisible());
        EXPECT_TRUE (fixture.places.markerFile.isDirectory());
    }
    // A new process is needed here: this one remembers the id as handled and would hide the tour
    // whatever the marker says.
    tarvelo::test::TestChildProcess nextRun ("runTourCheck", { fixture.programData.getFullPathName(), fixture.lockFile.name });
    ASSERT_TRUE (nextRun.started());
    EXPECT_EQ (nextRun.waitFor ("result", 20000), juce::String ("shown")) << nextRun.output();
}

TEST_F (WelcomeTourFirstRun, WhileTheReadyCheckRefusesTheStartWaitsAndRetriesEveryHalfSecond)
{
    fixture.writeInstallationId (id);
    TourOwner owner (fixture.places);
    bool ready = false;
    // The check reads the local variable by reference, so setting ready later is enough to let the
    // next try through.
    owner.tour.readyCheck = [&] { return ready; };
    // The change from 180 to 500 ms shows that a try has run and was refused.
    ASSERT_TRUE (tarvelo::test::pumpMessagesUntil ([&] { return owner.tour.getTimerInterval() == 500; }, kCheckTimeoutMs));
    EXPECT_FALSE (owner.tour.isVisible());
    // A refused start must leave no marker, or the tour would count as seen without having been
    // shown.
    EXPECT_FALSE (fixture.places.markerFile.exists());

    ready = true;
    runCheck (owner.tour);
    EXPECT_TRUE (owner.tour.isVisible());
}

TEST_F (WelcomeTourFirstRun, AReplayRefusedByTheReadyCheckIsPendingAndShownOnceAllowed)
{
    TourOwner owner (fixture.places);
    bool ready = false;
    owner.tour.readyCheck = [&] { return ready; };
    // No id file exists in this test, so the tour can appear only through the pending replay and
    // not through the first-run check.
    owner.tour.show();
    EXPECT_TRUE (owner.tour.isShowPending());
    EXPECT_FALSE (owner.tour.isVisible());
    EXPECT_EQ (owner.tour.getTimerInterval(), 500);

    ready = true;
    ASSERT_TRUE (tarvelo::test::pumpMessagesUntil ([&] { return owner.tour.isVisible(); }, kCheckTimeoutMs));
    EXPECT_FALSE (owner.tour.isShowPending());
    EXPECT_FALSE (owner.tour.isTimerRunning());
}

TEST_F (WelcomeTourFirstRun, NothingHappensWhileTheOwnerIsNotOnScreen)
{
    fixture.writeInstallationId (id);
    // Hides the owner again on top of the fixture's override, and is undone first when the test
    // ends.
    const tarvelo::test::ScopedShowingOverride hidden (false);
    TourOwner owner (fixture.places);
    // The condition is never true, so this simply pumps for 600 ms, time for three ticks of 180
    // ms. Those ticks must neither count as tries nor change the interval.
    tarvelo::test::pumpMessagesUntil ([] { return false; }, 600);
    EXPECT_TRUE (owner.tour.isTimerRunning());
    EXPECT_EQ (owner.tour.getTimerInterval(), 180);
    EXPECT_EQ (owner.tour.getRetries(), 0);
    EXPECT_FALSE (fixture.places.markerFile.exists());
}
} // namespace tarvelo::ui
