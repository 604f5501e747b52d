/*
 * Drives a ui::ContentImportPanel from inspection through review to install while a
 * FakeContentOperations stands in for the real work, so the test decides when a job reports
 * progress, fails or finishes. The fixture owns the card and a PanelView that reads its texts,
 * toggles and buttons. Calls are numbered over the fixture's whole life, so a second card in the
 * same test continues the count. Progress and answers show on the card once messages are pumped,
 * which is why most checks follow a wait for a visible change. The last tests send messages to
 * cards whose job was superseded, cancelled or outlived the card.
 */
#include "FakeContentOperations.h"

#include "content/ContentJobPool.h"
#include "content/integrity/ContentTexts.h"
#include "support/ScopedWatchdog.h"

namespace tarvelo::test
{
namespace
{
using state::ContentKind;
// The longest a single wait may last, not a fixed delay. It is well below the watchdog's 120000,
// so one condition that never comes true fails its own assertion first.
constexpr int kWaitMs = 20000;

// Goes through CharPointer_UTF8 because a juce::String made from a plain char pointer expects
// ASCII.
const juce::String kEllipsis (juce::CharPointer_UTF8 ("\xe2\x80\xa6"));
const juce::String kInspecting = "Inspecting Night.quorvanelibrary" + kEllipsis;
const juce::String kInspectingText =
    kInspecting + "\n\nChecking contents, bank organization, sound dependencies and file integrity.";
const juce::String kInstallingText =
    "Installing selected content" + kEllipsis + "\n\nYou can cancel before the complete transaction is published.";
// Ends the progress text of both inspection and install. The two starting texts above lack it, so
// a card that shows it has taken at least one progress report.
constexpr const char* kProgressTail = "\n\nYou can cancel at any point; nothing is installed until the whole package has been verified.";

// Two presets in the bank "Night" and one skin without a bank. The review therefore counts Presets
// (2) and Skins (1), and with both ticked the selection mask is 1 + 2 = 3.
PlanBuilder reviewPlan()
{
    PlanBuilder b;
    b.named ("Night", 100).item (ContentKind::presets, "p1", "Night").item (ContentKind::presets, "p2", "Night").item (ContentKind::skins, "s");
    return b;
}

class ContentImportPanelTest : public ::testing::Test
{
protected:
    // The card asks for its inspection without a further call from the test, so the next fake.call
    // index belongs to it. Calling open() again replaces both card and view; pointers or
    // references into the earlier ones end there.
    void open()
    {
        panel = std::make_unique<ui::ContentImportPanel> (source, base,
                                                          [this] (const ui::ContentImportPanel::Result& result)
                                                          { imported.push_back (result.message); });
        panel->setBounds (0, 0, 600, 400);
        panel->setVisible (true); // as the editor shows it
        view = std::make_unique<PanelView> (*panel);
    }

    // Answers the call and pumps until the card has taken the answer.
    void deliverPlan (size_t call, std::shared_ptr<FakeContentOperations::Plan> plan)
    {
        fake.answerPlan (call, std::move (plan));
        // A failed ASSERT leaves only this helper, and the test body runs on without a plan. When
        // several failures are reported, the first one is the one to read.
        ASSERT_TRUE (pumpMessagesUntil ([this] { return panel->hasPlan(); }, kWaitMs));
    }

    // Waits for any text other than the given one, so the caller still has to compare the new text
    // in full. Passing a text the card has already left returns at once and proves nothing.
    void pumpUntilDetailsChange (const juce::String& from)
    {
        ASSERT_TRUE (pumpMessagesUntil ([&] { return view->details() != from; }, kWaitMs)) << from;
    }

    // A new card's review, then Import: the install call's index.
    size_t reachInstalling (size_t inspection = 0)
    {
        open();
        deliverPlan (inspection, reviewPlan().plan);
        // Calls install() directly, so nothing has to be pumped for a button click before the
        // install is requested.
        panel->install();
        // The card has made exactly one call before this, its inspection, so the install takes the
        // next index. With call 0 already spent by an earlier card, reachInstalling (1) inspects
        // as call 1 and returns 2.
        return inspection + 1;
    }

