/*
 * Drives the skin file chooser without opening a native dialog: the rig replaces the launch step,
 * records its arguments and holds the callback until a test answers it. A result is handled in two
 * steps, the import at once and the chooser's release by a posted message. The tests therefore
 * pump messages before they expect the chooser to be gone.
 */
#include "editor/skins/SkinFileChooser.h"

#include "support/MessagePump.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace tarvelo::test
{
namespace
{
// Records what the chooser launches and keeps the launch's callback for the test to answer.
struct ChooserRig
{
    // Both callbacks capture this rig, so it must stay where it was built. The members they write
    // are initialised after the chooser, which means they are ready for a launch from open() but
    // not for one during construction.
    std::unique_ptr<skin::SkinFileChooser> chooser = std::make_unique<skin::SkinFileChooser> (
        [this] (const juce::File& file) { imported.push_back (file); },
        [this] (juce::FileChooser& launched, int flags, std::function<void (const juce::FileChooser&)> done)
        {
            ++launches;
            launchedFlags = flags;
            launchedChooser = &launched;
            pending = std::move (done);
        });

    std::vector<juce::File> imported;
    int launches = 0;
    int launchedFlags = 0;
    const juce::FileChooser* launchedChooser = nullptr;
    std::function<void (const juce::FileChooser&)> pending;
};

TEST (SkinFileChooser, OneChooserAtATimeOpensForOneSkinFile)
{
    ChooserRig rig;
    rig.chooser->open();
    ASSERT_NE (rig.chooser->current(), nullptr);
    EXPECT_EQ (rig.launches, 1);
    EXPECT_EQ (rig.launchedChooser, rig.chooser->current());
    // Open mode for files, with neither folders nor multiple selection.
    EXPECT_EQ (rig.launchedFlags, juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles);

    const auto* first = rig.chooser->current();
    rig.chooser->open();
    EXPECT_EQ (rig.launches, 1) << "a second request while the chooser is open is ignored";
    EXPECT_EQ (rig.chooser->current(), first);
}

TEST (SkinFileChooser, ADismissedChooserImportsNothingAndIsReleased)
{
    ChooserRig rig;
    rig.chooser->open();
    ASSERT_TRUE (rig.pending);
    rig.pending (*rig.chooser->current()); // dismissed: no result
    EXPECT_NE (rig.chooser->current(), nullptr) << "released by a posted message, not in its own callback";
    pumpPendingMessages();
    EXPECT_EQ (rig.chooser->current(), nullptr);
    EXPECT_TRUE (rig.imported.empty());

    rig.chooser->open();
    EXPECT_EQ (rig.launches, 2) << "a released chooser can open again";
}

TEST (SkinFileChooser, AChosenFileGoesToTheImport)
{
    ChooserRig rig;
    rig.chooser->open();
    const juce::File chosen ("/tmp/skins/Night.quorvaneskin");
    // Calls the result handler directly with a file, because the unshown dialog has no result of
    // its own to give.
    rig.chooser->resultHandler() (chosen);
    ASSERT_EQ (rig.imported.size(), 1u);
    EXPECT_EQ (rig.imported[0], chosen);
    pumpPendingMessages();
    EXPECT_EQ (rig.chooser->current(), nullptr);
}

TEST (SkinFileChooser, AResultAfterItsOwnerWentDoesNothing)
{
    ChooserRig rig;
    rig.chooser->open();
    // Taken before the owner is destroyed, so this handler outlives it.
    auto handler = rig.chooser->resultHandler();
    rig.chooser->resultHandler() (juce::File ("/tmp/a.quorvaneskin")); // its release is posted
    // The owner goes while its release message is still queued. Neither that message nor the late
    // handler may act on it, so only the first file counts as imported.
    rig.chooser.reset();
    handler (juce::File ("/tmp/b.quorvaneskin"));
    pumpPendingMessages();
    EXPECT_EQ (rig.imported.size(), 1u);
}
} // namespace
} // namespace tarvelo::test
