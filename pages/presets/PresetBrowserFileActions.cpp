// The browser's file actions: bank and library exports through a save-file chooser, the user
// folder, and bank imports of dropped files.
#include "pages/presets/PresetBrowser.h"

#include "editor/support/FolderReveal.h"
#include "editor/support/ShowingCheck.h"

namespace tarvelo::ui
{
void PresetBrowser::exportCuratedLibrary (const juce::String& bank)
{
    // A browser that is not on screen opens no chooser and leaves the current one alone.
    if (! isComponentShowing (*this))
        return;
    // The chooser is a member because launchAsync returns at once and the object has to live until
    // its callback has run. A second export replaces it.
    fileChooser = std::make_unique<juce::FileChooser> (exportChooserTitle (bank), defaultExportFile (bank),
                                                       kExportPattern, true);
    constexpr int flags = juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles
                        | juce::FileBrowserComponent::warnAboutOverwriting;
    fileChooser->launchAsync (flags, [handler = exportChoiceHandler (bank)] (const juce::FileChooser& chooser) {
        handler (chooser.getResult());
    });
}

// An empty bank selects the export of the whole library. The handler can run long after this call,
// so it holds a Handle, which reads as null once the browser is gone, and its own copy of the bank
// name.
std::function<void (const juce::File&)> PresetBrowser::exportChoiceHandler (const juce::String& bank)
{
    return [browser = Handle (this), bank] (const juce::File& chosen) {
        // A cancelled chooser yields an empty File, which leaves the status text as it was.
        if (browser == nullptr || chosen == juce::File())
            return;
        auto& self = *browser;
        const auto target = exportTargetOf (chosen);
        if (bank.isNotEmpty())
        {
            // The success text is written after a true result only, so whatever the export left in
            // statusText on failure stays there to be shown.
            if (self.manager.exportSelectedBank (target, bank, self.statusText))
                self.statusText = "Selected bank exported.";
        }
        else if (self.manager.exportAllPresets (target, target.getFileNameWithoutExtension(), self.statusText))
        {
            self.statusText = "Curated library exported. Hidden presets were excluded.";
        }
        self.card.repaint();
    };
}

void PresetBrowser::openUserFolder()
{
    const auto folder = state::PresetManager::getUserPresetFolder();
    // createDirectory also succeeds when the folder already exists, so this creates it on first
    // use and otherwise just goes on to reveal it.
    if (const auto created = folder.createDirectory(); created.failed())
        setStatus ("Could not open " + folder.getFullPathName() + ": " + created.getErrorMessage());
    else
        revealFolder (folder);
}

bool PresetBrowser::isInterestedInFileDrag (const juce::StringArray& files)
{
    return isBankImportDrop (files);
}

void PresetBrowser::filesDropped (const juce::StringArray& files, int, int)
{
    if (! isBankImportDrop (files))
        return;
    const juce::File file (files[0]);
    // An importBank callback, when set, takes over the whole import, and the status line is then
    // not touched here.
    if (importBank)
    {
        juce::PopupMenu::dismissAllActiveMenus();
        importBank (file);
        return;
    }
    importDroppedBank (file);
}

void PresetBrowser::importDroppedBank (const juce::File& file)
{
    // Set before the import starts, so that the result text, however soon it arrives, is not
    // overwritten by this one.
    statusText = "Importing bank...";
    manager.importBankAsync (file, [browser = Handle (this)] (bool ok, const juce::String& message) {
        if (browser != nullptr)
            browser->setStatus (ok ? juce::String ("Presets imported. Choose their bank under Sound Banks.") : message);
    });
    card.repaint();
}

// The status line is painted by the card, so a new text needs the card's repaint to become
// visible.
void PresetBrowser::setStatus (const juce::String& text)
{
    statusText = text;
    card.repaint();
}
} // namespace tarvelo::ui