    // The caller passes its own __LINE__, since a failure in here would otherwise point at this
    // helper for each state alike. The Import button has to stay visible even when disabled, and
    // the two audio buttons appear and vanish together.
    void expectButtons (bool importEnabled, const char* importText, const char* cancelText, bool audioShown, int line) const
    {
        EXPECT_EQ (view->importButton().isEnabled(), importEnabled) << "line " << line;
        EXPECT_EQ (view->importButton().getButtonText(), importText) << "line " << line;
        EXPECT_TRUE (view->importButton().isVisible()) << "line " << line;
        EXPECT_EQ (view->cancelButton().getButtonText(), cancelText) << "line " << line;
        EXPECT_EQ (view->oneShotButton().isVisible(), audioShown) << "line " << line;
        EXPECT_EQ (view->wavetableButton().isVisible(), audioShown) << "line " << line;
    }

    // Declared first and so destroyed last: the watchdog still runs while the card, the view and
    // the fake are torn down.
    ScopedWatchdog watchdog { "a content import panel test", 120000 };
    // Declared before the panel, so that it exists before a card can make a call and outlives the
    // card at the end of the test.
    FakeContentOperations fake;
    const juce::File source { "/tmp/packages/Night.quorvanelibrary" };
    const juce::File base { "/tmp/library/User Presets" };
    std::unique_ptr<ui::ContentImportPanel> panel;
    std::unique_ptr<PanelView> view;
    std::vector<juce::String> imported;
};

// Each entry reads label|ticked|enabled. Before a plan arrives the labels carry no counts and
// nothing is ticked or can be ticked.
const juce::StringArray kUntouchedToggles { "Presets|0|0", "Skins|0|0", "One-shots|0|0", "Wavetables|0|0" };

TEST_F (ContentImportPanelTest, InspectingShowsTheSpinnerAndLocksEverything)
{
    open();
    EXPECT_EQ (panel->getComponentID(), "content.import.review");
    EXPECT_TRUE (panel->getWantsKeyboardFocus());
    const auto call = fake.call (0);
    EXPECT_FALSE (call.install);
    EXPECT_EQ (call.source, source);
    EXPECT_EQ (call.base, base);
    // Zero means that no audio kind has been chosen yet; the answers to the card's question are 4
    // and 8.
    EXPECT_EQ (call.audioKind, 0);
    EXPECT_FALSE (call.cancel());
    EXPECT_EQ (view->details(), kInspectingText);
    EXPECT_TRUE (view->spinner().isVisible());
    EXPECT_TRUE (view->spinner().isTimerRunning());
    EXPECT_EQ (view->spinner().getTimerInterval(), 50) << "20 Hz";
    EXPECT_EQ (view->toggles(), kUntouchedToggles);
    expectButtons (false, "Import", "Cancel", false, __LINE__);

    // The stage names the kind as "oneShots", while the card must show "one-shots". The report
    // becomes visible only after pumping, hence the wait on the next line.
    call.progress ("Checking oneShots", 3, 10);
    pumpUntilDetailsChange (kInspectingText);
    EXPECT_EQ (view->details(), kInspecting + "\n\nChecking one-shots: 3 of 10" + kProgressTail);
}

TEST_F (ContentImportPanelTest, TheAudioKindQuestionReinspectsWithTheAnswer)
{
    const struct
    {
        // The kinds are the selection bits of the two types: 4 for one-shots, 8 for wavetables.
        bool wavetable;
        int kind;
    } answers[] = { { false, 4 }, { true, 8 } };
    size_t next = 0;
    for (const auto& answer : answers)
    {
        open();
        // This one error text is a question rather than a failure: the card shows the two audio
        // buttons and keeps "Cancel", where another error would turn the button into "Close".
        fake.answerFailure (next, state::contentText::kAudioKindRequired);
        ASSERT_TRUE (pumpMessagesUntil ([this] { return view->oneShotButton().isVisible(); }, kWaitMs));
        EXPECT_EQ (view->details(), "Choose whether unlabelled audio is a One-shot or Wavetable. Use library.json for mixed audio types.");
        EXPECT_FALSE (view->spinner().isVisible());
        EXPECT_EQ (view->toggles(), kUntouchedToggles);
        expectButtons (false, "Import", "Cancel", true, __LINE__);

        (answer.wavetable ? view->wavetableButton() : view->oneShotButton()).triggerClick();
        // Indices start at zero, so call next + 1 exists once calls() exceeds it. In the first
        // round next is 0 and the wait ends at two calls.
        ASSERT_TRUE (pumpMessagesUntil ([&] { return fake.calls() > next + 1; }, kWaitMs));
        const auto second = fake.call (next + 1);
        EXPECT_EQ (second.audioKind, answer.kind);
        EXPECT_EQ (view->details(), kInspectingText);
        EXPECT_TRUE (view->spinner().isVisible());
        expectButtons (false, "Import", "Cancel", false, __LINE__);
        EXPECT_TRUE (fake.call (next).cancel()) << "the first inspection's flag is set";
        EXPECT_FALSE (second.cancel()) << "a fresh flag";
        fake.answerFailure (next + 1, "x");
        // Each round uses two calls, the inspection that asks and the one that carries the answer:
        // 0 and 1, then 2 and 3.
        next += 2;
    }
}

// The library's "Error" or an empty text reads as the generic reason; any other text is kept.
TEST_F (ContentImportPanelTest, AFailedInspectionExplainsAndOffersClose)
{
    const struct
    {
        // Case and blanks do not count: "error", "ERROR" and two spaces all lead to the generic
        // reason, while a text that says something specific is shown word for word.
        const char* error;
        const char* reason;
    } cases[] = {
        { "error", "The package could not be read or verified." },
        { "ERROR", "The package could not be read or verified." },
        { "", "The package could not be read or verified." },
        { "  ", "The package could not be read or verified." },
        { "Invalid JSON in library.json", "Invalid JSON in library.json" },
    };
    size_t next = 0;
    for (const auto& c : cases)
    {
        open();
        // A failed inspection is not repeated by the card, so each round uses up one call.
        fake.answerFailure (next++, c.error);
        ASSERT_TRUE (pumpMessagesUntil ([this] { return view->cancelButton().getButtonText() == "Close"; }, kWaitMs));
        EXPECT_EQ (view->details(), juce::String ("Could not inspect Night.quorvanelibrary.\n\n") + c.reason
                                        + "\n\nDownload the complete package to this computer before importing. Check that "
                                          "your content folder is writable and has enough free space.\n\nIf this "
                                          "continues, send support this message, your QUORVANE version, OS and the "
                                          "package filename.\nContent folder: /tmp/library/User Presets")
            << "'" << c.error << "'";
        EXPECT_FALSE (view->spinner().isVisible());
        EXPECT_EQ (view->toggles(), kUntouchedToggles);
        expectButtons (false, "Import", "Close", false, __LINE__);
        EXPECT_FALSE (panel->hasPlan());

        // triggerClick() only posts the click, so the card is still visible on return and the test
        // has to pump before it can see the effect.
        view->cancelButton().triggerClick();
        ASSERT_TRUE (pumpMessagesUntil ([this] { return ! panel->isVisible(); }, kWaitMs)) << "Close hides the card";
    }
}

TEST_F (ContentImportPanelTest, TheReviewTicksKindsByCountAndImportFollowsTheSelection)
{
    open();
    deliverPlan (0, reviewPlan().plan);
    EXPECT_FALSE (view->spinner().isVisible());
    EXPECT_EQ (view->toggles(), juce::StringArray ({ "Presets (2)|1|1", "Skins (1)|1|1", "One-shots (0)|0|0", "Wavetables (0)|0|0" }));
    expectButtons (true, "Import", "Cancel", false, __LINE__);
    EXPECT_EQ (view->details(), "Night\n100 bytes" + juce::String (juce::CharPointer_UTF8 (" \xc2\xb7 Package ")) + "1\n\n"
                                "Banks retained: Night\n\nChoose the content you want, then Import. All selected items are "
                                "installed together.");
    // Presets count 1 and skins 2, so both ticked give 3. Unticking skins leaves 1, and unticking
    // presets as well leaves 0.
    EXPECT_EQ (panel->selectedContentKinds(), 3);

    // The synchronous notification runs the card's handler inside this call, so the mask and the
    // button can be checked without pumping.
    view->toggle (1).setToggleState (false, juce::sendNotificationSync);
    EXPECT_EQ (panel->selectedContentKinds(), 1);
    EXPECT_TRUE (view->importButton().isEnabled());
    view->toggle (0).setToggleState (false, juce::sendNotificationSync);
    EXPECT_EQ (panel->selectedContentKinds(), 0);
    EXPECT_FALSE (view->importButton().isEnabled()) << "nothing ticked";
    // Goes past the disabled button on purpose: install() itself has to refuse an empty selection.
    // The pump that follows gives a wrongly started call the chance to show up in the count.
    panel->install();
    pumpPendingMessages();
    EXPECT_EQ (fake.calls(), 1u) << "Import with no ticked kind does nothing";
}

TEST_F (ContentImportPanelTest, ToggleLabelsLockAKindTheTickedPresetsNeedInFull)
{
    open();
    PlanBuilder b;
    b.named ("Drums", 10).item (ContentKind::oneShots, "a").item (ContentKind::oneShots, "b").item (ContentKind::oneShots, "c");
    // dependencyOn() names an item by its position in the plan, so the one-shots are added first,
    // as items 0 to 2. The single preset needs all three, which leaves none of them optional.
    b.item (ContentKind::presets, "p", "", { b.dependencyOn (0, "oneShots"), b.dependencyOn (1, "oneShots"), b.dependencyOn (2, "oneShots") });
    deliverPlan (0, b.plan);
    // The locked kind reads 1|0, ticked but not changeable, and its label carries the asterisk.
    // The preset's empty bank name is listed as "User Presets" below.
    EXPECT_EQ (view->toggles(), juce::StringArray ({ "Presets (1)|1|1", "Skins (0)|0|0", "One-shots (3) *|1|0", "Wavetables (0)|0|0" }));
    EXPECT_TRUE (view->details().contains ("Banks retained: User Presets\n\n"));

    // Without a ticked preset nothing requires the one-shots: the asterisk goes and the toggle can
    // be changed, but it keeps its tick.
    view->toggle (0).setToggleState (false, juce::sendNotificationSync);
    EXPECT_EQ (view->toggles(), juce::StringArray ({ "Presets (1)|0|1", "Skins (0)|0|0", "One-shots (3)|1|1", "Wavetables (0)|0|0" }));
}

TEST_F (ContentImportPanelTest, InstallingSuccessHandsTheResultOverAndOffersClose)
{
    const auto call = reachInstalling();
    const auto publish = fake.call (call);
    EXPECT_TRUE (publish.install);
    EXPECT_EQ (publish.selection, 3);
    EXPECT_EQ (publish.base, base);
    EXPECT_EQ (view->details(), kInstallingText);
    EXPECT_TRUE (view->spinner().isVisible());
    // The ticks stay as chosen while every toggle is disabled, so the selection cannot drift from
    // the one already handed to the install.
    EXPECT_EQ (view->toggles(), juce::StringArray ({ "Presets (2)|1|0", "Skins (1)|1|0", "One-shots (0)|0|0", "Wavetables (0)|0|0" }));
    expectButtons (false, "Import", "Cancel", false, __LINE__);

    publish.progress ("Installing", 2, 4);
    pumpUntilDetailsChange (kInstallingText);
    EXPECT_EQ (view->details(), "Installing selected content" + kEllipsis + "\n\nInstalling: 2 bytes of 4 bytes (50%)" + kProgressTail);

    FakeContentOperations::Result result;
    result.message = "Installed 2 presets and 1 skin.";
    fake.answerResult (call, result);
    ASSERT_TRUE (pumpMessagesUntil ([this] { return ! imported.empty(); }, kWaitMs));
    EXPECT_EQ (imported, std::vector<juce::String> { "Installed 2 presets and 1 skin." });
    EXPECT_EQ (view->details(), "Installed 2 presets and 1 skin.");
    EXPECT_FALSE (view->spinner().isVisible());
    // The plan is dropped after a success, so the same review cannot be installed twice. A failed
    // install keeps it for the retry.
    EXPECT_FALSE (panel->hasPlan());
    EXPECT_EQ (fake.catalogRefreshes(), 1) << "refreshed on the worker before the result";
    expectButtons (false, "Import", "Close", false, __LINE__);
    EXPECT_TRUE (panel->isVisible()) << "the card stays until closed";
}

TEST_F (ContentImportPanelTest, AFailedInstallShowsTheReviewAgainAndOffersRetry)
{
    const auto call = reachInstalling();
    fake.answerFailure (call, "Another QUORVANE instance is changing the library. Try again after it finishes.");
    ASSERT_TRUE (pumpMessagesUntil ([this] { return view->importButton().getButtonText() == "Retry"; }, kWaitMs));
    EXPECT_TRUE (imported.empty());
    EXPECT_EQ (fake.catalogRefreshes(), 0);
    EXPECT_TRUE (view->details().startsWith ("Could not install Night.quorvanelibrary.\n\nAnother QUORVANE instance is "
                                             "changing the library. Try again after it finishes.\n\nDownload"));
    // The review text follows the failure text in full, because the user chooses again on the same
    // card before pressing Retry.
    EXPECT_TRUE (view->details().endsWith ("Content folder: /tmp/library/User Presets\n\nNight\n100 bytes"
                                           + juce::String (juce::CharPointer_UTF8 (" \xc2\xb7 Package "))
                                           + "1\n\nBanks retained: Night\n\nChoose the content you want, then Import. All "
                                             "selected items are installed together."));
    EXPECT_EQ (view->toggles(), juce::StringArray ({ "Presets (2)|1|1", "Skins (1)|1|1", "One-shots (0)|0|0", "Wavetables (0)|0|0" }));
    expectButtons (true, "Retry", "Close", false, __LINE__);
    EXPECT_TRUE (panel->hasPlan());

    view->importButton().triggerClick();
    // With call at 1 this waits for three calls: the inspection, the failed install and the retry.
    // The retry uses the kept plan, so no new inspection comes between.
    ASSERT_TRUE (pumpMessagesUntil ([&] { return fake.calls() == call + 2; }, kWaitMs));
    EXPECT_TRUE (fake.call (call + 1).install);
    EXPECT_EQ (view->details(), kInstallingText);
}

// A publish that throws without a text has failed all the same: nothing is handed over.
TEST_F (ContentImportPanelTest, AnInstallFailingWithoutATextIsAFailure)
{
    const auto call = reachInstalling();
    // An empty error must not be taken for the absence of one. It gets the same generic reason as
    // a failed inspection and leaves the plan in place for Retry.
    fake.answerFailure (call, "");
    ASSERT_TRUE (pumpMessagesUntil ([this] { return view->importButton().getButtonText() == "Retry"; }, kWaitMs));
    EXPECT_TRUE (imported.empty());
    EXPECT_EQ (fake.catalogRefreshes(), 0);
    EXPECT_TRUE (view->details().startsWith ("Could not install Night.quorvanelibrary.\n\nThe package could not be read or verified."));
    EXPECT_TRUE (panel->hasPlan());
}

TEST_F (ContentImportPanelTest, LateProgressAfterTheReviewDoesNotOverwriteIt)
{
    open();
    // The copy keeps the progress callback usable after the inspection has been answered, as a
    // worker would that reports a moment too late.
    const auto inspection = fake.call (0);
    deliverPlan (0, reviewPlan().plan);
    const auto review = view->details();
    inspection.progress ("Copying", 1, 2);
    // Without this pump the text would be unchanged simply because the report had not been
    // delivered.
    pumpPendingMessages();
    EXPECT_EQ (view->details(), review);
}

TEST_F (ContentImportPanelTest, ProgressAndResultsOfASupersededOrCancelledJobChangeNothing)
{
    open();
    const auto first = fake.call (0);
    first.progress ("Copying", 1, 2); // posted while the first inspection is current
    // Starts a new inspection while the first job is still unanswered, so two jobs exist from here
    // on.
    panel->inspect (8);
    const auto second = fake.call (1);
    pumpPendingMessages();
    EXPECT_EQ (view->details(), kInspectingText) << "the first job's progress is dropped";
    fake.answerPlan (0, reviewPlan().plan);
    // One job left means that the first worker is done and whatever it posted is already queued.
    // Only then does the pump below show that its plan was dropped rather than merely late.
    ASSERT_TRUE (pumpMessagesUntil ([] { return state::contentJobPool().getNumJobs() == 1; }, kWaitMs));
    pumpPendingMessages();
    EXPECT_FALSE (panel->hasPlan()) << "the first job's plan is dropped";

    // Cancelling hides the card, stops the spinner's timer and sets the flag the worker polls. The
    // job itself goes on until it is answered.
    panel->cancel();
    EXPECT_FALSE (panel->isVisible());
    EXPECT_FALSE (view->spinner().isVisible());
    EXPECT_FALSE (view->spinner().isTimerRunning());
    EXPECT_TRUE (second.cancel());
    second.progress ("Copying", 1, 2);
    fake.answerPlan (1, reviewPlan().plan);
    ASSERT_TRUE (pumpMessagesUntil ([] { return state::contentJobPool().getNumJobs() == 0; }, kWaitMs));
    pumpPendingMessages();
    EXPECT_EQ (view->details(), kInspectingText);
    EXPECT_FALSE (panel->hasPlan());
}

TEST_F (ContentImportPanelTest, EscapeDuringAnInstallHidesTheCardYetALaterSuccessIsStillHandedOver)
{
    const auto call = reachInstalling();
    EXPECT_FALSE (panel->keyPressed (juce::KeyPress ('a')));
    EXPECT_TRUE (panel->isVisible());
    EXPECT_TRUE (panel->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_FALSE (panel->isVisible());
    EXPECT_FALSE (view->spinner().isVisible());
    // The flag only asks the install to stop. Unlike a cancelled inspection, whose plan is
    // ignored, an install that succeeds anyway has changed the library, so its result must still
    // reach the callback.
    EXPECT_TRUE (fake.call (call).cancel());

    FakeContentOperations::Result result;
    result.message = "Installed.";
    fake.answerResult (call, result);
    ASSERT_TRUE (pumpMessagesUntil ([this] { return ! imported.empty(); }, kWaitMs));
    EXPECT_EQ (imported, std::vector<juce::String> { "Installed." });
    EXPECT_EQ (view->details(), kInstallingText) << "the hidden card's text stays";
    EXPECT_EQ (view->cancelButton().getButtonText(), "Cancel");
}

TEST_F (ContentImportPanelTest, ACardDestroyedDuringAJobDropsEveryLaterMessage)
{
    open();
    const auto inspection = fake.call (0);
    // The job is still waiting for its answer when the card goes. This half has no check on the
    // card afterwards: it passes if the late progress and plan run through without touching the
    // destroyed object.
    panel.reset();
    view.reset();
    inspection.progress ("Copying", 1, 2);
    fake.answerPlan (0, reviewPlan().plan);
    ASSERT_TRUE (pumpMessagesUntil ([] { return state::contentJobPool().getNumJobs() == 0; }, kWaitMs));
    pumpPendingMessages();

    // Call 0 went to the first card, so this one inspects as call 1 and installs as call 2.
    const auto call = reachInstalling (1);
    const auto publish = fake.call (call);
    panel.reset();
    view.reset();
    publish.progress ("Installing", 1, 2);
    fake.answerResult (call, {});
    ASSERT_TRUE (pumpMessagesUntil ([] { return state::contentJobPool().getNumJobs() == 0; }, kWaitMs));
    pumpPendingMessages();
    // The list belongs to the fixture and outlives the card, so a completion delivered by mistake
    // would be seen here.
    EXPECT_TRUE (imported.empty()) << "no completion for a card that is gone";
}
} // namespace
} // namespace tarvelo::test
