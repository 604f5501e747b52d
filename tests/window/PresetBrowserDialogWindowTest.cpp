/*
 * Exercises the delete-bank and edit-details dialogs of a preset browser shown on the desktop over
 * a test bank library. Keys go through the dialog's peer and buttons are triggered by name;
 * answers take effect while messages are pumped, so the tests wait or drain the queue before
 * looking at the browser. The status text, the bank's preset count and the preset index show
 * whether an answer changed anything.
 */
#include "window/WindowTestSupport.h"
#include "editor/looks/PresetDialog.h"
#include "pages/presets/PresetBrowser.h"
#include "support/BankLibraryFixture.h"
#include "support/MessagePump.h"
#include "support/PresetBrowserSettingsFolder.h"
#include "support/PresetLoadFixture.h"
#include "support/ScopedWatchdog.h"

namespace tarvelo::ui
{
namespace
{
constexpr int kTimeoutMs = 5000;

class PresetBrowserDialogs : public tarvelo::test::WindowTest
{
};

// A browser on the desktop over the bank library.
struct ShownBrowser
{
    ShownBrowser()
    {
        browser = std::make_unique<PresetBrowser> (bank.manager(), settings.temp.file ("favorites.settings"),
                                                   PresetBrowserState {});
        browser->setBounds (0, 0, 1200, 800);
        browser->addToDesktop (0);
        browser->setVisible (true);
    }

    test::PresetBrowserSettingsFolder settings;
    test::BankLibrary bank;
    // An initialiser used for its side effect: it starts the bank once settings and bank exist,
    // and before the constructor body builds the browser on the bank's manager.
    bool started = [this] {
        bank.start();
        return true;
    }();
    // Declared last so that it is destroyed first, while the manager and the settings folder it
    // was given still exist.
    std::unique_ptr<PresetBrowser> browser;
};

void press (PresetDialog& dialog, int keyCode)
{
    auto* peer = dialog.getPeer();
    // A failed ASSERT returns from this helper only; the calling test records the failure and
    // carries on.
    ASSERT_NE (peer, nullptr);
    peer->handleKeyPress (juce::KeyPress (keyCode));
}

bool pumpUntil (const std::function<bool()>& condition)
{
    const test::ScopedWatchdog watchdog ("a preset browser dialog", 60000);
    return test::pumpMessagesUntil (condition, kTimeoutMs);
}

TEST_F (PresetBrowserDialogs, TheDeleteBankDialogHasNoKeyToConfirmAndEscapeCancels)
{
    ShownBrowser shown;
    ASSERT_TRUE (shown.browser->isShowing());
    shown.browser->confirmDeleteBank (test::BankLibrary::kBank);
    auto* dialog = shown.browser->getDialog();
    ASSERT_NE (dialog, nullptr);
    EXPECT_EQ (juce::ModalComponentManager::getInstance()->getModalComponent (0), dialog);
    EXPECT_EQ (dialog->getComponentID(), kPresetDialogId);
    EXPECT_EQ (dialog->getName(), "Delete Bank");
    EXPECT_TRUE (dialog->getMessageText().startsWith ("Remove 'Night Drive' and its "));

    press (*dialog, juce::KeyPress::returnKey);
    // Runs whatever the key may have posted, so that a delayed close would be caught by the next
    // check.
    test::pumpPendingMessages();
    ASSERT_EQ (shown.browser->getDialog(), dialog) << "Return confirms nothing";

    press (*dialog, juce::KeyPress::escapeKey);
    ASSERT_TRUE (pumpUntil ([&] { return shown.browser->getDialog() == nullptr; }));
    // The presets are still there and no status was written, so Escape took the cancelling path.
    EXPECT_GT (shown.bank.countInBank(), 0);
    EXPECT_TRUE (shown.browser->getStatusText().isEmpty());
}

TEST_F (PresetBrowserDialogs, ANewDialogDeletesTheOpenOneAndTheEditDialogSavesItsFields)
{
    ShownBrowser shown;
    auto& manager = shown.bank.manager();
    shown.browser->confirmDeleteBank (test::BankLibrary::kBank);
    // The safe pointer turns null on deletion. A raw pointer would dangle, and could even equal
    // the address of the dialog that replaces it.
    const juce::Component::SafePointer<PresetDialog> first (shown.browser->getDialog());
    ASSERT_NE (first, nullptr);

    const auto other = manager.getPreset (test::PresetLibrary::indexOf (manager, "Other"));
    shown.browser->showEditDetailsDialog (other.identity);
    // No messages have been pumped since the call, so the old dialog must be deleted within
    // showEditDetailsDialog itself.
    EXPECT_EQ (first, nullptr);
    auto* edit = shown.browser->getDialog();
    ASSERT_NE (edit, nullptr);
    test::pumpPendingMessages();
    ASSERT_EQ (shown.browser->getDialog(), edit) << "the replaced dialog's answer leaves the new one alone";

    EXPECT_EQ (edit->getName(), "Edit preset details");
    EXPECT_EQ (edit->getTextEditorContents ("name"), "Other");
    ASSERT_NE (edit->getComboBoxComponent ("category"), nullptr);
    EXPECT_EQ (edit->getComboBoxComponent ("category")->getText(), other.sourceCategory);
    EXPECT_TRUE (edit->getComboBoxComponent ("bank")->isTextEditable());
    press (*edit, juce::KeyPress::escapeKey);
    press (*edit, juce::KeyPress::returnKey);
    test::pumpPendingMessages();
    ASSERT_EQ (shown.browser->getDialog(), edit) << "neither button has a key";

    // The surrounding spaces are deliberate: the preset is looked up below as plain "Renamed".
    edit->getTextEditor ("name")->setText ("  Renamed  ");
    edit->triggerButtonClick ("Save changes");
    ASSERT_TRUE (pumpUntil ([&] { return shown.browser->getDialog() == nullptr; }));
    EXPECT_EQ (shown.browser->getStatusText(), "Preset details saved.");
    // A found preset has an index of 0 or more, so this shows that the new name reached the
    // library.
    EXPECT_GE (test::PresetLibrary::indexOf (manager, "Renamed"), 0);
}

TEST_F (PresetBrowserDialogs, DestroyingTheBrowserDeletesItsOpenDialog)
{
    ShownBrowser shown;
    shown.browser->confirmDeleteBank (test::BankLibrary::kBank);
    const juce::Component::SafePointer<PresetDialog> dialog (shown.browser->getDialog());
    ASSERT_NE (dialog, nullptr);
    // The browser goes while its dialog is open, and the dialog has to be gone by the next line,
    // before messages run.
    shown.browser.reset();
    EXPECT_EQ (dialog, nullptr);
    // Gives a leftover answer the chance to run with the browser already destroyed; the bank must
    // still hold its presets afterwards.
    test::pumpPendingMessages();
    EXPECT_GT (shown.bank.countInBank(), 0);
}
} // namespace
} // namespace tarvelo::ui
