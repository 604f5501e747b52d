/*
 * Follows a skin from the request made at mounting, through the result handed to the editor, to
 * the load that a fake session records and the status, label and menu that the user sees. Reloads
 * stay in reloads.held in request order until a test releases one, or resolves it itself and
 * passes the result to applySkinReload. A load does not yet change the shown skin; log->finish
 * does. After changing the preference with an editor open, the tests pump messages before looking
 * for the new request. The later tests cover a missing skin root, the projected interaction,
 * rebuilds of the artboard and closing.
 */
#include "SkinMountingFixture.h"

#include "editor/settings/ViewPreference.h"
#include "editor/skins/NativeSkinStatus.h"

#include "support/ScopedWatchdog.h"

namespace tarvelo::test
{
namespace
{
using skin::SkinPageKind;

class SkinMounting : public SkinMountingFixture
{
protected:
    [[nodiscard]] static juce::String statusLine (juce::Component& e) { return settingsButtonOf (e).getStatusText(); }
};

TEST_F (SkinMounting, OpeningTheMainPageMountsASessionAndAsksForTheChosenSkin)
{
    const ScopedWatchdog watchdog ("a mount and its reload", 60000);
    auto& e = openWithSessions();
    EXPECT_EQ (log->kind, SkinPageKind::main);
    // One mount queues one request, stamped with the editor's generation at that moment; later
    // changes of the generation make the request stale.
    ASSERT_EQ (reloads.held.size(), 1u);
    EXPECT_EQ (reloads.held[0].request.requestedId, "silver-console");
    EXPECT_EQ (reloads.held[0].request.pageKind, SkinPageKind::main);
    EXPECT_EQ (reloads.held[0].request.generation, e.getNativeSkinState().reloadGeneration);
    EXPECT_EQ (statusLine (e), "Loading silver-console; loading screen shown");
    EXPECT_TRUE (loadingLabelOf (e).isVisible());
    EXPECT_EQ (loadingLabelOf (e).getText(), skin::kLoadingLabelText);
    EXPECT_TRUE (loadingLabelOf (e).isTimerRunning());
    EXPECT_EQ (settingsButtonOf (e).getTooltip(), skin::kSettingsTooltip);

    // Two steps happen in here: the released reload makes the session load, and the finished load
    // marks the skin as shown, hides the label and stops its timer.
    showFirstSkin();
    ASSERT_EQ (log->loadCount(), 1u);
    EXPECT_TRUE (log->loads[0].manifest.getFullPathName().contains ("silver-console"));
    EXPECT_EQ (log->loads[0].package, nullptr) << "nothing decoded yet for this skin";
    EXPECT_EQ (e.getNativeSkinState().shownSkinId, "silver-console");
    EXPECT_FALSE (loadingLabelOf (e).isVisible());
    EXPECT_FALSE (loadingLabelOf (e).isTimerRunning());
    EXPECT_EQ (settingsButtonOf (e).currentSkinId, "silver-console");
    ASSERT_NE (e.getNativeArtwork().findMain ("silver-console"), nullptr);
    // The retained entry and the session hold the same package, not equal copies, which lets a
    // later mount reuse it.
    EXPECT_EQ (e.getNativeArtwork().findMain ("silver-console")->package, log->mainShown);

    // The page's menus open at the controls' projected places while the session has its interaction.
    auto& environment = e.getArtboard().getEnvironment();
    juce::Component control;
    ASSERT_TRUE (environment.menuAreaFor);
    EXPECT_EQ (environment.menuAreaFor (control), FakeSkinSessions::projected());

    // The environment belongs to the artboard rather than to the page, so the reference taken
    // above can still be read once the page is closed.
    e.getArtboard().closeProductionPanel();
    EXPECT_FALSE (log->kind.has_value()) << "closing the page unmounts";
    EXPECT_TRUE (e.getNativeSkinState().shownSkinId.isEmpty());
    EXPECT_FALSE (environment.menuAreaFor);
}

TEST_F (SkinMounting, SwitchingToBlackWhileSilverShowsKeepsSilverOnScreenUntilBlackShows)
{
    const ScopedWatchdog watchdog ("a skin switch", 60000);
    auto& e = openWithSessions();
    showFirstSkin();

    // Index 2 stands for black-console and index 1 for ember-walnut.
    preference()->setBuiltInSkin (2);
    pumpPendingMessages();
    ASSERT_EQ (reloads.held.size(), 2u);
    EXPECT_EQ (reloads.held[1].request.requestedId, "black-console");
    EXPECT_EQ (statusLine (e), "Loading black-console; silver-console remains active");
    EXPECT_FALSE (loadingLabelOf (e).isVisible()) << "the silver artwork shows";

    // Index 0 was the mount's silver request, already released by showFirstSkin, so the black one
    // is at 1.
    reloads.release (1);
    ASSERT_EQ (log->loadCount(), 2u);
    EXPECT_TRUE (log->loads[1].manifest.getFullPathName().contains ("black-console"));
    // Until this call black is only loading. Finishing it switches the shown id and leaves black
    // as the one retained family.
    log->finish (record->mainPackage());
    EXPECT_EQ (e.getNativeSkinState().shownSkinId, "black-console");
    EXPECT_EQ (settingsButtonOf (e).currentSkinId, "black-console");
    EXPECT_EQ (e.getNativeArtwork().findMain ("silver-console"), nullptr) << "one family is kept";
    EXPECT_NE (e.getNativeArtwork().findMain ("black-console"), nullptr);
}

TEST_F (SkinMounting, OnlyTheCurrentResultIsApplied)
{
    const ScopedWatchdog watchdog ("superseded reloads", 60000);
    auto& e = openWithSessions();
    showFirstSkin();

    // Both choices queue a request: index 1 for black, index 2 for walnut. The second choice moves
    // the generation on, so releasing index 1 leaves the count at 1, and releasing index 2 brings
    // it to 2.
    preference()->setBuiltInSkin (2);
    pumpPendingMessages();
    preference()->setBuiltInSkin (1);
    pumpPendingMessages();
    ASSERT_EQ (reloads.held.size(), 3u);
    reloads.release (1);
    EXPECT_EQ (log->loadCount(), 1u) << "the first of two quick choices is dropped";
    reloads.release (2);
    ASSERT_EQ (log->loadCount(), 2u);
    EXPECT_TRUE (log->loads[1].manifest.getFullPathName().contains ("ember-walnut"));

    // A result that arrives after its page closed is dropped, and its package is not freed here.
    preference()->setBuiltInSkin (2);
    pumpPendingMessages();
    // Resolved before the page closes, while the request still has the current generation; only
    // the delivery is late.
    auto late = reloads.resultOf (3);
    const auto lateRecord = ArtworkReleaseRecord::make();
    // A package tied to its own record makes it possible to see when, and on which thread, this
    // one is destroyed.
    late.preparedPackage = lateRecord->mainPackage();
    e.getArtboard().closeProductionPanel();
    e.getArtboard().openProductionPanel();
    // Counted after the reopening, because a mount can itself load a kept package and that load
    // must not be mistaken for the late result's.
    const auto loadsBefore = log->loadCount();
    e.applySkinReload (std::move (late));
    EXPECT_EQ (log->loadCount(), loadsBefore);
    // The result was moved into the editor, so the test no longer owns the package. It has to be
    // destroyed within the wait, and on a thread other than the message thread.
    EXPECT_TRUE (lateRecord->waitUntilDestroyed (1, 10000));
    EXPECT_EQ (lateRecord->destroyedOnMessageThread(), 0);
}

TEST_F (SkinMounting, AnErrorResultLeavesThePreviousArtworkOnScreen)
{
    const ScopedWatchdog watchdog ("a failed reload", 60000);
    auto& e = openWithSessions();
    showFirstSkin();
    preference()->setBuiltInSkin (2);
    pumpPendingMessages();
    // Starts from a good result of the current generation and adds only an error, so what stops
    // the load is the error and not staleness.
    auto failed = reloads.resultOf (1);
    failed.errorText = "Artwork is still a proof";
    e.applySkinReload (std::move (failed));

    EXPECT_EQ (log->loadCount(), 1u) << "the session is not asked to load";
    EXPECT_EQ (e.getNativeSkinState().shownSkinId, "silver-console");
    // The text names the skin that stays on screen; with nothing shown, as in the test without a
    // root, it ends in "loading screen shown" instead.
    EXPECT_EQ (statusLine (e), "Skin unavailable: Artwork is still a proof; silver-console remains active");
    EXPECT_FALSE (loadingLabelOf (e).isVisible());
    EXPECT_EQ (e.nativeSkinStatus().error, "Artwork is still a proof");
}

TEST_F (SkinMounting, AResultsPaletteBecomesTheProcessWidePalette)
{
    const ScopedWatchdog watchdog ("a result's palette", 60000);
    auto& e = openWithSessions();
    // The mount's request is resolved here and never released, so its palette can be changed
    // before the editor sees it. The palette is shared by the whole process, which is why TearDown
    // puts the default one back.
    auto coloured = reloads.resultOf (0);
    coloured.palette.menuAccent = juce::Colour (0xff102030);
    coloured.palette.hasVisualizerColour = true;
    coloured.palette.visualizerColour = juce::Colour (0xff00ff00);
    e.applySkinReload (std::move (coloured));
    EXPECT_EQ (ui::uiPalette().menuAccent.getARGB(), 0xff102030u);
    EXPECT_TRUE (ui::uiPalette().hasVisualizerColour);
    EXPECT_FALSE (ui::uiPalette().isExpansion);
    // The palette is already in force although the session's load has not been finished.
    EXPECT_EQ (log->loadCount(), 1u);
}

TEST_F (SkinMounting, AReopenedPageMountsTheKeptPackageAndTheSameSignatureLoadsNoMore)
{
    const ScopedWatchdog watchdog ("a remount from kept artwork", 60000);
    auto& e = openWithSessions();
    showFirstSkin();
    // Kept for two uses: to compare with what the remount loads, and to finish that load at the
    // end.
    const auto shown = log->mainShown;

    e.getArtboard().closeProductionPanel();
    e.getArtboard().openProductionPanel();
    // Load 1 came from the first reload and load 2 from the remount, before the remount's own
    // reload is released.
    ASSERT_EQ (log->loadCount(), 2u) << "the mount loads the kept package at once";
    EXPECT_EQ (log->loads[1].package, shown);
    EXPECT_EQ (e.getNativeSkinState().retainedMountCount, 1);
    EXPECT_EQ (e.getNativeSkinState().mounted.skinId, "silver-console");

    // The reopening queued another request, and the newest is the last one held.
    reloads.release (reloads.held.size() - 1);
    EXPECT_EQ (log->loadCount(), 2u) << "the reload's signature is the mounted and retained one";
    EXPECT_EQ (e.getNativeSkinState().verificationCount, 0);
    // Closing the page cleared the shown id, so even a kept package counts as shown only once its
    // load has finished.
    log->finish (shown);
    EXPECT_EQ (e.getNativeSkinState().shownSkinId, "silver-console");
}

TEST_F (SkinMounting, ASecondEditorMountsTheRetainedFamilyAtOnce)
{
    const ScopedWatchdog watchdog ("a second editor", 60000);
    openWithSessions();
    showFirstSkin();
    const auto shown = log->mainShown;

    openSecondWithSessions();
    // No reload of the second editor has been released here, so this load can only come from the
    // artwork that the first editor left in the process-wide store.
    ASSERT_EQ (secondLog->loadCount(), 1u);
    EXPECT_EQ (secondLog->loads[0].package, shown);
    EXPECT_TRUE (secondLog->loads[0].manifest.getFullPathName().contains ("silver-console"));
}

TEST_F (SkinMounting, TheFallbackNoticeComesOncePerRequestedIdAcrossEditors)
{
    const ScopedWatchdog watchdog ("fallback notices", 60000);
    // Set before the editor opens, so the mount's own request carries this id. Notices are
    // remembered per id for the whole process, so a test that expects one needs an id that no
    // other test has used.
    ASSERT_TRUE (preference()->setSkin ("expansion.mounting-unnamed", {}));
    auto& e = openWithSessions();
    reloads.release (0);
    EXPECT_EQ (noticeText (e), "The selected skin is not installed on this computer, or could not be read. Showing Silver "
                               "Console; your choice is kept.");
    // The status can say that silver is displayed only after the fallback's load has finished.
    log->finish (record->mainPackage());
    EXPECT_EQ (statusLine (e), "Selected skin unavailable; silver-console is displayed. Your appearance choice is retained.");

    auto& second = openSecondWithSessions();
    reloads.release (reloads.held.size() - 1);
    EXPECT_EQ (noticeText (second), juce::String()) << "this id was reported in this process";
    // Mount and reload together lead to one load, so the repeated fallback costs no second one.
    EXPECT_EQ (secondLog->loadCount(), 1u);
}

TEST_F (SkinMounting, TheFallbackNoticeNamesTheStoredName)
{
    const ScopedWatchdog watchdog ("a named fallback notice", 60000);
    // With a name stored beside the id, the notice quotes that name instead of saying "The
    // selected skin".
    ASSERT_TRUE (preference()->setSkin ("expansion.mounting-named", "Night Drive"));
    auto& e = openWithSessions();
    reloads.release (0);
    EXPECT_EQ (noticeText (e), "Skin \"Night Drive\" is not installed on this computer, or could not be read. Showing Silver "
                               "Console; your choice is kept.");
}

// Points the skin root variable at a relative path, which the editor does not accept as a root.
// The member is built before the test body runs, so the variable is in place when the editor
// opens.
class SkinMountingWithoutRoot : public SkinMountingFixture
{
protected:
    ScopedEnvironment noRoot { skin::kSkinRootVariable, "relative/not/a/root" };
};

TEST_F (SkinMountingWithoutRoot, ArtworkUnavailableOverBothR73Pages)
{
    auto& e = openWithSessions();
    EXPECT_TRUE (reloads.held.empty()) << "no job without a skin root";
    EXPECT_EQ (e.nativeSkinStatus().error, skin::kNoSkinRoot);
    EXPECT_EQ (settingsButtonOf (e).getStatusText(), "Skin unavailable: No installed artwork resource root; loading screen shown");
    // All three built-in entries are unavailable, yet the menu still marks the chosen one.
    EXPECT_EQ (settingsButtonOf (e).builtInAvailable, (std::array<bool, 3> {}));
    EXPECT_EQ (settingsButtonOf (e).currentSkinId, "silver-console");
    auto& label = loadingLabelOf (e);
    EXPECT_TRUE (label.isVisible());
    EXPECT_EQ (label.getText(), skin::kArtworkUnavailableLabelText);
    // Nothing is being loaded, so the label stands still, unlike during a mount that waits for its
    // reload.
    EXPECT_FALSE (label.isTimerRunning());

    // The label is a child of the editor and not of the page, so the same reference serves for all
    // three pages.
    e.getArtboard().openProductionEffects();
    EXPECT_EQ (log->kind, SkinPageKind::effects);
    EXPECT_TRUE (label.isVisible());
    EXPECT_EQ (label.getText(), skin::kArtworkUnavailableLabelText);

    e.getArtboard().openRoutingPage();
    EXPECT_FALSE (label.isVisible()) << "no r73 page, no session";
}

TEST_F (SkinMountingWithoutRoot, AnExpansionChoiceFallsBackToSilverInTheMenu)
{
    ASSERT_TRUE (preference()->setSkin ("expansion.mounting-rootless", {}));
    auto& e = openWithSessions();
    EXPECT_EQ (settingsButtonOf (e).currentSkinId, "silver-console");
    // A built-in choice moves the menu's mark even though no artwork can be loaded for it.
    preference()->setBuiltInSkin (2);
    pumpPendingMessages();
    EXPECT_EQ (settingsButtonOf (e).currentSkinId, "black-console");
}

class ProjectedFascia : public SkinMountingFixture
{
};

TEST_F (ProjectedFascia, IsRefusedInTheProductionLayoutAndKeptThroughARebuild)
{
    auto& production = openWithSessions();
    const auto refused = production.installProjectedInteraction (juce::JSON::parse ("{}"), juce::JSON::parse ("{}"));
    EXPECT_TRUE (refused.failed());
    EXPECT_EQ (refused.getErrorMessage(), skin::kFasciaLayoutRequired);
    EXPECT_EQ (log->interactionsInstalled, 0);
    editor.reset();

    auto wireframeLog = std::make_shared<FakeSkinSessionLog>();
    // Built by hand because openOn also calls restoreViewState, which brings up the production
    // layout where the install is refused.
    editor = std::make_unique<TarveloAudioProcessorEditor> (processor, TarveloAudioProcessorEditor::standardLayout);
    editor->setSkinSessions (std::make_unique<FakeSkinSessions> (wireframeLog));
    editor->setUiModel (&processor);
    const auto inventory = juce::JSON::parse (R"({"surfaces":[]})"), projection = juce::JSON::parse (R"({"controls":[]})");
    ASSERT_TRUE (editor->installProjectedInteraction (inventory, projection).wasOk());
    EXPECT_EQ (wireframeLog->interactionsInstalled, 1);
    juce::Component control;
    EXPECT_EQ (editor->getArtboard().getEnvironment().menuAreaFor (control), FakeSkinSessions::projected());

    // The property marks this artboard object; a rebuilt artboard is a new one and lacks it.
    editor->getArtboard().getProperties().set ("replaced", true);
    editor->rebuildArtboard();
    EXPECT_FALSE (editor->getArtboard().getProperties().contains ("replaced"));
    EXPECT_EQ (editor->getArtboard().getEnvironment().model, &processor) << "the model binding is kept";
    // One removal and a second install: the rebuild takes the interaction off the old artboard and
    // puts it on the new one.
    EXPECT_EQ (wireframeLog->interactionsRemoved, 1);
    EXPECT_EQ (wireframeLog->interactionsInstalled, 2);
    // Compared as text, because juce::var compares objects by identity and not by content.
    EXPECT_EQ (juce::JSON::toString (wireframeLog->fasciaInventory), juce::JSON::toString (inventory));
    EXPECT_EQ (juce::JSON::toString (wireframeLog->fasciaProjection), juce::JSON::toString (projection));
    EXPECT_TRUE (editor->getArtboard().getEnvironment().menuAreaFor);

    editor->detachProjectedInteraction();
    EXPECT_FALSE (wireframeLog->hasFascia);
    EXPECT_FALSE (editor->getArtboard().getEnvironment().menuAreaFor);
}

TEST_F (ProjectedFascia, AViewPreferenceChangeRebuildsTheArtboardThroughTheMessageQueue)
{
    auto& e = openWithSessions();
    e.getArtboard().getProperties().set ("replaced", true);
    // Called directly in place of a broadcast. The marker survives the call and is gone after the
    // pump, which shows that the rebuild ran from the queue.
    e.changeListenerCallback (skin::ViewPreference::shared().get());
    EXPECT_TRUE (e.getArtboard().getProperties().contains ("replaced")) << "posted, not run at once";
    pumpPendingMessages();
    ASSERT_FALSE (e.getArtboard().getProperties().contains ("replaced"));
    EXPECT_TRUE (e.getArtboard().isOpen (ui::ArtboardPage::productionMain));
    EXPECT_EQ (log->kind, SkinPageKind::main) << "the reopened page mounts again";
    EXPECT_EQ (e.getArtboard().getEnvironment().model, &processor);
}

TEST_F (ProjectedFascia, ClosingTheEditorOverTheEffectsPageRunsItsClosingHookOnce)
{
    auto& e = openWithSessions();
    e.getArtboard().openProductionEffects();
    ASSERT_EQ (log->kind, SkinPageKind::effects);
    int closings = 0;
    // The capture copies the installed hook before the assignment replaces it, so the counting
    // wrapper can still run the original closing work.
    e.getArtboard().onProductionEffectsClosing = [&closings, original = e.getArtboard().onProductionEffectsClosing]
    {
        ++closings;
        original();
    };
    // Destroys the editor inside the test, while closings is still alive for the hook that refers
    // to it. From here on e must not be used.
    editor.reset();
    EXPECT_EQ (closings, 1);
    EXPECT_FALSE (log->kind.has_value());
    // Sessions were created for the main and the effects page; equal counts mean that none
    // outlives the editor.
    EXPECT_EQ (log->creations, log->destructions);
}
} // namespace
} // namespace tarvelo::test
