/*
 * Drives the editor's removal of an expansion skin from the request to its completion. The editor
 * marks the id as being removed, the remover runs on another thread, and the outcome comes back
 * through the message loop as a text that is empty on success. Most tests replace the remover for
 * the length of a scope, so they can make it throw, record its arguments or hold it at a gate; one
 * lets the real library do the work. Each checks some of the completion text, the notice, the id
 * being removed and the shared skin preference.
 */
#include "editor/skins/SkinRemovalConfirmation.h"
#include "editor/skins/SkinRemovalJob.h"
#include "SkinEditorFixture.h"

#include "support/ScopedWatchdog.h"

#include <atomic>

namespace tarvelo::test
{
namespace
{
constexpr const char* kSkinId = "expansion.night";
constexpr const char* kLockedText = "Another QUORVANE instance is changing the library. Nothing was removed.";
// One wait ends well before the 60000 given to the watchdogs, so a single missing completion shows
// up as a failed assertion first.
constexpr int kWaitMs = 20000;

class EditorSkinRemoval : public SkinEditorFixture
{
protected:
    // The reference keeps nothing alive. A test that destroys its editor and reads the preference
    // afterwards holds the pointer from shared() instead.
    skin::SkinPreference& preference() { return *skin::SkinPreference::shared(); }

    // Waits for the completion and for the posted list refresh that the completion's step queued.
    void settle (const CompletionRecord& record)
    {
        // The completion is delivered through this thread's message loop, so sleeping here would
        // never see it; the loop has to be pumped.
        ASSERT_TRUE (pumpMessagesUntil ([&record] { return record.arrived(); }, kWaitMs));
    }

