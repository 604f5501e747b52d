/*
 * Opens matrix pages on macro artwork written by a fixture and follows the load from the
 * environment to the painted knob. Building a page looks up a manifest and, if there is one,
 * queues a load on the shared pool; the loading thread reads the frames and posts its result as a
 * message. The status property then changes from "loading" to "ready" or an error text, which a
 * test sees only after dispatching messages. The environment therefore has to be set before the
 * rig is built. The concurrency tests replace the frame reader to hold, count or record reads.
 */
#include "editor/controls/ParameterRotary.h"
#include "pages/matrix/MacroArtworkJob.h"
#include "pages/matrix/MacroArtworkPool.h"
#include "pages/matrix/MatrixMacroArtwork.h"
#include "support/MacroArtworkFixture.h"
#include "pages/matrix/MatrixPageRig.h"
#include "support/MessagePump.h"
#include "support/ScopedEnvironment.h"
#include "support/ScopedWatchdog.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace tarvelo::ui
{
namespace
{
namespace support = tarvelo::test;
using support::MacroArtworkFixture;
using support::ScopedEnvironment;
using skin::native::MatrixMacroFrameReader;

// The limit for one wait, not a delay: waits end as soon as their condition holds. Tests with
// several waits give their watchdog a multiple of it.
constexpr int kWaitMs = 30'000;

// Gives a void value for a page that started no load, as the property is then missing.
juce::var statusOf (const ModMatrixPage& page) { return page.getProperties()[kMatrixArtworkStatusProperty]; }

// Sleeps without dispatching messages, so a result posted meanwhile is still undelivered when this
// returns.
bool waitForIdlePool()
{
    const auto until = juce::Time::getMillisecondCounter() + kWaitMs;
    while (macroArtworkPool().getNumJobs() > 0)
    {
        if (juce::Time::getMillisecondCounter() > until)
            return false;
        juce::Thread::sleep (1);
    }
    return true;
}

// The environment of one test: its own home and skin root, the manifest variable and the proof
// switch as given.
struct ArtworkEnvironment
{
    ArtworkEnvironment (const juce::File& skinRoot, std::optional<std::string> manifest = std::nullopt,
                        std::optional<std::string> proof = std::nullopt)
        : root ("QUORVANE_SKIN_ROOT", skinRoot.getFullPathName().toStdString()),
          variable (kMatrixMacroManifestVariable, std::move (manifest)),
          allowProof ("QUORVANE_ALLOW_SKIN_PROOF", std::move (proof))
    {
    }

    // Members are built in this order: the folder has to exist before HOME is set to its path, and
    // it is destroyed last.
    support::ScopedTempFolder homeFolder;
    ScopedEnvironment home { "HOME", homeFolder.root.getFullPathName().toStdString() };
    ScopedEnvironment root;
    ScopedEnvironment variable;
    ScopedEnvironment allowProof;
};

// A frame reader for one scope that runs `onRead` with the file before reading it; the test waits
// for the pool to be idle before the previous reader returns.
struct ScopedFrameReader
{
    // onRead runs on the loading thread, so whatever it shares with the test needs a lock. The
    // real read follows with the same maxBytes, so the loader still gets the file's own data.
    explicit ScopedFrameReader (std::function<void (const juce::File&)> onRead)
        : previous (skin::native::replaceMatrixMacroFrameReader ([onRead] (const juce::File& file, std::size_t maxBytes) {
              onRead (file);
              return platform::readRegularFile (file, maxBytes);
          }))
    {
    }
    ~ScopedFrameReader()
    {
        // A load still running could call onRead, which refers to the test's own variables. For
        // the same reason a reader has to be declared after the gate or list it uses, so that it
        // is destroyed first.
        EXPECT_TRUE (waitForIdlePool());
        skin::native::replaceMatrixMacroFrameReader (std::move (previous));
    }
    MatrixMacroFrameReader previous;
};

// Holds the loading thread at its nth read until released.
struct ReadGate
{
    // Counts every read but blocks only the one numbered holdAt. The wait gives up the mutex,
    // which lets waitUntilHeld, release and readCount in, and its time limit frees the loading
    // thread if release is never called.
    void onRead (const juce::File&)
    {
        std::unique_lock<std::mutex> lock (mutex);
        if (++reads != holdAt)
            return;
        reached = true;
        changed.notify_all();
        changed.wait_for (lock, std::chrono::milliseconds (kWaitMs), [this] { return released; });
    }

    // Returns false if the load did not reach that read in time. The wait tests the flag, so a
    // read that was held before this call is seen too.
    bool waitUntilHeld()
    {
        std::unique_lock<std::mutex> lock (mutex);
        return changed.wait_for (lock, std::chrono::milliseconds (kWaitMs), [this] { return reached; });
    }

    void release()
    {
        const std::lock_guard<std::mutex> lock (mutex);
        released = true;
        changed.notify_all();
    }

    int readCount()
    {
        const std::lock_guard<std::mutex> lock (mutex);
        return reads;
    }

    int holdAt = 10;
    std::mutex mutex;
    std::condition_variable changed;
    int reads = 0;
    bool reached = false;
    bool released = false;
};

juce::Colour knobCentre (ModMatrixPage& page, int macro)
{
    auto& knob = page.getPalette().getKnob (macro);
    const auto image = knob.createComponentSnapshot (knob.getLocalBounds());
    return image.getPixelAt (image.getWidth() / 2, image.getHeight() / 2);
}

// Any value but "loading" ends the wait, an error text or a missing property included, so callers
// check the status afterwards.
bool waitForStatus (const ModMatrixPage& page)
{
    return support::pumpMessagesUntil ([&page] { return statusOf (page) != juce::var ("loading"); }, kWaitMs);
}

TEST (MatrixMacroArtworkPage, NoManifestStartsNoLoad)
{
    const support::ScopedWatchdog watchdog ("macro artwork without a manifest", kWaitMs);
    MacroArtworkFixture fixture;
    {
        const ArtworkEnvironment noRoot (juce::File(), std::nullopt);
        // Replaces the root set one line above, so the page is built with a relative one.
        const ScopedEnvironment relativeRoot ("QUORVANE_SKIN_ROOT", "relative/skins");
        test::MatrixPageRig rig (true);
        EXPECT_FALSE (rig.page->getProperties().contains (kMatrixArtworkStatusProperty));
        EXPECT_EQ (macroArtworkPool().getNumJobs(), 0);
        EXPECT_FALSE (rig.page->getPalette().getMacroLook().isLoading());
    }
    // The skin root is usable this time, but a relative path in the variable is not passed over in
    // favour of it: no manifest results.
    const ArtworkEnvironment relativeVariable (fixture.skinRoot, "matrix/macros.json");
    test::MatrixPageRig rig (true);
    EXPECT_FALSE (rig.page->getProperties().contains (kMatrixArtworkStatusProperty));
    EXPECT_EQ (macroArtworkPool().getNumJobs(), 0);
    EXPECT_FALSE (macroArtworkManifest().has_value());
}

TEST (MatrixMacroArtworkPage, ALoadedArtworkDrawsTheKnobs)
{
    const support::ScopedWatchdog watchdog ("macro artwork load", 2 * kWaitMs);
    MacroArtworkFixture fixture;
    const ArtworkEnvironment environment (fixture.skinRoot);
    EXPECT_EQ (macroArtworkManifest(), fixture.manifest);
    test::MatrixPageRig rig (true);
    auto& look = rig.page->getPalette().getMacroLook();
    // Holds even if the loading thread is already done, as its result waits in the message queue
    // until waitForStatus dispatches it.
    EXPECT_EQ (statusOf (*rig.page), juce::var ("loading"));
    EXPECT_TRUE (look.isLoading());

    ASSERT_TRUE (waitForStatus (*rig.page));
    EXPECT_EQ (statusOf (*rig.page), juce::var ("ready"));
    EXPECT_FALSE (look.isLoading());
    ASSERT_NE (look.getArtwork(), nullptr);
    // The middle of frames 0 to 128 is 0.5 * 128 = 64.
    rig.page->getPalette().getKnob (2).setValue (0.5, juce::dontSendNotification);
    EXPECT_EQ (knobCentre (*rig.page, 2), MacroArtworkFixture::frameColour (2, 64));
}

// Unlike rig (true), rig (false) leaves the look's isLoading false during the load, so the knobs
// are not blanked, although the page reports the same status.
TEST (MatrixMacroArtworkPage, TheStandardLayoutDrawsItsKnobsWhileLoading)
{
    const support::ScopedWatchdog watchdog ("macro artwork load", 2 * kWaitMs);
    MacroArtworkFixture fixture;
    const ArtworkEnvironment environment (juce::File(), fixture.manifest.getFullPathName().toStdString());
    test::MatrixPageRig rig (false);
    EXPECT_EQ (statusOf (*rig.page), juce::var ("loading"));
    EXPECT_FALSE (rig.page->getPalette().getMacroLook().isLoading());
    ASSERT_TRUE (waitForStatus (*rig.page));
    EXPECT_EQ (statusOf (*rig.page), juce::var ("ready"));
}

TEST (MatrixMacroArtworkPage, AFailedLoadShowsItsTextAndKeepsTheDrawnKnobs)
{
    const support::ScopedWatchdog watchdog ("failed macro artwork loads", 4 * kWaitMs);
    struct Case
    {
        const char* name;
        const char* skinFolder;
        std::function<void (MacroArtworkFixture&)> change;
        std::optional<std::string> proof;
        juce::String status;
    };
    // toRawUTF8 below points into this string, so it has to outlive the cases.
    const auto digestFolder = juce::String::repeatedString ("0f", 32) + "/skins";
    const std::vector<Case> cases {
        { "a frame missing", "skins", [] (auto& f) { f.frameFile (1, 3).deleteFile(); }, std::nullopt,
          "Missing or oversized matrix macro frame" },
        { "a proof without the switch", "skins", [] (auto& f) {
              f.document.getDynamicObject()->setProperty ("proofOnly", true);
              f.writeManifest();
          }, std::nullopt, "Matrix macro artwork is still a proof" },
        { "a proof with the switch", "skins", [] (auto& f) {
              f.document.getDynamicObject()->setProperty ("proofOnly", true);
              f.writeManifest();
          }, "1", "ready" },
        { "shared artwork metadata that differs", digestFolder.toRawUTF8(), [] (auto&) {}, std::nullopt,
          "Installed shared artwork metadata differs from this build" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        MacroArtworkFixture fixture (8, c.skinFolder);
        // The change comes before the rig, since the page starts its load while it is being built.
        c.change (fixture);
        const ArtworkEnvironment environment (fixture.skinRoot, std::nullopt, c.proof);
        test::MatrixPageRig rig (true);
        // Taken before any message is dispatched, so this is the blank knob of a running load;
        // after a failure the centre has to look different.
        const auto drawn = knobCentre (*rig.page, 0);
        ASSERT_TRUE (waitForStatus (*rig.page));
        EXPECT_EQ (statusOf (*rig.page).toString(), c.status);
        const auto& look = rig.page->getPalette().getMacroLook();
        EXPECT_FALSE (look.isLoading());
        EXPECT_EQ (look.getArtwork() != nullptr, c.status == "ready");
        if (look.getArtwork() == nullptr)
            EXPECT_NE (knobCentre (*rig.page, 0), drawn) << "drawn by the look again, not blank";
    }
}

TEST (MatrixMacroArtworkConcurrency, APageDestroyedBetweenFramesGetsNothingPosted)
{
    const support::ScopedWatchdog watchdog ("macro artwork cancellation", 2 * kWaitMs);
    MacroArtworkFixture fixture;
    ReadGate gate;
    const ScopedFrameReader reader ([&gate] (const juce::File& file) { gate.onRead (file); });

    // A second page without a load of its own: a result delivered to the wrong page would set its
    // status.
    std::unique_ptr<test::MatrixPageRig> bystander;
    {
        const ArtworkEnvironment none (juce::File(), "relative.json");
        bystander = std::make_unique<test::MatrixPageRig> (true);
    }
    const ArtworkEnvironment environment (fixture.skinRoot);
    auto loading = std::make_unique<test::MatrixPageRig> (true);
    ASSERT_TRUE (gate.waitUntilHeld());
    // The page goes while the loading thread is held in its tenth read. Releasing first could let
    // further frames be read before the cancellation, and the count below would vary.
    loading.reset();
    gate.release();
    ASSERT_TRUE (waitForIdlePool());
    support::pumpPendingMessages();
    EXPECT_EQ (gate.readCount(), gate.holdAt) << "the load stopped at the next frame";
    EXPECT_FALSE (bystander->page->getProperties().contains (kMatrixArtworkStatusProperty));
}

// Runs the load directly on the test's thread, without the pool. With the cancelled flag set it
// returns false and posts nothing; with the flag cleared it returns true, but the page changes
// only once messages are dispatched.
TEST (MatrixMacroArtworkConcurrency, AResultIsPostedOnlyWhileTheRequestStands)
{
    MacroArtworkFixture fixture;
    const ArtworkEnvironment environment (juce::File(), "relative.json");
    test::MatrixPageRig rig (true);
    MacroArtworkRequest request { rig.page.get(), fixture.manifest, false, std::make_shared<std::atomic<bool>> (true) };
    EXPECT_FALSE (runMacroArtworkLoad (request));
    support::pumpPendingMessages();
    EXPECT_FALSE (rig.page->getProperties().contains (kMatrixArtworkStatusProperty));

    request.cancelled->store (false);
    EXPECT_TRUE (runMacroArtworkLoad (request));
    EXPECT_FALSE (rig.page->getProperties().contains (kMatrixArtworkStatusProperty)) << "delivered by message";
    support::pumpPendingMessages();
    EXPECT_EQ (statusOf (*rig.page), juce::var ("ready"));
}

TEST (MatrixMacroArtworkConcurrency, AJobAskedToExitStopsAtTheNextFrame)
{
    const support::ScopedWatchdog watchdog ("macro artwork job exit", 2 * kWaitMs);
    MacroArtworkFixture fixture;
    ReadGate gate;
    const ScopedFrameReader reader ([&gate] (const juce::File& file) { gate.onRead (file); });
    const ArtworkEnvironment environment (juce::File(), "relative.json");
    test::MatrixPageRig rig (true);

    struct Job : juce::ThreadPoolJob
    {
        explicit Job (MacroArtworkRequest r) : juce::ThreadPoolJob ("exit test"), request (std::move (r)) {}
        JobStatus runJob() override
        {
            posted = runMacroArtworkLoad (request);
            return jobHasFinished;
        }
        MacroArtworkRequest request;
        // Starts as true, so a later false proves that runJob got its result.
        std::atomic<bool> posted { true };
    };
    juce::ThreadPool pool (1);
    // The cancelled flag stays false, so only the pool's request to exit can stop this load.
    Job job ({ rig.page.get(), fixture.manifest, false, std::make_shared<std::atomic<bool>> (false) });
    pool.addJob (&job, false);
    ASSERT_TRUE (gate.waitUntilHeld());
    // Asks the running job to exit and, with a timeout of 0, returns without waiting; the job is
    // still held in its read.
    pool.removeJob (&job, true, 0);
    gate.release();
    // The job lives on the stack and the pool does not own it, so it has to finish before the
    // scope ends. The reader's destructor watches only the shared pool.
    ASSERT_TRUE (pool.waitForJobToFinish (&job, kWaitMs));
    EXPECT_FALSE (job.posted);
    EXPECT_EQ (gate.readCount(), gate.holdAt);
    support::pumpPendingMessages();
    EXPECT_FALSE (rig.page->getProperties().contains (kMatrixArtworkStatusProperty));
}

TEST (MatrixMacroArtworkConcurrency, PagesOpenedOneAfterAnotherLoadInTurnOnOneThread)
{
    const support::ScopedWatchdog watchdog ("two macro artwork loads", 2 * kWaitMs);
    MacroArtworkFixture first, second;
    std::mutex mutex;
    std::vector<std::pair<std::thread::id, bool>> reads; // thread, whether of the first manifest
    const auto firstFolder = first.manifest.getParentDirectory();
    const ScopedFrameReader reader ([&] (const juce::File& file) {
        const std::lock_guard<std::mutex> lock (mutex);
        reads.emplace_back (std::this_thread::get_id(), file.isAChildOf (firstFolder));
    });

    std::unique_ptr<test::MatrixPageRig> one, two;
    {
        // A page takes its manifest while it is built, so the variable may change again before the
        // load is done.
        const ArtworkEnvironment environment (juce::File(), first.manifest.getFullPathName().toStdString());
        one = std::make_unique<test::MatrixPageRig> (true);
    }
    {
        const ArtworkEnvironment environment (juce::File(), second.manifest.getFullPathName().toStdString());
        two = std::make_unique<test::MatrixPageRig> (true);
    }
    ASSERT_TRUE (waitForStatus (*one->page));
    ASSERT_TRUE (waitForStatus (*two->page));
    EXPECT_EQ (statusOf (*one->page), juce::var ("ready"));
    EXPECT_EQ (statusOf (*two->page), juce::var ("ready"));
    EXPECT_EQ (macroArtworkPool().getNumThreads(), 1);

    const std::lock_guard<std::mutex> lock (mutex);
    ASSERT_EQ (reads.size(), 2u * 516u);
    // Entries 0 to 515 belong to the first manifest and 516 to 1031 to the second: the loads do
    // not mix, and all reads share one thread.
    for (size_t n = 0; n < reads.size(); ++n)
    {
        EXPECT_EQ (reads[n].first, reads[0].first);
        EXPECT_EQ (reads[n].second, n < 516u) << n;
    }
}
} // namespace
} // namespace tarvelo::ui
