// The editor's skin reload: the request to the reload job, the result applied in its steps, the
// status record and what the status line, settings tooltip and loading label show of it, and the
// fallback notice.
#include "editor/window/TarveloAudioProcessorEditor.h"

#include "content/ExpansionSkinDescriptor.h"
#include "content/ExpansionSkinFolders.h"
#include "editor/looks/UiPalette.h"
#include "editor/settings/SkinPreference.h"
#include "editor/skins/ArtworkReleasePool.h"
#include "editor/skins/BuiltInSkins.h"
#include "editor/skins/SkinFallbackNotice.h"
#include "presets/PresetManager.h"

#include <utility>

using namespace tarvelo;

// Each request takes a new generation, and applySkinReload accepts only the latest: if requests 5
// and 6 overlap, the result of 5 is dropped whichever ends first.
void TarveloAudioProcessorEditor::reloadNativeSkin()
{
    const auto chosen = skinPreference->getSkinId();
    // While the chosen skin is being removed, no job is requested; nativeSkinStatus reports this
    // case as loading.
    if (nativeSkin.removingSkinId.isNotEmpty() && nativeSkin.removingSkinId == chosen)
    {
        unmountNativeSkin();
        updateSkinStatus();
        return;
    }
    if (! hasNativeSkinSession())
        return;

    // Done ahead of the early return for a missing root too, so an older job cannot overwrite that
    // error.
    nativeSkin.bumpGeneration();
    skin::SkinReloadRequest request;
    request.editor = this;
    // A fixed copy beside the live shared counter: a job whose two values differ has been
    // overtaken.
    request.generation = nativeSkin.reloadGeneration;
    request.sharedGeneration = nativeSkin.sharedGeneration;
    request.skinRoot = skin::skinRoot();
    request.libraryBase = state::PresetManager::getUserPresetFolder();
    request.requestedId = chosen;
    request.allowProof = skin::allowSkinProof();
    // The hasNativeSkinSession check above guarantees a current page to dereference.
    request.pageKind = *skinSessions->current();
    request.lastVerifiedKey = nativeSkin.lastVerifiedKey;
    nativeSkin.skinError.clear();

    if (request.skinRoot == juce::File())
    {
        nativeSkin.loading = false;
        nativeSkin.skinError = skin::kNoSkinRoot;
        settingsButton.builtInAvailable = {};
        settingsButton.currentSkinId = skin::builtInSkinId (skin::builtInSkinIndex (chosen));
        updateSkinStatus();
        return;
    }
    nativeSkin.loading = true;
    updateSkinStatus();
    skin::requestSkinReload (std::move (request), [] (TarveloAudioProcessorEditor& editor, skin::SkinReloadResult result)
                             { editor.applySkinReload (std::move (result)); });
}

