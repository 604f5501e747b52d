// The editor's skin package commands: installing a skin file, removing an expansion skin and
// refreshing the expansion skin list.
#include "editor/window/TarveloAudioProcessorEditor.h"

#include "content/ExpansionSkinFolders.h"
#include "editor/looks/MessageDialogs.h"
#include "editor/settings/SkinPreference.h"
#include "editor/skins/ExpansionSkinListJob.h"
#include "editor/skins/SkinPackageTexts.h"
#include "editor/skins/SkinRemovalConfirmation.h"
#include "editor/skins/SkinRemovalJob.h"
#include "presets/PresetManager.h"

#include <utility>

using namespace tarvelo;

void TarveloAudioProcessorEditor::chooseSkinFile()
{
    skinChooser.open();
}

void TarveloAudioProcessorEditor::confirmSkinRemoval (const juce::String& id, const juce::String& name)
{
    ui::showConfirmDialog (skin::skintext::kRemovalTitle, skin::skinRemovalQuestion (id, name), skin::skintext::kRemovalConfirm,
                           this, skin::skinRemovalConfirmation (this, id));
}

void TarveloAudioProcessorEditor::removeExpansionSkin (const juce::String& id, std::function<void (const juce::String&)> done)
{
    // One removal at a time per editor: a second request gets the notice and its callback at once,
    // and the first goes on undisturbed.
    if (nativeSkin.removingSkinId.isNotEmpty())
    {
        showNotice (skin::skintext::kRemovalStillFinishing, kNoticeMilliseconds);
        if (done)
            done (skin::skintext::kRemovalStillFinishing);
        return;
    }
    nativeSkin.removingSkinId = id;
    // When the skin to remove is the chosen one, it is unmounted before the job is queued, so the
    // editor no longer shows it when the removal starts.
    if (skinPreference->getSkinId() == id)
    {
        unmountNativeSkin();
        updateSkinStatus();
    }
    // A copy is kept because the request takes the callback by move, even when queueing then
    // fails. Without it the failure path would have no callback left to pass on.
    auto completion = done;
    if (! skin::queueSkinRemoval ({ this, state::PresetManager::getUserPresetFolder(), id, std::move (done) }))
        skin::finishSkinRemoval ({ this, id, skin::skintext::kRemovalNotStarted, std::move (completion) });
}

void TarveloAudioProcessorEditor::refreshExpansionSkinList (std::function<void()> done)
{
    // The folder and the proof switch are read here, on the calling thread, so the worker gets
    // plain values.
    skin::queueExpansionSkinList ({ this, state::PresetManager::getUserPresetFolder(), skin::allowSkinProof(), std::move (done) });
}
