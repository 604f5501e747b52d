/*
 * Opens the plug-in editor on its main page and on its effects page and waits for the skin status
 * to turn ready. The tests then read that status, search the component tree for the component that
 * draws the skin, and check which package it holds and that it is showing. Loading completes while
 * messages are pumped, so the skin checks come after a wait.
 */
#include "window/WindowTestSupport.h"

#include "editor/EditorFactory.h"
#include "editor/settings/SettingsFiles.h"
#include "editor/window/TarveloAudioProcessorEditor.h"
#include "processor/TarveloAudioProcessor.h"
#include "skin/effects/NativeEffectsSkinSession.h"
#include "skin/package/Package.h"
#include "skin/session/NativeSkinSurface.h"

#include "support/ImageSnapshots.h"
#include "support/MessagePump.h"
#include "support/ScopedEnvironment.h"
#include "support/ScopedTempFolder.h"
#include "support/ResidentMemory.h"
#include "support/ScopedWatchdog.h"

#include <iostream>
#include <memory>

// The real editor over a processor finds the built-in Silver Console beside the test binaries and
// shows it on the r73 main page.
namespace tarvelo::test
{
namespace
{
constexpr int kTimeoutMs = 30'000;


// Depth-first search: the parent is tested before its children, and one child's whole subtree
// before the next child, so the first match in that order wins. Gives null when no component
// carries the id.
juce::Component* findById (juce::Component& parent, const juce::String& id)
{
    if (parent.getComponentID() == id)
        return &parent;
    for (auto* child : parent.getChildren())
        if (auto* found = findById (*child, id))
            return found;
    return nullptr;
}

class SilverConsoleEditor : public WindowTest
{
protected:
    ScopedTempFolder temp;
    // Both variables are set as members, so they are in place before a test body creates a
    // processor or an editor. temp has to be declared ahead of them, because their values are
    // paths inside it.
    ScopedEnvironment config { "XDG_CONFIG_HOME", temp.file ("config").getFullPathName().toStdString() };
    ScopedEnvironment interface { ui::kInterfaceSettingsVariable, temp.file ("QuorvaneInterface.settings").getFullPathName().toStdString() };
};

TEST_F (SilverConsoleEditor, TheEditorShowsSilverConsoleOnTheMainPage)
{
    // The limit of 60 seconds equals the two waits below at their longest, 30 seconds each.
    const ScopedWatchdog watchdog ("the editor showing Silver Console", kTimeoutMs * 2);
    TarveloAudioProcessor processor;
    std::unique_ptr<juce::AudioProcessorEditor> editor (ui::createEditor (processor));
    ASSERT_NE (editor, nullptr);
    editor->addToDesktop (juce::ComponentPeer::windowHasTitleBar);
    editor->setVisible (true);
    // A cast to a reference: an editor of another type throws std::bad_cast and fails the test
    // here instead of leaving a null pointer.
    auto& shell = dynamic_cast<TarveloAudioProcessorEditor&> (*editor);
    EXPECT_TRUE (pumpMessagesUntil ([&] { return shell.nativeSkinStatus().ready; }, kTimeoutMs))
        << shell.nativeSkinStatus().error << " / " << skin::skinStatusText (shell.nativeSkinStatus());
    const auto status = shell.nativeSkinStatus();
    EXPECT_EQ (status.shownSkinId, "silver-console");
    EXPECT_FALSE (status.proof);
    EXPECT_TRUE (status.error.isEmpty()) << status.error;
    auto* surface = dynamic_cast<skin::native::NativeSkinSurface*> (findById (*editor, skin::native::NativeSkinSurface::kComponentId));
    ASSERT_NE (surface, nullptr);
    ASSERT_NE (surface->package(), nullptr);
    EXPECT_EQ (surface->package()->id, "silver-console");
    EXPECT_TRUE (surface->isShowing());
    // The result is not checked. The wait gives the live widget images time to appear in the
    // snapshot, and the test goes on either way.
    pumpMessagesUntil ([&] { return ! surface->widgetImagesShown().empty(); }, kTimeoutMs);
    saveSnapshotIfAsked (editor->createComponentSnapshot (editor->getLocalBounds()), "QUORVANE_SILVER_CONSOLE_PNG", "silver-console-editor.png");
    std::cout << "resident memory of the editor showing Silver Console: " << residentKilobytes() << " kB\n";

    // The editor leaves the desktop and is destroyed while its processor still exists; the pump
    // then delivers what is still queued.
    editor->removeFromDesktop();
    editor.reset();
    pumpPendingMessages();
}
TEST_F (SilverConsoleEditor, TheEditorShowsSilverConsoleOnTheEffectsPage)
{
    const ScopedWatchdog watchdog ("the editor showing the Silver Console pedal board", kTimeoutMs * 2);
    TarveloAudioProcessor processor;
    std::unique_ptr<juce::AudioProcessorEditor> editor (ui::createEditor (processor));
    ASSERT_NE (editor, nullptr);
    editor->addToDesktop (juce::ComponentPeer::windowHasTitleBar);
    editor->setVisible (true);
    auto& shell = dynamic_cast<TarveloAudioProcessorEditor&> (*editor);
    // ASSERT rather than EXPECT: the effects page is opened only from an editor whose main page is
    // ready.
    ASSERT_TRUE (pumpMessagesUntil ([&] { return shell.nativeSkinStatus().ready; }, kTimeoutMs)) << shell.nativeSkinStatus().error;
    shell.getArtboard().openProductionEffects();
    // Searches again on every call, because the board need not exist when the wait begins and a
    // stored pointer could go stale.
    const auto board = [&] {
        return dynamic_cast<skin::native::NativeEffectsSkinSession*> (findById (*editor, skin::native::NativeEffectsSkinSession::kComponentId));
    };
    // The ready flag alone would not do, since it was already true for the main page; the wait
    // therefore also asks for a board that holds a package.
    EXPECT_TRUE (pumpMessagesUntil ([&] { return board() != nullptr && board()->package() != nullptr && shell.nativeSkinStatus().ready; },
                                    kTimeoutMs))
        << shell.nativeSkinStatus().error << " / " << skin::skinStatusText (shell.nativeSkinStatus());
    const auto status = shell.nativeSkinStatus();
    EXPECT_TRUE (status.ready);
    EXPECT_EQ (status.shownSkinId, "silver-console");
    EXPECT_FALSE (status.proof);
    EXPECT_TRUE (status.error.isEmpty()) << status.error;
    ASSERT_NE (board(), nullptr);
    ASSERT_NE (board()->package(), nullptr);
    EXPECT_EQ (board()->package()->id, "silver-console");
    EXPECT_TRUE (board()->isShowing());
    EXPECT_TRUE (pumpMessagesUntil ([&] { return ! board()->widgetImages().empty(); }, kTimeoutMs));
    saveSnapshotIfAsked (editor->createComponentSnapshot (editor->getLocalBounds()), "QUORVANE_SILVER_CONSOLE_PNG", "silver-console-editor-effects.png");
    std::cout << "resident memory of the editor showing the Silver Console pedal board: " << residentKilobytes() << " kB\n";

    editor->removeFromDesktop();
    editor.reset();
    pumpPendingMessages();
}
} // namespace
} // namespace tarvelo::test
