// The preset bar's overlays: the browser and the save and message cards.
#include "pages/presets/PresetBar.h"

#include "pages/presets/PresetBarTexts.h"
#include "pages/presets/PresetBrowser.h"
#include "pages/presets/PresetBrowserFiles.h"
#include "pages/presets/PresetModalCard.h"
#include "presets/PresetCategories.h"
#include "presets/PresetCollections.h"
#include "presets/PresetSaveTexts.h"
#include "presets/format/PresetFolderName.h"

namespace tarvelo::ui
{
namespace
{
using namespace presetbar;

// The category the save card offers for the loaded preset's.
juce::String savedCategoryFor (const juce::String& category)
{
    // An empty category, one that can't be a folder name and the reserved kBankWordCategory are
    // all replaced by INIT, so the card starts with a usable choice.
    if (category.isEmpty() || ! state::isValidPresetFolderName (category) || category == state::kBankWordCategory)
        return kInitText;
    return category;
}
} // namespace

juce::Component& PresetBar::findOverlayHost()
{
    // The editor comes first so that an overlay covers the whole plug-in window. The host, the
    // parent and finally the bar itself are fallbacks for a bar that isn't inside an editor.
    if (auto* editor = findParentComponentOfClass<juce::AudioProcessorEditor>())
        return *editor;
    if (host != nullptr)
        return *host;
    if (auto* parent = getParentComponent())
        return *parent;
    return *this;
}

void PresetBar::openPresetMenu (juce::Component*)
{
    if (presetManager == nullptr)
        return;
    juce::PopupMenu::dismissAllActiveMenus();
    auto& overlayHost = findOverlayHost();
    // Closing the old browser first stores its state, so the new one opens with the same search,
    // filters and scroll positions.
    if (browser != nullptr)
        closeBrowser();
    if (keptBrowserState == nullptr)
        keptBrowserState = std::make_unique<PresetBrowserState>();
    // This needs keptBrowserState to exist, and must run before the browser is built because the
    // constructor reads the sort from that state.
    applyStoredSort();

    browser = std::make_unique<PresetBrowser> (*presetManager, juce::File(), *keptBrowserState);
    installBrowserCallbacks();
    // The constructor already refreshed this button, but before the callbacks were installed, so
    // it was disabled and showed OFF.
    browser->refreshOneNoteButton();
    // Giving the browser its size triggers its layout, which is when the kept scroll positions are
    // applied.
    browser->setBounds (overlayHost.getLocalBounds());
    browser->setAlwaysOnTop (true);
    overlayHost.addAndMakeVisible (*browser);
    browser->toFront (true);
}

void PresetBar::applyStoredSort()
{
    const auto file = getBrowserSettingsFile();
    if (! file.existsAsFile())
        return;
    const auto settings = openBrowserSettingsFile (file);
    // The default of -1 marks a missing column. The stored sort is taken only as a pair: a column
    // out of range or a missing direction leaves the kept sort alone.
    const auto column = settings->getIntValue (kSortColumnKey, -1);
    if (column < 0 || column > kLastSortColumn || ! settings->containsKey (kSortAscendingKey))
        return;
    keptBrowserState->sortColumn = column;
    keptBrowserState->sortAscending = settings->getBoolValue (kSortAscendingKey, true);
}

void PresetBar::installBrowserCallbacks()
{
    // Both are weak pointers, so a callback that runs after the bar or the browser is gone does
    // nothing.
    const SafePointer<PresetBar> bar (this);
    const SafePointer<PresetBrowser> shown (browser.get());
    browser->isOneNoteEnabled = [bar] { return bar != nullptr && bar->isOneNoteEnabled && bar->isOneNoteEnabled(); };
    // Set only when the bar has the callback, because the browser enables its One Note button by
    // whether toggleOneNote is set.
    if (toggleOneNote)
        browser->toggleOneNote = [bar] {
            if (bar != nullptr && bar->toggleOneNote)
                bar->toggleOneNote();
        };
    if (importBank)
        browser->importBank = [bar] (const juce::File& file) {
            if (bar != nullptr && bar->importBank)
                bar->importBank (file);
        };
    browser->onPresetLoaded = [bar] {
        if (bar != nullptr)
            bar->refreshPresetName();
    };
    browser->onSaveRequested = [bar] {
        if (bar != nullptr)
            bar->openSaveDialog();
    };
    browser->onViewStateChanged = [bar, shown] {
        if (bar != nullptr && shown != nullptr)
            (void) shown->getState().saveSortSettings (getBrowserSettingsFile());
    };
    // Posted, so the browser is never deleted inside its own callback.
    browser->onClose = [bar, shown] {
        juce::MessageManager::callAsync ([bar, shown] {
            // By the time the posted call runs, the bar may have replaced this browser with a new
            // one. The pointer comparison keeps a late close from shutting the wrong one.
            if (bar != nullptr && shown != nullptr && bar->browser.get() == shown.getComponent())
                bar->closeBrowser();
        });
    };
}

void PresetBar::keepBrowserState()
{
    setKeptBrowserState (browser->getState());
}

void PresetBar::setKeptBrowserState (const PresetBrowserState& state)
{
    keptBrowserState = std::make_unique<PresetBrowserState> (state);
}

void PresetBar::closeBrowser()
{
    if (browser == nullptr)
        return;
    // The state has to be read while the browser still exists.
    keepBrowserState();
    // Moving the pointer out makes browser null first; the object itself is destroyed when closing
    // leaves scope.
    const auto closing = std::move (browser);
}

void PresetBar::openSaveDialog()
{
    // These defaults stand when there is no manager, so the card can open without one.
    juce::String name (kInitText), category (kInitText), author, bank (state::kUserPresetsBank), description;
    juce::StringArray categories (state::kPresetCategories), banks (state::kUserPresetsBank);
    if (presetManager != nullptr)
    {
        const auto current = presetManager->getPreset (presetManager->getCurrentPresetIndex());
        if (const auto currentName = presetManager->getCurrentPresetName(); currentName.isNotEmpty())
            name = currentName;
        category = savedCategoryFor (presetManager->getCurrentPresetCategory());
        author = current.author;
        // A factory preset's bank isn't offered as the target; the user presets bank stays
        // selected instead.
        if (! current.factory)
            bank = current.bank;
        description = current.comment;
        categories = presetManager->getCategoryNames();
        banks = presetManager->getBankNames();
    }
    auto saveCard = std::make_unique<ModalCard> (kSaveTitle, true, juce::String(), categories, name, category, author,
                                                 banks, bank, description);
    saveCard->onSave = [this] (const juce::String& n, const juce::String& c, const juce::String& a,
                               const juce::String& b, const juce::String& d) { saveFromCard (n, c, a, b, d); };
    saveCard->onCancel = [this] { closeCard(); };
    showCard (std::move (saveCard));
}

void PresetBar::showMessage (const juce::String& title, const juce::String& message)
{
    auto messageCard = std::make_unique<ModalCard> (title, false, message, juce::StringArray(), juce::String(),
                                                    juce::String(), juce::String(), juce::StringArray(),
                                                    juce::String (state::kUserPresetsBank));
    // A message card has nothing to save, so its confirm and cancel actions both just close it.
    messageCard->onSave = [this] (const juce::String&, const juce::String&, const juce::String&, const juce::String&,
                                  const juce::String&) { closeCard(); };
    messageCard->onCancel = [this] { closeCard(); };
    showCard (std::move (messageCard));
}

void PresetBar::showCard (std::unique_ptr<ModalCard> newCard)
{
    auto& overlayHost = findOverlayHost();
    newCard->setBounds (overlayHost.getLocalBounds());
    overlayHost.addAndMakeVisible (*newCard);
    newCard->toFront (true);
    newCard->enterModalState (true, nullptr, false);
    // The new card is already visible and modal when the old one is released. The old one lives
    // until the end of this function, after card points to its successor.
    const auto previous = std::exchange (card, std::move (newCard));
}

void PresetBar::closeCard()
{
    const auto closing = std::move (card);
}

void PresetBar::saveFromCard (const juce::String& name, const juce::String& category, const juce::String& author,
                              const juce::String& bank, const juce::String& description)
{
    if (presetManager == nullptr)
    {
        closeCard();
        return;
    }
    // A clash with another preset asks first; the loaded user preset saved unchanged is replaced.
    const auto overwrite = (card != nullptr && card->offersReplace()) || namesLoadedUserPreset (name, category, bank);
    juce::String error;
    // On success the card closes and the bar shows the new name. On failure the card stays open
    // with what was typed.
    if (presetManager->savePreset (name, category, overwrite, error, author, bank, description))
    {
        closeCard();
        refreshPresetName();
        return;
    }
    if (card == nullptr)
        return;
    // A first save over another preset fails with the clash text and the card offers to replace.
    // The next save finds offersReplace() true and passes overwrite as true, so a failure then is
    // shown as a plain error.
    if (! overwrite && state::presetSaveTexts::isAlreadyInCategory (error))
        card->offerReplace (error);
    else
        card->showError (error);
}

// Needs a manager, which saveFromCard checks first. Name and bank must match exactly after
// trimming, while category ignores case: " pad " matches a loaded "PAD", but the name "warm"
// doesn't match "Warm".
bool PresetBar::namesLoadedUserPreset (const juce::String& name, const juce::String& category, const juce::String& bank)
{
    const auto index = presetManager->getCurrentPresetIndex();
    // A negative index means no preset is loaded, so there is nothing that could be replaced
    // without asking.
    if (index < 0)
        return false;
    const auto current = presetManager->getPreset (index);
    return ! current.factory && name.trim() == presetManager->getCurrentPresetName()
           && category.trim().toUpperCase() == presetManager->getCurrentPresetCategory().toUpperCase()
           && bank.trim() == current.bank;
}
} // namespace tarvelo::ui
