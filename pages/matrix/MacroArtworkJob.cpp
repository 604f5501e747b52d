/*
 * Finds the macro artwork manifest, runs its load as a pool job and carries the outcome back to
 * the page. A queued request moves into a job; on the worker the shared artwork folder is checked
 * first, then the artwork is loaded. Either the artwork or an error text goes to the page through
 * the message queue. The request's cancel flag is asked during the load and once more before
 * posting.
 */
#include "pages/matrix/MacroArtworkJob.h"

#include "content/ExpansionSkinFolders.h"
#include "content/SharedArtworkFolder.h"
#include "content/integrity/ContentCancellation.h"
#include "pages/matrix/MacroArtworkPool.h"
#include "pages/matrix/MatrixMacroArtwork.h"
#include "pages/matrix/MatrixMacroTexts.h"
#include "pages/matrix/ModMatrixPage.h"
#include "platform/EnvironmentText.h"
#include "platform/MessageThread.h"

#include <exception>

namespace tarvelo::ui
{
namespace
{
constexpr const char* kDefaultManifestPath = "matrix/macros.json";

// Owns its request and is deleted by the pool on its thread, so nothing it holds is released on
// the thread that queued it.
class MacroArtworkJob final : public juce::ThreadPoolJob
{
public:
    explicit MacroArtworkJob (MacroArtworkRequest toRun) : juce::ThreadPoolJob ("matrix macro artwork"), request (std::move (toRun)) {}

    // Reports finished whether or not a result was posted, so the pool does not run the load
    // again.
    JobStatus runJob() override
    {
        runMacroArtworkLoad (request);
        return jobHasFinished;
    }

private:
    MacroArtworkRequest request;
};
} // namespace

std::optional<juce::File> macroArtworkManifest()
{
    const auto variable = platform::environmentText (kMatrixMacroManifestVariable).value_or (juce::String());
    // An empty variable counts as unset, so the skin root is still tried.
    if (variable.isNotEmpty())
        return juce::File::isAbsolutePath (variable) ? std::optional<juce::File> (juce::File (variable)) : std::nullopt;
    const auto root = skin::skinRoot();
    if (root == juce::File())
        return std::nullopt;
    return root.getChildFile (kDefaultManifestPath);
}

bool queueMacroArtworkLoad (MacroArtworkRequest request)
{
    return addMacroArtworkJobUnlessClosing (std::make_unique<MacroArtworkJob> (std::move (request)));
}

bool runMacroArtworkLoad (const MacroArtworkRequest& request)
{
    // Also answers stop once the pool asks this job to exit.
    const state::CancelCheck flag = [cancelled = request.cancelled] { return cancelled == nullptr || cancelled->load(); };
    // A request without a flag counts as cancelled, so its result is never posted.
    const auto obsolete = [&flag] { return state::cancelRequested (flag); };

    std::shared_ptr<const skin::native::MatrixMacroArtwork> artwork;
    juce::String error;
    try
    {
        // Two levels up from root/matrix/macros.json is the skin root.
        if (! skin::verifySharedArtworkFolder (request.manifest.getParentDirectory().getParentDirectory()))
            error = skin::native::macroText::kSharedArtworkDiffers;
        else
            artwork = skin::native::MatrixMacroArtwork::load (request.manifest, request.allowProof, obsolete);
    }
    catch (const std::exception& failure)
    {
        error = juce::String::fromUTF8 (failure.what());
    }
    // A cancelled load ends in an exception whose text was caught above; this test keeps that text
    // off the page.
    if (obsolete())
        return false;
    // The page pointer is resolved inside the message, so a page deleted in the meantime is
    // skipped.
    return juce::MessageManager::callAsync ([page = request.page, artwork = std::move (artwork), error] {
        jassert (onMessageThread());
        if (auto* shown = page.getComponent())
            shown->showMacroArtwork (artwork, error);
    });
}
} // namespace tarvelo::ui
