/*
 * Lists the expansion skins off the message thread and brings the result back to the editor. A
 * request becomes a pool job, the job builds the list with its previews, and a posted call applies
 * it on the message thread. The weak editor reference travels along the whole way and is looked at
 * only in that last step, so an editor closed meanwhile just ends the work.
 */
#include "editor/skins/ExpansionSkinListJob.h"

#include "content/ExpansionSkinDescriptor.h"
#include "content/ExpansionSkinListing.h"
#include "editor/settings/SkinPreference.h"
#include "editor/skins/ExpansionSkinPreviews.h"
#include "editor/window/TarveloAudioProcessorEditor.h"
#include "platform/MessageThread.h"
#include "platform/SystemSha256.h"

#include <algorithm>
#include <utility>

namespace tarvelo::skin
{
namespace
{
class ExpansionSkinListJob final : public juce::ThreadPoolJob
{
public:
    explicit ExpansionSkinListJob (ExpansionSkinListRequest toRun)
        : juce::ThreadPoolJob ("expansion skin list"), request (std::move (toRun))
    {
    }

    JobStatus runJob() override
    {
        // The request is moved out of the job, so the callback and the editor reference travel on
        // with the list and are not left in the job object.
        listExpansionSkinsJob (std::exchange (request, {}));
        return jobHasFinished;
    }

private:
    ExpansionSkinListRequest request;
};

juce::ThreadPool& makePool()
{
    // Made before the pool, so destroyed after it at exit: JUCE's per-thread bookkeeping, which a
    // pool thread still starting up must never find gone, and libcrypto's exit clean-up, which
    // must run after the pool thread has hashed its last descriptor and ended.
    { const platform::SystemSha256 initialise; }
    juce::ignoreUnused (juce::Thread::getCurrentThread());
    // With a single thread, listings run one after another, not side by side.
    static juce::ThreadPool pool (1);
    return pool;
}

bool isListed (const std::vector<ExpansionSkin>& skins, const juce::String& id)
{
    return std::any_of (skins.begin(), skins.end(), [&id] (const ExpansionSkin& skin) { return skin.id == id; });
}
} // namespace

juce::ThreadPool& skinListJobPool()
{
    static juce::ThreadPool& pool = makePool();
    return pool;
}

void queueExpansionSkinList (ExpansionSkinListRequest request)
{
    // The true hands the job to the pool, which deletes it after it has run.
    skinListJobPool().addJob (new ExpansionSkinListJob (std::move (request)), true);
}

void listExpansionSkinsJob (ExpansionSkinListRequest request)
{
    ExpansionSkinList list { std::move (request.editor), listExpansionSkins (request.libraryBase, request.allowProof), {},
                             std::move (request.completion) };
    list.previews = loadExpansionPreviews (list.skins);
    // The lambda is mutable so that the list, images included, can be moved out of it.
    juce::MessageManager::callAsync ([posted = std::move (list)]() mutable { applyExpansionSkinList (std::move (posted)); });
}

void applyExpansionSkinList (ExpansionSkinList list)
{
    jassert (onMessageThread());
    auto* editor = list.editor.get();
    // The completion is dropped too when the editor is gone.
    if (editor == nullptr)
        return;
    const auto chosenId = editor->skinPreference->getSkinId();
    // Worked out before the skins are moved into the button below, since the list is empty
    // afterwards.
    const auto chosenGone = isValidExpansionSkinId (chosenId) && ! isListed (list.skins, chosenId);
    editor->settingsButton.setPreviewImages (std::move (list.previews));
    editor->settingsButton.setExpansionSkins (std::move (list.skins));
    // If the editor already shows another skin than the chosen one, there is nothing to take down
    // and no reload.
    if (chosenGone && chosenId == editor->nativeSkin.shownSkinId)
        editor->reloadNativeSkin();
    if (list.completion)
        list.completion();
}
} // namespace tarvelo::skin
