// The browser's three dialogs: deleting a bank, deleting a user preset and editing a preset's
// details. The browser owns the one open dialog; an answer deletes it before acting, and an
// answer from a dialog that was replaced or whose browser is gone does nothing.
#include "pages/presets/PresetBrowser.h"

#include "editor/looks/DialogTexts.h"
#include "editor/support/ShowingCheck.h"

namespace tarvelo::ui
{
namespace
{
// Longest description the edit dialog accepts, in characters; its other fields pass 0 and stay
// unlimited.
constexpr int kCommentLimit = 2048;
} // namespace

// The manager checks the bank first and fills in the confirmation; on refusal its reason lands in
// statusText and no dialog is planned. The handler captures that confirmation by value, so the
// deletion acts on exactly what the message described.
std::optional<PendingDialog> PresetBrowser::deleteBankDialog (const juce::String& bank)
{
    state::PresetManager::BankDeleteConfirmation deletion;
    if (! manager.checkBankDeletable (bank, deletion, statusText))
    {
        card.repaint();
        return std::nullopt;
    }
    auto onAnswer = [browser = Handle (this), deletion] (const DialogAnswer& answer) {
        if (browser == nullptr || answer.result != PresetDialog::kConfirmedResult)
            return;
        auto& self = *browser;
        if (self.manager.deleteBank (deletion, self.statusText))
        {
            self.statusText = bankDeletedText (deletion);
            // The bank filter is cleared before the rows are rebuilt, so they are not filtered by
            // a bank that has just been removed. Bank names match regardless of case.
            if (self.collection.equalsIgnoreCase (deletion.bank))
            {
                self.collection.clear();
                self.mode = int (BrowseMode::singleBank);
            }
            self.refreshResults();
        }
        self.card.repaint();
    };
    return PendingDialog { confirmationPlan ("Delete Bank", deleteBankMessage (deletion), "Delete Bank"),
                           std::move (onAnswer) };
}

// Gives no dialog for an unknown identity or a factory preset, and leaves the status text as it
// was in both cases.
std::optional<PendingDialog> PresetBrowser::deleteUserPresetDialog (const juce::String& identity)
{
    const auto index = manager.findPresetByIdentity (identity);
    if (index < 0)
        return std::nullopt;
    const auto preset = manager.getPreset (index);
    if (preset.factory)
        return std::nullopt;
    auto onAnswer = [browser = Handle (this), identity] (const DialogAnswer& answer) {
        if (browser == nullptr || answer.result != PresetDialog::kConfirmedResult)
            return;
        auto& self = *browser;
        // The index is looked up again from the identity, because the list may have changed while
        // the dialog was open and the earlier index could now mean another preset.
        const bool deleted = self.manager.deletePreset (self.manager.findPresetByIdentity (identity));
        self.statusText = deleted ? juce::String ("User preset deleted.") : self.manager.getLastError();
        self.card.repaint();
    };
    return PendingDialog { confirmationPlan ("Delete user preset",
                                             "Delete " + preset.name
                                                 + " from your user library? This removes its saved preset file.",
                                             "Delete"),
                           std::move (onAnswer) };
}

// Each field starts with the preset's present value, and the handler sends all five back, so
// untouched fields are saved as they were. Neither button has a key, so Escape does not discard
// what was typed.
std::optional<PendingDialog> PresetBrowser::editDetailsDialog (const juce::String& identity)
{
    const auto index = manager.findPresetByIdentity (identity);
    if (index < 0)
        return std::nullopt;
    const auto preset = manager.getPreset (index);
    DialogPlan plan {
        "Edit preset details",
        "Edit the selected preset without changing its sound. Type a new category or bank to create one.",
        {
            { "name", "Name", preset.name, false, {}, 0 },
            { "author", "Author", preset.author, false, {}, 0 },
            { "category", "Category (type or choose)", preset.sourceCategory, true, manager.getCategoryNames(), 0 },
            { "bank", "Bank (type or choose)", preset.bank, true, manager.getBankNames(), 0 },
            { "comment", "Description", preset.comment, false, {}, kCommentLimit },
        },
        { { "Save changes", PresetDialog::kConfirmedResult, 0 }, { kCancelButtonText, PresetDialog::kCancelledResult, 0 } },
    };
    auto onAnswer = [browser = Handle (this), identity] (const DialogAnswer& answer) {
        if (browser == nullptr || answer.result != PresetDialog::kConfirmedResult)
            return;
        auto& self = *browser;
        // Reads a field by its plan key and yields an empty string when it is absent. The keys
        // here must match those in the plan above.
        const auto field = [&answer] (const char* key) {
            const auto found = answer.fields.find (key);
            return found != answer.fields.end() ? found->second : juce::String();
        };
        // Only the name is trimmed. On failure the success text is skipped, and statusText keeps
        // what the manager put there.
        if (self.manager.editPresetDetails (self.manager.findPresetByIdentity (identity), field ("name").trim(),
                                            field ("category"), field ("bank"), field ("author"), field ("comment"),
                                            self.statusText))
            self.statusText = "Preset details saved.";
        self.card.repaint();
    };
    return PendingDialog { std::move (plan), std::move (onAnswer) };
}

void PresetBrowser::confirmDeleteBank (const juce::String& bank)
{
    openDialog (deleteBankDialog (bank));
}

void PresetBrowser::confirmDeleteUserPreset (const juce::String& identity)
{
    openDialog (deleteUserPresetDialog (identity));
}

void PresetBrowser::showEditDetailsDialog (const juce::String& identity)
{
    openDialog (editDetailsDialog (identity));
}

// Takes an empty plan as nothing to do, so the callers above pass their result straight on. A
// dialog already open is closed first, without its handler being run.
void PresetBrowser::openDialog (std::optional<PendingDialog> pending)
{
    if (! pending.has_value() || ! isComponentShowing (*this))
        return;
    closeDialog();
    try
    {
        dialog = makePlannedDialog (pending->plan, this);
    }
    catch (...)
    {
        return; // without memory for a dialog there is nothing to ask
    }
    // Becomes null once this dialog is deleted, which lets the callback recognise a late answer.
    const juce::Component::SafePointer<PresetDialog> opened (dialog.get());
    dialog->show (
        [browser = Handle (this), opened, planned = std::move (*pending)] (int result) {
            // Three cases are dropped: the browser is gone, this dialog is gone, or the browser
            // now owns a different one.
            if (browser == nullptr || opened == nullptr || browser->dialog.get() != opened.getComponent())
                return;
            // The fields must be read before closeDialog, which destroys the controls holding
            // their text. Closing before the handler runs also means the handler finds no dialog
            // open.
            const auto answer = readPlannedAnswer (*opened.getComponent(), planned.plan, result);
            browser->closeDialog();
            planned.onAnswer (answer);
        },
        false);
}

// Does nothing when no dialog is open, so it can be called before opening one as well as after an
// answer.
void PresetBrowser::closeDialog()
{
    if (dialog == nullptr)
        return;
    dialog->setLookAndFeel (nullptr);
    dialog.reset();
}
} // namespace tarvelo::ui
