#include "editor/skins/RetainedSkinArt.h"

#include "editor/skins/EditorArtwork.h"
#include "processor/InstanceRegistry.h"

#include "support/ArtworkReleaseRecord.h"
#include "support/ScopedWatchdog.h"
#include "support/TestChildProcess.h"

#include <gtest/gtest.h>

#include <thread>

namespace tarvelo::test
{
namespace
{
using skin::RetainedSkinArt;

constexpr const char* kSkin = "black-console";

// In a process of its own, where nothing has touched the store or the hook: the store's first use
// installs the release, the last instance empties it, and a new one starts empty.
const ChildRole firstStoreInstallsTheRelease { "firstStoreInstallsTheRelease", [] (const juce::StringArray&, const Mailbox&) {
    const auto record = ArtworkReleaseRecord::make();
    state::registerLiveInstance();
    RetainedSkinArt::retainMain (kSkin, kSkin, record->mainEntry ("main"));
    if (RetainedSkinArt::take (kSkin).familyId != kSkin)
        return 3;
    state::unregisterLiveInstance();
    if (record->destroyed() != 1)
        return 4;
    state::registerLiveInstance();
    const bool startsEmpty = RetainedSkinArt::take (kSkin).familyId.isEmpty();
    state::unregisterLiveInstance();
    return startsEmpty ? 0 : 5;
} };

// Queues releases behind one that takes a while, leaves a family in the store and an instance
// alive, and returns: the process exits with the releases still queued.
const ChildRole exitWithArtworkReleasesQueued { "exitWithArtworkReleasesQueued", [] (const juce::StringArray&, const Mailbox& mailbox) {
    const auto record = ArtworkReleaseRecord::make();
    state::registerLiveInstance();
    {
        skin::EditorArtwork artwork;
        auto slow = record->mainEntry ("slow");
        slow.package = std::shared_ptr<const skin::native::Package> (new skin::native::Package(), [] (const skin::native::Package* p) {
            std::this_thread::sleep_for (std::chrono::milliseconds (300));
            delete p;
        });
        artwork.storeMain (kSkin, std::move (slow));
        for (int i = 0; i < 500; ++i)
            artwork.storeMain (kSkin, record->mainEntry (juce::String (i)));
    }
    RetainedSkinArt::retainMain (kSkin, kSkin, record->mainEntry ("kept"));
    RetainedSkinArt::retainEffects (kSkin, kSkin, record->effectsEntry ("kept"));
    mailbox.post ("queued", juce::String (record->destroyed()));
    return 0;
} };

bool reportsASanitizerFault (const juce::String& output)
{
    return output.contains ("Sanitizer") || output.contains ("runtime error");
}

TEST (RetainedSkinArtProcess, TheFirstStoreOfAProcessInstallsTheLastInstanceRelease)
{
    const ScopedWatchdog watchdog ("the child process", 60000);
    TestChildProcess child ("firstStoreInstallsTheRelease", {});
    ASSERT_TRUE (child.started());
    EXPECT_EQ (child.waitForExit (30000), std::optional<juce::uint32> (0)) << child.output();
}

TEST (RetainedSkinArtProcess, AProcessExitsCleanlyWithArtworkReleasesQueued)
{
    const ScopedWatchdog watchdog ("the child process", 60000);
    TestChildProcess child ("exitWithArtworkReleasesQueued", {});
    ASSERT_TRUE (child.started());
    const auto destroyedBeforeExit = child.waitFor ("queued", 30000);
    ASSERT_TRUE (destroyedBeforeExit.has_value()) << child.output();
    EXPECT_LT (destroyedBeforeExit->getIntValue(), 500); // still queued behind the slow one
    EXPECT_EQ (child.waitForExit (30000), std::optional<juce::uint32> (0)) << child.output();
    const auto output = child.output();
    EXPECT_FALSE (reportsASanitizerFault (output)) << output;
}
} // namespace
} // namespace tarvelo::test
