// The editor's content commands: the import and export choosers, the hand-over of a file to the
// content import card, the user preset export and what follows a successful import.
#include "editor/window/TarveloAudioProcessorEditor.h"

#include "content/ExpansionSkinDescriptor.h"
#include "content/ExpansionSkinFolders.h"
#include "editor/content/ContentFileChoosers.h"
#include "editor/content/ContentImportTexts.h"
#include "editor/looks/MessageDialogs.h"
#include "editor/settings/SkinPreference.h"
#include "presets/PresetManager.h"
#include "processor/TarveloAudioProcessor.h"

#include <utility>

using namespace tarvelo;

void TarveloAudioProcessorEditor::choosePresetBankFile (bool exportMode)
{
    // One chooser at a time, for import and export together; the slot is freed by
    // finishContentChoice.
    if (contentChooser != nullptr)
        return;
    // Held in a member because the dialog is asynchronous and the chooser has to outlive this
    // call.
    contentChooser = ui::makeContentChooser (exportMode);
    ui::launchContentChooser (*contentChooser, ui::contentChooserFlags (exportMode),
                              [weak = juce::WeakReference<TarveloAudioProcessorEditor> (this), exportMode] (
                                  const juce::FileChooser& chooser)
                              {
                                  // The editor can be deleted while the dialog is open; the weak
                                  // reference then turns the answer into nothing.
                                  if (weak != nullptr)
                                      weak->finishContentChoice (exportMode, chooser.getResult());
                              });
}

// Queues the chooser's release before looking at the result, so a cancelled choice also makes the
// commands available again.
void TarveloAudioProcessorEditor::finishContentChoice (bool exportMode, const juce::File& chosen)
{
    // Never inside the chooser's own callback.
    juce::MessageManager::callAsync ([weak = juce::WeakReference<TarveloAudioProcessorEditor> (this)]
                                     {
                                         if (weak != nullptr)
                                             weak->contentChooser.reset();
                                     });
    // JUCE reports a cancelled chooser as an empty File.
    if (chosen == juce::File())
        return;
    if (exportMode)
        exportUserPresetsTo (chosen);
    else
        importPresetBank (chosen);
}

// One dialog reports both outcomes: the fixed text on success, otherwise the error filled in by
// the preset manager.
void TarveloAudioProcessorEditor::exportUserPresetsTo (const juce::File& chosen)
{
    juce::String error;
    const auto exported = processor.getPresetManager().exportUserPresets (ui::exportedBankFile (chosen),
                                                                          ui::exportedBankName (chosen), error);
    ui::showNoticeDialog (ui::importtext::kExportTitle, exported ? juce::String (ui::importtext::kExported) : error, this);
}

void TarveloAudioProcessorEditor::importPresetBank (const juce::File& file)
{
    // Only a visible card counts as busy; one that is hidden is replaced below.
    if (importPanel != nullptr && importPanel->isVisible())
    {
        importPanel->toFront (true);
        showNotice (ui::importtext::kImportBusy, kNoticeMilliseconds);
        return;
    }
    // Remembered so that contentImported can tell whether the user picked another skin while the
    // import ran.
    const auto skinAtStart = skinPreference->getSkinId();
    const auto libraryBase = state::PresetManager::getUserPresetFolder();
    // Destroys the old card before the new one is built; the assignment alone would build the new
    // one first.
    importPanel.reset();
    importPanel = std::make_unique<ui::ContentImportPanel> (
        file, libraryBase,
        [weak = juce::WeakReference<TarveloAudioProcessorEditor> (this), skinAtStart] (const ui::ContentImportPanel::Result& result)
        {
            if (weak != nullptr)
                weak->contentImported (result, skinAtStart);
        });
    addAndMakeVisible (*importPanel);
    importPanel->setBounds (ui::ContentImportPanel::placementIn (getLocalBounds()));
    importPanel->setAlwaysOnTop (true);
    importPanel->toFront (true);
}

// Rescans the presets whatever the import held, then refreshes the skin list and leaves the skin
// decision to finishContentImport, which runs from the refresh's callback.
void TarveloAudioProcessorEditor::contentImported (const ui::ContentImportPanel::Result& result, const juce::String& skinAtStart)
{
    processor.getPresetManager().rescanAsync (true);
    const auto skinNow = skinPreference->getSkinId();
    // Just a single imported skin can be shown by itself; with none or several the id stays empty
    // and the selection is left alone.
    const auto importedSkin = result.skinIds.size() == 1 ? result.skinIds[0] : juce::String();
    // Judged now, before the refresh: the card has to be visible still and the skin the same as
    // when the import began.
    const auto panelShownUnchanged = importPanel != nullptr && importPanel->isVisible() && skinNow == skinAtStart;
    // The lambda holds copies, since result is a reference that need not live until the refresh
    // answers.
    refreshExpansionSkinList ([weak = juce::WeakReference<TarveloAudioProcessorEditor> (this), skinNow, importedSkin,
                               panelShownUnchanged, activeSkin = result.activeSkin]
                              {
                                  if (weak != nullptr)
                                      weak->finishContentImport (skinNow, importedSkin, panelShownUnchanged, activeSkin);
                              });
}

void TarveloAudioProcessorEditor::finishContentImport (const juce::String& skinAtResult, const juce::String& importedSkin,
                                                       bool panelShownUnchanged,
                                                       const state::ContentLibrary::ActiveSkinUpdate& activeSkin)
{
    const auto chosen = skinPreference->getSkinId();
    // Another skin was picked during the refresh, and that later choice stands.
    if (chosen != skinAtResult)
        return;
    // Checked a second time, as the card may have been closed or hidden during the refresh.
    const auto panelShown = panelShownUnchanged && importPanel != nullptr && importPanel->isVisible();
    if (panelShown && importedSkin.isNotEmpty() && settingsButton.listsExpansionSkin (importedSkin))
    {
        // The package is used only if it belongs to the one skin about to be shown. It is stored
        // before showImportedSkin, so the artwork is already there when the skin is selected or
        // reloaded.
        if (activeSkin.package != nullptr && activeSkin.skinId == importedSkin)
        {
            const auto manifestPath = activeSkin.manifestFile.getFullPathName();
            nativeArtwork.storeMain (importedSkin, { skin::artworkSignature (importedSkin, manifestPath, activeSkin.manifestSha256,
                                                                             activeSkin.verificationKey
                                                                                 + skin::kPlaybackVerificationSuffix),
                                                     activeSkin.package, manifestPath, activeSkin.manifestSha256,
                                                     activeSkin.projection, skin::allowSkinProof() });
        }
        showImportedSkin (importedSkin);
        importPanel->cancel();
        showNotice (ui::importtext::kImported, kNoticeMilliseconds);
        return;
    }
    // The imported skin is not selected on this path, but the import may have changed the files of
    // the expansion skin in use, so that one is loaded again.
    if (skin::isValidExpansionSkinId (chosen))
        reloadNativeSkin();
}

void TarveloAudioProcessorEditor::showImportedSkin (const juce::String& skinId)
{
    // A different skin is selected through the preference. If it is the current one already, the
    // id stays the same and only its content can be new, so it is reloaded directly.
    if (skinId != skinPreference->getSkinId())
        skinPreference->setSkin (skinId, {});
    else
        reloadNativeSkin();
}
