/*
 * Carries a skin removal from the message thread to the content job pool and back.
 * queueSkinRemoval wraps the request in a job, runSkinRemovalJob calls the installed remover and
 * turns a standard exception into error text, and finishSkinRemoval updates the editor and runs
 * the completion. The remover is the one piece of shared state, guarded by a mutex because it is
 * replaced on one thread and read on another.
 */
#include "editor/skins/SkinRemovalJob.h"

#include "content/ContentJobPool.h"
#include "content/ContentLibrary.h"
#include "editor/settings/SkinPreference.h"
#include "editor/skins/BuiltInSkins.h"
#include "editor/skins/SkinPackageTexts.h"
#include "editor/window/TarveloAudioProcessorEditor.h"
#include "platform/MessageThread.h"

#include <mutex>
#include <utility>

namespace tarvelo::skin
{
namespace
{
void removeFromLibrary (const juce::File& libraryBase, const juce::String& skinId)
{
    // The library's own cancel check already answers the pool's request to stop.
    state::ContentLibrary::removeSkin (libraryBase, skinId, {});
    // Reached only when the removal did not throw.
    state::ContentLibrary::refreshCatalog (libraryBase);
}

std::mutex removerMutex;

SkinRemover& currentRemover()
{
    static SkinRemover remover = removeFromLibrary;
    return remover;
}

SkinRemover remover()
{
    // Returns a copy, so the lock is released before the removal runs and a replacement never
    // waits for it.
    const std::lock_guard<std::mutex> guard (removerMutex);
    return currentRemover();
}

// A job of its own, not a std::function one: what the request holds is dropped on the worker.
class SkinRemovalJob final : public juce::ThreadPoolJob
{
public:
    explicit SkinRemovalJob (SkinRemovalRequest toRun) : juce::ThreadPoolJob ("skin removal"), request (std::move (toRun)) {}

    JobStatus runJob() override
    {
        // Empties the job's request, so the completion and the editor reference move on with the
        // result instead of staying in the job.
        runSkinRemovalJob (std::exchange (request, {}));
        return jobHasFinished;
    }

private:
    SkinRemovalRequest request;
};
} // namespace

SkinRemover replaceSkinRemover (SkinRemover replacement)
{
    jassert (onMessageThread());
    const std::lock_guard<std::mutex> guard (removerMutex);
    return std::exchange (currentRemover(), std::move (replacement));
}

void runSkinRemovalJob (SkinRemovalRequest request)
{
    // Takes everything except libraryBase out of the request, which is why the id is read from the
    // result below.
    SkinRemovalResult result { std::move (request.editor), std::move (request.skinId), {}, std::move (request.completion) };
    try
    {
        remover() (request.libraryBase, result.skinId);
    }
    catch (const std::exception& failure)
    {
        result.errorText = failure.what();
    }
    juce::MessageManager::callAsync ([posted = std::move (result)]() mutable { finishSkinRemoval (std::move (posted)); });
}

bool queueSkinRemoval (SkinRemovalRequest request)
{
    return state::addContentJobUnlessClosing (std::make_unique<SkinRemovalJob> (std::move (request)));
}

void finishSkinRemoval (SkinRemovalResult result)
{
    jassert (onMessageThread());
    if (auto* editor = result.editor.get())
    {
        const auto succeeded = result.errorText.isEmpty();
        // Cleared after a failure too, so the removal no longer counts as in progress.
        editor->nativeSkin.removingSkinId.clear();
        if (succeeded && editor->skinPreference->getSkinId() == result.skinId)
            editor->skinPreference->setSkin (builtInSkinId (0), {});
        editor->refreshExpansionSkinList ({});
        // Without a session, the skin of whichever production page is open is mounted, even after
        // a failed removal. An existing session is reloaded only when it shows the skin just
        // removed.
        if (! editor->hasNativeSkinSession())
        {
            if (editor->artboard->isOpen (ui::ArtboardPage::productionEffects))
                editor->mountNativeEffectsSkin();
            else if (editor->artboard->isOpen (ui::ArtboardPage::productionMain))
                editor->mountNativeSkin();
        }
        else if (succeeded && result.skinId == editor->nativeSkin.shownSkinId)
            editor->reloadNativeSkin();
        editor->showNotice (succeeded ? juce::String (skintext::kSkinRemoved) : result.errorText,
                            TarveloAudioProcessorEditor::kNoticeMilliseconds);
    }
    // Outside the editor check, so the caller hears the outcome even when the editor has closed.
    if (result.completion)
        result.completion (result.errorText);
}
} // namespace tarvelo::skin
