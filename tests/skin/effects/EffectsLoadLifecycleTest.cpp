/*
 * Loads a version 1 effects package and checks how the read ends: at a cancellation, at its byte
 * budget, after a failure, or with packages taken from the shared cache. A process-wide hook
 * counts packages begun and destroyed, and the scripted cancel check reads that count to tell
 * which part of the load it was called from. The count is therefore started before any recording.
 * Tests may edit the fixture's files, and each test's teardown writes them back unedited.
 */
#include "skin/OrderPngDecoder.h"
#include "skin/package/SharedPackageLoad.h"
#include "support/EffectsV1Fixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

// What a version 1 read leaves behind: its cancellation points, its decoded-bytes bound and the
// packages alive after a failure.
namespace tarvelo::skin::native
{
namespace
{
// Globals because the hook is a plain function pointer and can carry no state, and atomic because
// packages can be destroyed on another thread.
std::atomic<int> loadsStarted { 0 };
std::atomic<int> packagesDestroyed { 0 };

// Any event other than a load is counted as a destruction.
void countPackages (Package::HookEvent event, std::thread::id)
{
    (event == Package::HookEvent::load ? loadsStarted : packagesDestroyed).fetch_add (1);
}

// Counts package loads begun and packages destroyed while it lives.
struct PackageCount
{
    PackageCount()
    {
        // The counters are cleared before the hook is installed, so no event of the new count is
        // lost. They and the hook are shared, so only one PackageCount may live at a time.
        loadsStarted = 0;
        packagesDestroyed = 0;
        Package::hook.store (&countPackages);
    }
    ~PackageCount() { Package::hook.store (nullptr); }
    // The destructor removes the hook, so the end of a copy would stop the count of the original.
    PackageCount (const PackageCount&) = delete;
    PackageCount& operator= (const PackageCount&) = delete;

    // Waits for the release thread to destroy as many packages as were loaded.
    static bool allReleased()
    {
        // Gives up after 10,000 waits of at least 1 ms each, about ten seconds, so a package that
        // is never released fails the test and does not hang it.
        for (int i = 0; i < 10'000 && packagesDestroyed.load() < loadsStarted.load(); ++i)
            std::this_thread::sleep_for (std::chrono::milliseconds (1));
        return packagesDestroyed.load() >= loadsStarted.load();
    }
};

// The reader thread's calls of the check, with the package loads begun at each; answers true
// from call number `from` on (counted from 1; 0 never). Calls of the decoding workers answer false
// and are not counted.
class ScriptedCancel
{
public:
    explicit ScriptedCancel (int from) : trueFrom (from) {}

    state::CancelCheck check()
    {
        // Holds this object by pointer, so the ScriptedCancel must outlive the load that uses the
        // check.
        return [this] {
            // How often the workers call varies with their timing. Counting them would give a call
            // number another meaning in each run.
            if (std::this_thread::get_id() != reader)
                return false;
            const std::lock_guard<std::mutex> lock (mutex);
            loadsAtCall.push_back (loadsStarted.load());
            // The size already includes the present call: with from = 3 the answers are false,
            // false, true, and true from then on.
            return trueFrom > 0 && int (loadsAtCall.size()) >= trueFrom;
        };
    }

    [[nodiscard]] std::vector<int> calls() const
    {
        const std::lock_guard<std::mutex> lock (mutex);
        return loadsAtCall;
    }

private:
    // The constructing thread is taken as the reader, so the object must be made on the thread
    // that calls load.
    const std::thread::id reader = std::this_thread::get_id();
    const int trueFrom;
    mutable std::mutex mutex;
    std::vector<int> loadsAtCall;
};

class EffectsLoadLifecycle : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        fixture = new test::EffectsV1Fixture();
        fixture->writer.addShadows();
        fixture->write();
    }
    static void TearDownTestSuite()
    {
        delete fixture;
        fixture = nullptr;
    }
    void TearDown() override
    {
        // The edits are cleared before the rewrite; in the other order the edited files would stay
        // for the next test.
        fixture->writer.clearEdits();
        fixture->rewrite();
    }

    static inline test::EffectsV1Fixture* fixture = nullptr;
};
} // namespace