void TarveloAudioProcessorEditor::applySkinReload (skin::SkinReloadResult result)
{
    // Whatever happens to the result, its package is never let go on the message thread.
    const juce::ScopeGuard releasePrepared { [&result] { skin::releaseOnArtworkThread (std::move (result.preparedPackage)); } };
    // A stale result leaves the loading flag alone, since the flag then belongs to a newer request
    // or was cleared by the unmount.
    if (result.generation != nativeSkin.reloadGeneration || ! hasNativeSkinSession())
        return;

    nativeSkin.loading = false;
    if (result.verifiedNow)
        ++nativeSkin.verificationCount;
    nativeSkin.skinError = result.errorText;
    settingsButton.builtInAvailable = { result.silverAvailable, result.emberAvailable, result.blackAvailable };
    // While artwork is on show its id stays the current one; onSkinSessionStatus moves it on when
    // the new load is ready.
    settingsButton.currentSkinId = nativeSkin.shownSkinId.isNotEmpty() ? nativeSkin.shownSkinId : result.resolvedId;
    // Runs before the list is moved away below. The stored name is compared with the installed
    // name cut to the length limit, otherwise a longer name would look changed at each reload.
    for (const auto& installed : result.expansionSkins)
        if (installed.id == result.requestedId
            && skinPreference->skinName() != installed.name.substring (0, skin::SkinPreference::kMaxNameLength))
            skinPreference->setSkin (installed.id, installed.name);
    settingsButton.setExpansionSkins (std::move (result.expansionSkins));
    settingsButton.setPreviewImages (std::move (result.previews));
    // By now the settings lists are updated, while the palette, the mounted artwork and the last
    // verified key stay as they were.
    if (result.errorText.isNotEmpty())
    {
        updateSkinStatus();
        return;
    }

    const auto signature = skin::artworkSignature (result.resolvedId, result.manifest.getFullPathName(), result.manifestSha256,
                                                   result.verificationText);
    if (result.verificationText.isNotEmpty())
        nativeSkin.lastVerifiedKey = result.verificationText;
    auto palette = result.palette;
    palette.isExpansion = result.isExpansion;
    if (ui::applyUiPalette (palette))
        repaint();
    if (skin::isValidExpansionSkinId (result.requestedId) && result.resolvedId != result.requestedId)
        showSkinFallbackNotice (result.requestedId, result.resolvedId);

    // The load is skipped only if the retained artwork has this signature and is still mounted
    // under the resolved id. After a load from here retainedSignature is empty, so the next reload
    // loads again even with an equal signature.
    if (nativeSkin.retainedSignature != signature || nativeSkin.mounted.signature != signature
        || nativeSkin.mounted.skinId != result.resolvedId)
    {
        nativeSkin.retainedSignature.clear();
        const auto onEffectsPage = result.pageKind == skin::SkinPageKind::effects;
        // The selection shares the prepared package and ends with this statement, so the last
        // share left in this method is the result's, which the guard at the top hands to the
        // release thread.
        applySkinSelection ({ result.resolvedId, signature, result.manifest, result.manifestSha256,
                              onEffectsPage ? juce::var() : result.projection, result.allowProof, result.preparedPackage });
    }
    updateSkinStatus();
}

skin::NativeSkinStatus TarveloAudioProcessorEditor::nativeSkinStatus() const
{
    skin::NativeSkinStatus status;
    status.requestedSkinId = skinPreference->getSkinId();
    status.shownSkinId = nativeSkin.shownSkinId;
    status.verificationCount = nativeSkin.verificationCount;
    status.error = nativeSkin.skinError;
    status.loading = nativeSkin.loading
                     || (nativeSkin.removingSkinId.isNotEmpty() && nativeSkin.removingSkinId == status.requestedSkinId);
    if (hasNativeSkinSession())
    {
        const auto session = skinSessions->state();
        status.loading = status.loading || session.loading;
        // Artwork alone is not ready: the loading label stays until the projected interaction is
        // there too.
        status.ready = session.ready && session.hasInteraction;
        status.proof = session.proof;
        status.controlCount = session.controlCount;
        // The reload's own error takes precedence over the session's.
        if (status.error.isEmpty())
            status.error = session.error;
    }
    return status;
}

void TarveloAudioProcessorEditor::updateSkinStatus()
{
    const auto status = nativeSkinStatus();
    if (const auto text = skin::skinStatusText (status); text.isNotEmpty())
        settingsButton.setStatusText (text);

    const auto label = skin::loadingLabelState (status, isR73PageOpen());
    loadingLabel.setText (label.text, juce::dontSendNotification);
    loadingLabel.setVisible (label.visible);
    // The timer is touched only on a change, since a restart at every update would begin its
    // interval anew.
    if (label.animated != loadingLabel.isTimerRunning())
    {
        if (label.animated)
            loadingLabel.startTimerHz (skin::kLoadingLabelHz);
        else
            loadingLabel.stopTimer();
        loadingLabel.repaint();
    }
    settingsButton.setTooltip (skin::kSettingsTooltip);
    placeSkinSessions();
}

void TarveloAudioProcessorEditor::showSkinFallbackNotice (const juce::String& requestedId, const juce::String& shownId)
{
    if (skin::claimFallbackNotice (requestedId))
        showNotice (skin::skinFallbackNoticeText (skinPreference->skinName(), shownId), skin::kFallbackNoticeMilliseconds);
}
