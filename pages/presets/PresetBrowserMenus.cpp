// The browser's library and bank actions menus. An answer acts on the data captured when the menu
// opened and looks the preset up again by identity, so a list that changed meanwhile never turns
// it onto another preset.
#include "pages/presets/PresetBrowser.h"

#include "editor/support/ShowingCheck.h"

namespace tarvelo::ui
{
// The row is read only after isRow has accepted it, so a call without a selection is fine and
// leaves the preset at its defaults. An open collection decides the bank; otherwise it comes from
// the preset.
LibraryActionTarget PresetBrowser::libraryActionTargetOf (int row) const
{
    LibraryActionTarget target;
    target.presetRow = currentView() == ListView::presets && isRow (row);
    if (target.presetRow)
        target.preset = presetOfRow (row);
    target.bank = collection.isNotEmpty() ? collection : target.preset.bank;
    return target;
}

juce::PopupMenu PresetBrowser::libraryActionsMenu (const LibraryActionTarget& target) const
{
    const LibraryMenuContext context { target, showHidden, manager.isScanning(), manager.isListReady(),
                                       onSaveRequested != nullptr };
    juce::PopupMenu menu;
    for (const auto& item : libraryMenuItems (context))
    {
        // Id 0 marks a separator. It cannot serve as an item's id, because a menu reports 0 when
        // it is dismissed.
        if (item.id == 0)
            menu.addSeparator();
        else
            menu.addItem (item.id, item.text, item.enabled, item.ticked);
    }
    return menu;
}

// The target is copied into the handler, so the answer does not depend on which row is selected by
// then.
std::function<void (int)> PresetBrowser::libraryActionsHandler (const LibraryActionTarget& target)
{
    return [browser = Handle (this), target] (int result) {
        if (browser != nullptr)
            browser->handleLibraryAction (result, target);
    };
}

void PresetBrowser::showLibraryActions (int row)
{
    // Built once for both the menu and its handler, so the items offered and the action taken
    // refer to the same preset.
    const auto target = libraryActionTargetOf (row);
    showMenu (libraryActionsMenu (target), libraryActionsButton, libraryActionsHandler (target));
}

void PresetBrowser::handleLibraryAction (int result, const LibraryActionTarget& target)
{
    using namespace libraryAction;
    if (result == 0)
        return;
    const auto& identity = target.preset.identity;
    switch (result)
    {
        case hideOrRestore:
            // The new state is the opposite of the one captured with the menu, not of the live
            // one: a preset captured as visible is hidden even if something else has hidden it
            // since. A false result repaints the card so that the status line is drawn again.
            if (! manager.setPresetHidden (manager.findPresetByIdentity (identity), ! target.preset.hidden, statusText))
                card.repaint();
            break;
        case editDetails: showEditDetailsDialog (identity); break;
        case toggleHidden:
            // The flag has to flip before the two refreshes, which rebuild the filters and results
            // for it.
            showHidden = ! showHidden;
            refreshFilters();
            refreshResults();
            break;
        case restoreAll:
            manager.unhideAllPresets (statusText);
            card.repaint();
            break;
        // An empty bank name makes the export cover the whole library.
        case exportLibrary: exportCuratedLibrary ({}); break;
        case deletePreset: confirmDeleteUserPreset (identity); break;
        case exportBank: exportCuratedLibrary (target.bank); break;
        case rescan:
            // A status text takes precedence over the scan note in statusLineText, so an old
            // message would hide "Scanning..." for the whole rescan.
            statusText.clear();
            manager.rescanAsync (false);
            card.repaint();
            break;
        case save:
            // The save callback is optional; the menu context is told whether it is set.
            if (onSaveRequested)
                onSaveRequested();
            break;
        case openFolder: openUserFolder(); break;
        default: break;
    }
}

juce::PopupMenu PresetBrowser::bankActionsMenu (const juce::String& bank)
{
    state::PresetManager::BankDeleteConfirmation deletion;
    juce::String unshownError;
    // Asked only to enable or grey out the delete item. The confirmation data is dropped and the
    // error goes to a local string, so merely opening the menu leaves the status line unchanged.
    const bool deletable = manager.checkBankDeletable (bank, deletion, unshownError);
    juce::PopupMenu menu;
    menu.addSectionHeader (bank);
    menu.addItem (bankAction::exportBank, kExportBankItemText, manager.isListReady());
    menu.addItem (bankAction::deleteBank, kDeleteBankItemText, deletable);
    return menu;
}

std::function<void (int)> PresetBrowser::bankActionsHandler (const juce::String& bank)
{
    return [browser = Handle (this), bank] (int result) {
        if (browser != nullptr)
            browser->handleBankAction (result, bank);
    };
}

void PresetBrowser::showBankActions (const juce::String& bank, juce::Component& target)
{
    showMenu (bankActionsMenu (bank), target, bankActionsHandler (bank));
}

// A dismissed menu answers 0, which matches neither action and does nothing. Deleting goes through
// a confirmation step first.
void PresetBrowser::handleBankAction (int result, const juce::String& bank)
{
    if (result == bankAction::exportBank)
        exportCuratedLibrary (bank);
    else if (result == bankAction::deleteBank)
        confirmDeleteBank (bank);
}

void PresetBrowser::showMenu (juce::PopupMenu menu, juce::Component& target, std::function<void (int)> onResult)
{
    // When the browser is not on screen the menu is dropped and onResult is not called.
    if (! isComponentShowing (*this))
        return;
    menu.setLookAndFeel (&look);
    // The menu uses the browser's own look, and the deletion check closes it if the browser is
    // deleted while it is open.
    menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&target).withDeletionCheck (*this),
                        std::move (onResult));
}
} // namespace tarvelo::ui