TEST_F (EffectsLoadLifecycle, CancellationEndsTheReadAtEachPoint)
{
    // Must exist before the recording, which notes loadsStarted at each call.
    const PackageCount count;
    ScriptedCancel recording (0);
    ASSERT_NE (fixture->load (recording.check()), nullptr);
    const auto calls = recording.calls();
    // The reader's own points: the first call, the one before the chassis, the one after it and the
    // one before the first pedal, the last two the last calls made while only the chassis loaded.
    ASSERT_GE (calls.size(), 4u);
    ASSERT_EQ (calls[0], 0);
    ASSERT_EQ (calls[1], 0);
    int lastWithChassisOnly = 0;
    // One load begun means the chassis alone. The last such call comes just before the first
    // pedal's load; i + 1 turns the index into a call number.
    for (std::size_t i = 0; i < calls.size(); ++i)
        if (calls[i] == 1)
            lastWithChassisOnly = int (i) + 1;
    // At 4 or more, the call before the last one is call 3 or later, past the two made before any
    // load began.
    ASSERT_GT (lastWithChassisOnly, 3);

    struct Case
    {
        const char* name;
        int from;
        const char* failure;
    };
    // The call after lastWithChassisOnly already sees a second load begun, so it lies inside the
    // first pedal's package and gives that loader's sentence.
    const Case cases[] {
        { "from the start", 1, "Obsolete FX load request" },
        { "before the chassis", 2, "Obsolete FX load request" },
        { "inside the chassis load", 3, "Obsolete skin load request" },
        { "after the chassis", lastWithChassisOnly - 1, "Obsolete FX load request" },
        { "before the first pedal", lastWithChassisOnly, "Obsolete FX load request" },
        { "inside the first pedal's load", lastWithChassisOnly + 1, "Obsolete skin load request" },
    };
    for (const auto& c : cases)
    {
        // The load count keeps growing over these cases, but the call number alone decides the
        // answer.
        ScriptedCancel cancel (c.from);
        EXPECT_EQ (fixture->loadFailure (cancel.check()), c.failure) << c.name;
    }
}

TEST_F (EffectsLoadLifecycle, TheBoundCountsChassisPedalsAndShadowsAndStopsBeforeTheNextShadowDecodes)
{
    const auto package = fixture->load();
    const auto total = package->decodedBytes;
    // Chassis and pedal packages without shadows, to show that packages alone can pass the bound.
    auto packagesOnly = package->chassis->decodedArtworkBytes;
    for (const auto& slot : package->pedals)
        packagesOnly += slot.package->decodedArtworkBytes;
    // The last shadow of the last pedal is the last image the read decodes, so a budget just short
    // of the total must stop there.
    const auto lastShadow = package->pedals[4].receiverShadows.back();
    const auto lastShadowBytes = std::uint64_t (lastShadow.w) * std::uint64_t (lastShadow.h) * 4;

    const auto decodesOf = [&] (std::uint64_t budget, std::string& failure) {
        // The counter runs on across loads, so only its difference belongs to this one.
        const auto before = pngDecodeCalls();
        failure = fixture->loadFailure ({}, false, budget);
        return pngDecodeCalls() - before;
    };
    std::string failure;
    const auto allDecodes = decodesOf (total, failure);
    EXPECT_EQ (failure, "");
    // One byte short, and exactly one decode fewer: the size is added and compared before the
    // image is decoded.
    EXPECT_EQ (decodesOf (total - 1, failure), allDecodes - 1);
    EXPECT_EQ (failure, "FX decoded package exceeds memory budget");
    // Everything before the last shadow fits exactly, and the read stops at the same place.
    EXPECT_EQ (decodesOf (total - lastShadowBytes, failure), allDecodes - 1);
    EXPECT_EQ (failure, "FX decoded package exceeds memory budget");
    EXPECT_EQ (fixture->loadFailure ({}, false, packagesOnly - 1), "FX decoded package exceeds memory budget");
    // Zero is a bound like any other and does not mean unlimited.
    EXPECT_EQ (fixture->loadFailure ({}, false, 0), "FX decoded package exceeds memory budget");
    EXPECT_GT (kVersion1DecodedBudget, total);
}

TEST_F (EffectsLoadLifecycle, AFailedReadLeavesNoPackageAlive)
{
    // A digest of the right length that does not match, placed at the last pedal so that every
    // package has been loaded when the read fails.
    fixture->writer.set ("pedals/4/shadowBySlot/4/sha256", juce::String::repeatedString ("0", 64));
    fixture->rewrite();
    for (const bool shared : { false, true })
    {
        // Made inside the loop, so each way of loading starts from zero.
        const PackageCount count;
        const auto liveBefore = liveSharedPackageEntries();
        EXPECT_EQ (fixture->loadFailure ({}, shared), "FX shadow hash mismatch");
        // The chassis and five pedals.
        EXPECT_EQ (loadsStarted.load(), 6) << shared;
        // Destruction happens on the release thread after the load has returned, so the exact
        // count may be compared only after this wait.
        EXPECT_TRUE (PackageCount::allReleased()) << shared;
        EXPECT_EQ (packagesDestroyed.load(), 6) << shared;
        EXPECT_EQ (liveSharedPackageEntries(), liveBefore) << shared;
    }
}

TEST_F (EffectsLoadLifecycle, ASharedReadTakesItsPackagesFromTheCache)
{
    const PackageCount count;
    const auto first = fixture->load ({}, true);
    const auto second = fixture->load ({}, true);
    EXPECT_TRUE (first->shared);
    // Checked before the unshared load below, which begins loads of its own. Six for two reads
    // means that the second began none.
    EXPECT_EQ (loadsStarted.load(), 6);
    EXPECT_EQ (first->chassis, second->chassis);
    for (std::size_t e = 0; e < kPedalCount; ++e)
        EXPECT_EQ (first->pedals[e].package, second->pedals[e].package) << e;
    const auto unshared = fixture->load();
    // The shared chassis is still alive here, yet a read without sharing does not take it.
    EXPECT_NE (unshared->chassis, first->chassis);
}
} // namespace tarvelo::skin::native