    // Atomic because the remover counts on its own thread while the test reads the value on this
    // one.
    std::atomic<int> removals { 0 };
};

TEST_F (EditorSkinRemoval, AThrowingRemovalShowsItsTextAndKeepsThePreference)
{
    const ScopedWatchdog watchdog ("a failing skin removal", 60000);
    const ScopedSkinRemover remover ([this] (const juce::File&, const juce::String&) {
        ++removals;
        throw std::runtime_error (kLockedText);
    });
    auto& e = open();
    ASSERT_TRUE (preference().setSkin (kSkinId, "Night"));

    CompletionRecord record;
    e.removeExpansionSkin (kSkinId, record.completion());
    // No message has been pumped yet, so the id is set inside the call itself and not when the
    // work begins.
    EXPECT_EQ (e.getRemovingSkinId(), kSkinId);
    settle (record);

    EXPECT_EQ (*record.text, kLockedText);
    EXPECT_EQ (noticeText (e), kLockedText);
    // The switch to the built-in skin may happen only after a successful removal. The skin is
    // still installed here, so the user's choice has to survive.
    EXPECT_EQ (preference().getSkinId(), kSkinId);
    EXPECT_TRUE (e.getRemovingSkinId().isEmpty()) << "the user can try again";
    EXPECT_EQ (removals.load(), 1);

    CompletionRecord again;
    // A failure must clear the id being removed, or this second request would be refused as
    // overlapping and the count would stay at 1.
    e.removeExpansionSkin (kSkinId, again.completion());
    settle (again);
    EXPECT_EQ (removals.load(), 2);
}

TEST_F (EditorSkinRemoval, RemovingThePreferredSkinSwitchesToSilverConsole)
{
    const ScopedWatchdog watchdog ("a skin removal", 60000);
    // The remover writes these two on its own thread. They are read only after settle() has seen
    // the completion, which comes after the remover has returned.
    juce::File removedFrom;
    juce::String removedId;
    const ScopedSkinRemover remover ([&] (const juce::File& libraryBase, const juce::String& id) {
        removedFrom = libraryBase;
        removedId = id;
    });
    auto& e = open();
    ASSERT_TRUE (preference().setSkin (kSkinId, "Night"));

    CompletionRecord record;
    e.removeExpansionSkin (kSkinId, record.completion());
    settle (record);
    EXPECT_EQ (*record.text, "");
    EXPECT_EQ (removedFrom, base) << "the user preset folder is the library base";
    EXPECT_EQ (removedId, kSkinId);
    EXPECT_EQ (noticeText (e), "Skin removed.");
    EXPECT_EQ (preference().getSkinId(), "silver-console");
    EXPECT_TRUE (e.getRemovingSkinId().isEmpty());

    // Another skin's removal leaves the choice alone.
    ASSERT_TRUE (preference().setSkin ("black-console", {}));
    CompletionRecord other;
    e.removeExpansionSkin ("expansion.other", other.completion());
    settle (other);
    EXPECT_EQ (preference().getSkinId(), "black-console");
}

TEST_F (EditorSkinRemoval, ASecondRequestWhileOneRunsIsRefused)
{
    const ScopedWatchdog watchdog ("a skin removal held at a gate", 60000);
    // Declared before the remover that refers to it, so it is destroyed after that remover.
    JobGate gate;
    const ScopedSkinRemover remover ([&gate] (const juce::File&, const juce::String&) { gate.arrive(); });
    auto& e = open();

    CompletionRecord first, second;
    e.removeExpansionSkin (kSkinId, first.completion());
    // Without this wait the first removal might not have started, and the test would not prove
    // that a running one blocks the next.
    ASSERT_TRUE (gate.awaitArrivals (1));
    e.removeExpansionSkin ("expansion.other", second.completion());
    // No messages are pumped between the request and this check, so the refusal has to reach the
    // completion within the call.
    ASSERT_TRUE (second.arrived()) << "refused at once";
    EXPECT_EQ (*second.text, "Another skin removal is still finishing. Try again after it completes.");
    EXPECT_EQ (noticeText (e), *second.text);
    // The refused request must not take over the id: the first removal is still running and owns
    // it.
    EXPECT_EQ (e.getRemovingSkinId(), kSkinId);

    gate.release();
    settle (first);
    EXPECT_EQ (*first.text, "");
    EXPECT_EQ (noticeText (e), "Skin removed.");
}

TEST_F (EditorSkinRemoval, AnEditorGoneBeforeTheResultStillGetsItsCompletion)
{
    const ScopedWatchdog watchdog ("a skin removal outliving its editor", 60000);
    JobGate gate;
    const ScopedSkinRemover remover ([&gate] (const juce::File&, const juce::String&) { gate.arrive(); });
    // Held here so that the preference can still be read once the editor is gone.
    auto keptPreference = skin::SkinPreference::shared();
    open();
    ASSERT_TRUE (keptPreference->setSkin (kSkinId, "Night"));

    CompletionRecord record;
    editor->removeExpansionSkin (kSkinId, record.completion());
    ASSERT_TRUE (gate.awaitArrivals (1));
    // The remover is still waiting at the gate, so its result is certain to arrive after the
    // editor has been destroyed.
    editor.reset();
    gate.release();
    settle (record);
    EXPECT_EQ (*record.text, "");
    // Switching the preference is the editor's part of the work. With the editor gone the choice
    // stays on the removed skin, although the removal succeeded and its completion arrived.
    EXPECT_EQ (keptPreference->getSkinId(), kSkinId) << "nothing of the gone editor's work is done";
}

// The library itself, without a fake: the skin's package folder goes and the list no longer has it.
TEST_F (EditorSkinRemoval, TheLibraryRemovesAnInstalledSkin)
{
    const ScopedWatchdog watchdog ("a skin removal through the library", 60000);
    installSkinPackage ("night", skinWithId (kSkinId));
    // Shows that the listing finds the skin beforehand, so the empty list after the removal means
    // something.
    ASSERT_EQ (skin::listExpansionSkins (base, false).size(), 1u);
    auto& e = open();

    CompletionRecord record;
    e.removeExpansionSkin (kSkinId, record.completion());
    settle (record);
    EXPECT_EQ (*record.text, "");
    EXPECT_TRUE (skin::listExpansionSkins (base, false).empty());

    CompletionRecord missing;
    // The skin no longer exists, and the library answers with a refusal of its own. Only its
    // presence is checked, along with the notice showing the same text.
    e.removeExpansionSkin (kSkinId, missing.completion());
    settle (missing);
    EXPECT_TRUE (missing.text->isNotEmpty()) << "the library's refusal";
    EXPECT_EQ (noticeText (e), *missing.text);
}

TEST_F (EditorSkinRemoval, TheQuestionAndItsAnswer)
{
    EXPECT_EQ (skin::skinRemovalQuestion (kSkinId, "Night Drive"),
               "Remove \"Night Drive\" from this computer? Presets and sounds are not affected. You can install the skin "
               "file again later.");
    // Without a display name the question falls back to the skin's id.
    EXPECT_TRUE (skin::skinRemovalQuestion (kSkinId, {}).startsWith ("Remove \"expansion.night\" from this computer?"));

    const ScopedWatchdog watchdog ("a confirmed skin removal", 60000);
    const ScopedSkinRemover remover ([this] (const juce::File&, const juce::String&) { ++removals; });
    auto& e = open();
    // The confirmation is a function that takes the user's answer; false starts nothing.
    skin::skinRemovalConfirmation (&e, kSkinId) (false);
    EXPECT_TRUE (e.getRemovingSkinId().isEmpty()) << "cancelled";

    // Kept in a variable so that the same answer can be given again after the editor is destroyed.
    // The function must notice by itself that the editor has gone.
    auto answer = skin::skinRemovalConfirmation (&e, kSkinId);
    answer (true);
    EXPECT_EQ (e.getRemovingSkinId(), kSkinId);
    ASSERT_TRUE (pumpMessagesUntil ([&e] { return e.getRemovingSkinId().isEmpty(); }, kWaitMs));
    EXPECT_EQ (removals.load(), 1);

    waitForTheNoticeToHide();
    editor.reset();
    answer (true); // the editor is gone
    // Gives a removal started by mistake the chance to run before the count is compared; it must
    // still be 1.
    pumpPendingMessages();
    EXPECT_EQ (removals.load(), 1);
}
} // namespace
} // namespace tarvelo::test
