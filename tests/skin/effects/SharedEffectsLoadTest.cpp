/*
 * Requests packages through the registry and judges each answer by pointer identity, by how far
 * the parse count has moved and by the number of live entries. The parse count is shared between
 * fixtures, so tests compare it with a value taken just before the step they check. Most tests go
 * through a requests helper whose descriptor file they may damage and restore. The placement test
 * calls the loader directly and also counts package loads through the global hook, which shows
 * which parts of a package were loaded again.
 */
#include "support/DestinationDescriptorFixture.h"
#include "support/SharedEffectsRequests.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

// The shared loading of effects packages: the descriptor proved on every request, the key, the
// reuse of a live package and of the caller's own, the cancellation points and what a failure
// leaves behind.
namespace tarvelo::skin::native
{
namespace
{
using test::kLeftToRightPlacement;

// Answers true from call number `from` on (counted from 1).
state::CancelCheck cancelFrom (int from, std::shared_ptr<std::atomic<int>> calls = std::make_shared<std::atomic<int>>())
{
    // fetch_add returns the old count, so adding 1 gives the number of this call: with from = 2
    // the first call compares 1 >= 2 and the second 2 >= 2. The counter sits behind a shared_ptr
    // so that copies of the check go on counting together.
    return [from, calls] { return calls->fetch_add (1) + 1 >= from; };
}

// At namespace scope because the hook is a plain function and can carry no state of its own.
std::atomic<int> packageLoads { 0 };

// The thread id is ignored, so loads begun on any thread are counted.
void countLoads (Package::HookEvent event, std::thread::id)
{
    if (event == Package::HookEvent::load)
        packageLoads.fetch_add (1);
}

// Counts the skin package loads begun while it lives.
struct LoadCount
{
    LoadCount()
    {
        // Reset before the hook goes in, so that no load counted from here on is wiped.
        packageLoads = 0;
        Package::hook.store (&countLoads);
    }
    // Clears the hook instead of putting an earlier one back, so two of these must not overlap.
    ~LoadCount() { Package::hook.store (nullptr); }
    // A copy would clear the hook when it died, while the first object was still counting.
    LoadCount (const LoadCount&) = delete;
    LoadCount& operator= (const LoadCount&) = delete;
};

class SharedEffectsLoad : public ::testing::Test
{
protected:
    test::SharedEffectsRequests requests;
};
} // namespace

TEST (SharedEffectsKey, NamesThePathTheLowerCaseDigestAndTheFiveOrigins)
{
    // The key comes from the arguments alone, so the file need not exist. The path keeps its
    // capital G while the 64 digest characters are lowered.
    const juce::File descriptor ("/skins/Glass/effects.json");
    const auto digest = juce::String::repeatedString ("Ab", 32);
    EXPECT_EQ (sharedEffectsKey (descriptor, digest, kDefaultPedalPlacement),
               "/skins/Glass/effects.json|" + juce::String::repeatedString ("ab", 32) + "|908|1168|128|388|648");
}

TEST_F (SharedEffectsLoad, ALivePackageIsServedForItsKeyAndAnUpperCaseDigestSelectsTheSameEntry)
{
    const auto before = requests.parses();
    const auto package = requests.request();
    ASSERT_NE (package, nullptr);
    EXPECT_TRUE (package->shared);
    EXPECT_EQ (requests.parses(), before + 1);
    EXPECT_EQ (requests.request(), package);
    EXPECT_EQ (requests.request (kDefaultPedalPlacement, {}, {}, requests.v1.written.sha256.toUpperCase()), package);
    EXPECT_EQ (requests.parses(), before + 1);
    EXPECT_EQ (requests.liveEntries(), 1u);
}

TEST_F (SharedEffectsLoad, TwoPlacementsMakeTwoEntriesAndAVersion1CurrentPackageComesBackUnchanged)
{
    const auto first = requests.request();
    const auto before = requests.parses();
    // One object now stands under two keys: the version 1 package is published for the second
    // placement too, without a parse.
    EXPECT_EQ (requests.request (kLeftToRightPlacement, {}, first), first);
    EXPECT_EQ (requests.parses(), before);
    EXPECT_EQ (requests.liveEntries(), 2u);

    // Without a current package the other placement is read on its own.
    const auto other = requests.request ({ 388, 648, 908, 1168, 128 });
    EXPECT_NE (other, first);
    EXPECT_EQ (requests.parses(), before + 1);
    EXPECT_EQ (requests.liveEntries(), 3u);
}

TEST_F (SharedEffectsLoad, ACurrentPackageNotReadThroughTheRegistryOrFromAnotherDigestIsNotReused)
{
    const auto unshared = requests.v1.load();
    const auto before = requests.parses();
    // The package given as current was loaded directly, outside the registry, so it cannot stand
    // in for a shared one.
    const auto read = requests.request (kLeftToRightPlacement, {}, unshared);
    EXPECT_NE (read, unshared);
    EXPECT_EQ (requests.parses(), before + 1);

    test::SharedEffectsRequests elsewhere;
    const auto foreign = elsewhere.request();
    // Only the left-to-right key has been requested here, so no live entry can answer for the
    // default one and the foreign package is the only candidate for reuse.
    EXPECT_NE (requests.request (kDefaultPedalPlacement, {}, foreign), foreign);
    // One parse for the left-to-right read, one for the other fixture's own request and one for
    // this last read.
    EXPECT_EQ (requests.parses(), before + 3);
}

TEST_F (SharedEffectsLoad, AnUnprovedDescriptorIsRefusedBeforeAnythingIsRead)
{
    // Held to the end and offered as the current package in each case, so a refusal shows that
    // neither a live entry nor a current package replaces the proof of the descriptor.
    const auto alive = requests.request();
    const auto oldDigest = requests.v1.written.sha256;
    const auto descriptor = requests.v1.written.descriptor;
    juce::MemoryBlock original;
    ASSERT_TRUE (descriptor.loadFileAsData (original));

    struct Case
    {
        const char* name;
        std::function<void()> arrange;
        juce::String digest;
    };
    const std::vector<Case> cases {
        { "rewritten after the digest was learnt",
          [&] {
              requests.v1.writer.set ("id", "rewritten");
              requests.v1.rewrite();
          },
          oldDigest },
        { "missing", [&] { descriptor.deleteFile(); }, oldDigest },
        { "a folder", [&] { descriptor.deleteFile() && descriptor.createDirectory(); }, oldDigest },
        { "empty", [&] { descriptor.replaceWithData (nullptr, 0); }, oldDigest },
        { "oversized",
          [&] {
              // Trailing spaces leave the JSON valid; the file ends up 4,194,304 bytes longer than
              // the original.
              juce::MemoryBlock padded (original);
              padded.append (juce::String::repeatedString (" ", 4'194'304).toRawUTF8(), 4'194'304);
              descriptor.replaceWithData (padded.getData(), padded.getSize());
          },
          oldDigest },
        { "a digest of 63 characters", [] {}, oldDigest.dropLastCharacters (1) },
        { "a digest with a letter past f", [] {}, oldDigest.replaceSection (0, 1, "g") },
    };
    for (const auto& c : cases)
    {
        c.arrange();
        const auto before = requests.parses();
        EXPECT_EQ (requests.failure (kDefaultPedalPlacement, {}, alive, c.digest), "FX descriptor changed") << c.name;
        EXPECT_EQ (requests.parses(), before) << c.name;
        // Removes a folder as well as a file, so the original bytes can be written back whatever
        // the case left there, and each case starts from the same descriptor.
        descriptor.deleteRecursively();
        ASSERT_TRUE (descriptor.replaceWithData (original.getData(), original.getSize()));
    }
    // The old digest is the one that fits the restored bytes; the package held since the start is
    // served again.
    EXPECT_EQ (requests.request (kDefaultPedalPlacement, {}, {}, oldDigest), alive);
}

TEST_F (SharedEffectsLoad, EachCancellationPointEndsTheRequestAndPublishesNothing)
{
    const auto current = requests.request();
    // Reusing the current package calls the check at the start, with the entry held and after.
    for (const int from : { 1, 2, 3 })
    {
        const auto before = requests.parses();
        // With from = 3 the first two checks pass and the last one still stops the request before
        // the second key is published.
        EXPECT_EQ (requests.failure (kLeftToRightPlacement, cancelFrom (from), current), "Obsolete shared FX load request") << from;
        EXPECT_EQ (requests.parses(), before) << from;
        EXPECT_EQ (requests.liveEntries(), 1u) << from;
    }
    const auto calls = std::make_shared<std::atomic<int>>();
    EXPECT_EQ (requests.request (kLeftToRightPlacement, cancelFrom (4, calls), current), current);
    // A check that would cancel only on call 4 never fires, and the count of 3 shows that the loop
    // above covered every call on this path.
    EXPECT_EQ (calls->load(), 3);
    EXPECT_EQ (requests.liveEntries(), 2u);
}

TEST_F (SharedEffectsLoad, AFailedReadPublishesNothingAndTheNextRequestReadsAgain)
{
    const auto root = requests.v1.written.descriptor.getParentDirectory();
    const auto chassis = root.getChildFile (requests.v1.written.document["chassis"]["manifest"].toString());
    const auto aside = root.getChildFile ("chassis-aside.json");
    // The descriptor itself stays intact, so its proof succeeds and the failure comes later, from
    // the missing chassis manifest.
    ASSERT_TRUE (chassis.moveFileTo (aside));
    const auto before = requests.parses();
    EXPECT_NE (requests.failure(), "");
    EXPECT_EQ (requests.liveEntries(), 0u);

    ASSERT_TRUE (aside.moveFileTo (chassis));
    EXPECT_NE (requests.request(), nullptr);
    // The failed attempt was parsed as well, so two parses are added.
    EXPECT_EQ (requests.parses(), before + 2);
}

TEST_F (SharedEffectsLoad, APackageReleasedByEveryHolderIsReadAgain)
{
    auto package = requests.request();
    auto second = requests.request();
    const auto before = requests.parses();
    package.reset();
    // The second holder keeps the entry alive; the pointer returned here is a temporary that is
    // gone by the end of the statement.
    EXPECT_EQ (requests.request(), second);
    second.reset();
    // The registry does not keep a package alive by itself: the entry goes with the last holder.
    EXPECT_EQ (requests.liveEntries(), 0u);
    EXPECT_NE (requests.request(), nullptr);
    EXPECT_EQ (requests.parses(), before + 1);
}
TEST (SharedEffectsPlacement, AVersion3PackageMovesOnlyItsMovedViewsWithoutTheChassisOrTheDescriptor)
{
    // The default order is 908, 1168, 128, 388, 648, so only the third and fourth origins differ
    // and two pedals move.
    constexpr PedalPlacement kDelayLeftOfModulation { 908, 1168, 388, 128, 648 };
    test::DestinationDescriptorFixture fixture (3);
    fixture.writer.artwork().addAllBaselines();
    fixture.writer.artwork().useOrderArchive();
    fixture.write();
    const auto request = [&] (const PedalPlacement& placement, const std::shared_ptr<const EffectsSkinPackage>& current) {
        return loadSharedEffectsSkinPackage (fixture.written.descriptor, fixture.written.sha256, placement, {}, current);
    };
    const auto first = request (kDefaultPedalPlacement, nullptr);
    // Without destination views the package could come back unchanged, and the load counts below
    // would say nothing.
    ASSERT_TRUE (first->usesDestinationViews);
    ASSERT_TRUE (first->shared);

    struct Case
    {
        const char* name;
        PedalPlacement placement;
        int moved;
    };
    for (const auto& c : { Case { "every pedal moved", test::kLeftToRightPlacement, 5 },
                           Case { "two pedals swapped", kDelayLeftOfModulation, 2 } })
    {
        // Created after the first package was loaded and anew for each case, so only the loads of
        // this move are counted.
        const LoadCount loads;
        const auto parses = effectsDescriptorParses.load();
        const auto moved = request (c.placement, first);
        EXPECT_EQ (packageLoads.load(), c.moved) << c.name;
        EXPECT_EQ (effectsDescriptorParses.load(), parses) << c.name;
        EXPECT_EQ (moved->placement(), c.placement) << c.name;
        EXPECT_EQ (moved->chassis, first->chassis) << c.name;
        EXPECT_TRUE (moved->shared) << c.name;
        // The moved package was published under its own placement, so a request without a current
        // package finds it while it is held here.
        EXPECT_EQ (request (c.placement, nullptr), moved) << c.name;
    }
}
} // namespace tarvelo::skin::native
