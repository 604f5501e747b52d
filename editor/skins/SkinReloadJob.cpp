/*
 * Turns a skin request into a result on one worker thread and hands it back to the message thread.
 * requestSkinReload gives the request to an installed queue or to queueSkinReload, whose job runs
 * resolveSkinArtwork: it lists the expansions, picks one or a built-in skin, checks the manifest
 * and loads the previews. postSkinReloadResult then delivers the result. The shared generation
 * counter ties the steps together: it is compared before the work starts, offered to verification
 * as a cancel check, and compared again before posting and on delivery. A failed choice travels as
 * error text in the result, not as an exception.
 */
#include "editor/skins/SkinReloadJob.h"

#include "content/ContentLibrary.h"
#include "content/ExpansionSkinFolders.h"
#include "content/ExpansionSkinListing.h"
#include "content/SharedArtworkFolder.h"
#include "content/VerifiedSkinKeys.h"
#include "editor/settings/SkinPreference.h"
#include "editor/skins/ArtworkEntries.h"
#include "editor/skins/ArtworkReleasePool.h"
#include "editor/skins/BuiltInSkins.h"
#include "editor/skins/ExpansionSkinPreviews.h"
#include "platform/MessageThread.h"
#include "platform/SystemSha256.h"
#include "skin/effects/package/SharedEffectsRegistry.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <utility>

namespace tarvelo::skin
{
namespace
{
// Runs once: runJob moves the handler out, and the pool deletes the job afterwards because
// queueSkinReload adds it with deletion on.
class SkinReloadJob final : public juce::ThreadPoolJob
{
public:
    SkinReloadJob (SkinReloadRequest toRun, SkinReloadResultHandler resultHandler, state::ArtworkVerifier verifier)
        : juce::ThreadPoolJob ("skin reload"), request (std::move (toRun)), handler (std::move (resultHandler)),
          verify (std::move (verifier))
    {
    }

    JobStatus runJob() override
    {
        // Without a result, as for a stale request, nothing is posted and the handler is dropped
        // uncalled with the job.
        if (auto result = resolveSkinArtwork (request, verify))
            postSkinReloadResult (std::move (*result), request.sharedGeneration, std::move (handler));
        return jobHasFinished;
    }

private:
    SkinReloadRequest request;
    SkinReloadResultHandler handler;
    state::ArtworkVerifier verify;
};

juce::ThreadPool& makePool()
{
    // Made before the pool, so destroyed after it at exit: the content library's shared state (with
    // the skin caches it makes), the effects registry whose release pool takes the effects packages
    // a reload drops, libcrypto's clean-up, which the listing, the verification and the digests
    // use, and JUCE's per-thread bookkeeping, which a pool thread still starting up must never find
    // gone.
    state::ContentLibrary::retainSharedState();
    native::sharedEffectsRegistry();
    { const platform::SystemSha256 initialise; }
    juce::ignoreUnused (juce::Thread::getCurrentThread());
    // Function statics are destroyed in reverse order of construction, so this one has to stay
    // after the calls above. With a single thread, reloads run one after another and a newer
    // request waits for the running one.
    static juce::ThreadPool pool (1);
    return pool;
}

ui::UiPalette paletteOf (const ExpansionSkin& skin)
{
    ui::UiPalette palette;
    palette.ink = juce::Colour (skin.ink);
    palette.inkOnPanel = juce::Colour (skin.inkOnPanel);
    palette.tabInk = juce::Colour (skin.tabInk);
    palette.buttonFill = juce::Colour (skin.buttonFill);
    palette.buttonOnFill = juce::Colour (skin.buttonOnFill);
    palette.accent = juce::Colour (skin.accent);
    palette.menuAccent = juce::Colour (skin.menuAccent);
    palette.selection = juce::Colour (skin.selection);
    palette.navigationInk = juce::Colour (skin.navigationInk);
    palette.macroCaption = juce::Colour (skin.macroCaption);
    palette.visualizerColour = juce::Colour (skin.visualizer);
    // The colour is copied even when the skin has no visualizer colour, so readers have to test
    // this flag first.
    palette.hasVisualizerColour = skin.hasVisualizer;
    palette.isExpansion = true;
    return palette;
}

// Both arrays are indexed by built-in skin index. A main manifest can be set here for a skin that
// is not available.
struct BuiltInAvailability
{
    std::array<bool, kBuiltInSkinIds.size()> available {};
    std::array<juce::File, kBuiltInSkinIds.size()> mainManifests;
};

BuiltInAvailability builtInAvailability (const juce::File& skinRoot, bool allowProof)
{
    BuiltInAvailability availability;
    for (std::size_t i = 0; i < kBuiltInSkinIds.size(); ++i)
    {
        availability.mainManifests[i] = builtInMainManifest (skinRoot, int (i), allowProof);
        // A skin counts only when both of its pages have a manifest: with a main manifest but no
        // effects manifest it stays unavailable. Without a main manifest the effects lookup is
        // skipped.
        availability.available[i] = availability.mainManifests[i] != juce::File()
                                    && builtInEffectsManifest (skinRoot, int (i), allowProof) != juce::File();
    }
    return availability;
}

// The pointer refers into the given vector, so the list must not change while it is in use.
const ExpansionSkin* findExpansion (const std::vector<ExpansionSkin>& skins, const juce::String& id)
{
    const auto found = std::find_if (skins.begin(), skins.end(), [&id] (const ExpansionSkin& skin) { return skin.id == id; });
    return found == skins.end() ? nullptr : &*found;
}

// The skin's entry when it is a file inside its folder reached through no link, else an empty File.
juce::File containedEntry (const ExpansionSkin& skin, const juce::String& path)
{
    const auto file = skin.folder.getChildFile (path);
    return isSafeContainedFile (file, skin.folder) ? file : juce::File();
}

// The expansion chosen as the result's skin, verified when its key is new; throws what any step
// throws, and the caller then falls back to a built-in skin.
void resolveExpansion (const SkinReloadRequest& request, const ExpansionSkin& skin, const state::ArtworkVerifier& verify,
                       SkinReloadResult& result)
{
    // Holds the request by reference, so it must not be kept beyond this call.
    const state::CancelCheck cancel = [&request] { return isStale (request); };
    const auto key = skin.verificationKey (request.skinRoot, request.allowProof, cancel);
    result.verificationText = key + kPlaybackVerificationSuffix;
    // Verification is skipped when the editor's last key equals the suffixed text, or when either
    // the suffixed text or the bare key is already remembered. For a key K, a remembered K alone
    // is enough. The prepared package then stays null.
    if (result.verificationText != request.lastVerifiedKey && ! isVerifiedSkin (result.verificationText)
        && ! isVerifiedSkin (key))
    {
        verify (skin, request.skinRoot, request.allowProof, cancel, &result.preparedPackage, true);
        result.verifiedNow = true;
        // The key is computed again and compared with the one taken before verification, so that
        // files changed in the meantime are not remembered as verified under the earlier key.
        if (skin.verificationKey (request.skinRoot, request.allowProof, cancel) + kPlaybackVerificationSuffix != result.verificationText)
            throw std::runtime_error ("Expansion artwork changed during validation");
        rememberVerifiedSkin (result.verificationText);
    }
    const auto onEffectsPage = request.pageKind == SkinPageKind::effects;
    result.manifest = containedEntry (skin, onEffectsPage ? skin.effects : skin.main);
    // Only the main page gets a projection; on the effects page it stays void.
    if (! onEffectsPage)
        result.projection = readSkinMetadataJson (containedEntry (skin, skin.projection), kMaxMeasuredProjectionBytes);
    result.resolvedId = skin.id;
    result.palette = paletteOf (skin);
    // Set last, because validate reads this flag to decide whether a built-in skin is still
    // needed; a throw above leaves it false.
    result.isExpansion = true;
}

// Drops whatever a failed expansion left in the result.
void dropExpansion (SkinReloadResult& result)
{
    result.palette = {};
    result.isExpansion = false;
    result.verificationText.clear();
    result.manifest = juce::File();
    result.projection = juce::var();
    // A package prepared for the expansion must not accompany the built-in manifest that is chosen
    // next.
    result.preparedPackage.reset();
}

void resolveBuiltIn (const SkinReloadRequest& request, const BuiltInAvailability& availability, SkinReloadResult& result)
{
    auto index = builtInSkinIndex (request.requestedId);
    // Only index 0 serves as a substitute. With availability {true, false, false} a request for
    // index 2 becomes 0; with {false, true, false} it stays 2 and throws below, although index 1
    // is available.
    if (! availability.available[std::size_t (index)] && availability.available[0])
        index = 0;
    // Set before the throw, so that a failed result still names the skin it was about.
    result.resolvedId = builtInSkinId (index);
    if (! availability.available[std::size_t (index)])
        throw std::runtime_error ("Complete Synth and FX artwork is not installed for " + result.resolvedId.toStdString());
    result.manifest = request.pageKind == SkinPageKind::effects
                          ? request.skinRoot.getChildFile (result.resolvedId).getChildFile (kEffectsManifestPath)
                          : availability.mainManifests[std::size_t (index)];
}

// Fills the choice into the result, or throws the text that resolveSkinArtwork stores as the
// error. The result's expansion list must be filled before the call, since the requested id is
// looked up in it.
void validate (const SkinReloadRequest& request, const state::ArtworkVerifier& verify, SkinReloadResult& result)
{
    // Comes first because it applies to expansions and built-in skins alike; when it fails, the
    // three availability flags keep their false defaults.
    if (! verifySharedArtworkFolder (request.skinRoot))
        throw std::runtime_error ("Installed shared artwork metadata differs from this build");
    const auto availability = builtInAvailability (request.skinRoot, request.allowProof);
    result.silverAvailable = availability.available[0];
    result.emberAvailable = availability.available[1];
    result.blackAvailable = availability.available[2];

    if (const auto* expansion = findExpansion (result.expansionSkins, request.requestedId))
    {
        try
        {
            resolveExpansion (request, *expansion, verify, result);
        }
        catch (...)
        {
            // The reason for the failure is not kept: the result goes on with a built-in skin and
            // carries an error only if that fails too.
            dropExpansion (result);
        }
    }
    if (! result.isExpansion)
        resolveBuiltIn (request, availability, result);

    // Outside the fallback above: an expansion whose manifest fails here yields an error text, not
    // a built-in skin.
    auto checked = checkSkinManifest (result.manifest, request.pageKind, result.resolvedId, ! result.isExpansion,
                                      request.allowProof);
    // For an expansion the projection was already read by resolveExpansion, and the void one from
    // the check would overwrite it.
    if (! result.isExpansion)
        result.projection = std::move (checked.projection);
    result.manifestSha256 = std::move (checked.sha256);
}
} // namespace

juce::ThreadPool& skinReloadJobPool()
{
    static juce::ThreadPool& pool = makePool();
    return pool;
}

bool isStale (const SkinReloadRequest& request)
{
    // A missing counter counts as stale. A request of generation 4 is stale once the counter holds
    // 5; the test is for inequality, not order.
    return request.sharedGeneration == nullptr || request.sharedGeneration->load() != request.generation;
}

std::optional<SkinReloadResult> resolveSkinArtwork (const SkinReloadRequest& request, const state::ArtworkVerifier& verify)
{
    try
    {
        if (isStale (request))
            return std::nullopt;
        SkinReloadResult result;
        // Copied before anything can fail, so that an error result can still be matched to its
        // editor and generation.
        result.editor = request.editor;
        result.generation = request.generation;
        result.requestedId = request.requestedId;
        result.allowProof = request.allowProof;
        result.pageKind = request.pageKind;
        result.expansionSkins = listExpansionSkins (request.libraryBase, request.allowProof);
        try
        {
            validate (request, verify, result);
        }
        catch (const std::exception& failure)
        {
            result.errorText = juce::String::fromUTF8 (failure.what());
        }
        catch (...)
        {
            result.errorText = "Skin artwork could not be checked";
        }
        // Loaded even when validation failed, since the listed expansions are still reported
        // beside the error text.
        result.previews = loadExpansionPreviews (result.expansionSkins);
        return result;
    }
    catch (...)
    {
        // Only allocation can fail out here; the editor then keeps what it shows.
        return std::nullopt;
    }
}

void queueSkinReload (SkinReloadRequest request, SkinReloadResultHandler handler, state::ArtworkVerifier verify)
{
    skinReloadJobPool().addJob (new SkinReloadJob (std::move (request), std::move (handler), std::move (verify)), true);
}

SkinReloadQueue& currentQueue()
{
    // Starts empty, which selects queueSkinReload. It has no lock because its users run on the
    // message thread.
    static SkinReloadQueue queue;
    return queue;
}

void requestSkinReload (SkinReloadRequest request, SkinReloadResultHandler handler)
{
    jassert (onMessageThread());
    if (const auto& queue = currentQueue())
        queue (std::move (request), std::move (handler));
    else
        queueSkinReload (std::move (request), std::move (handler));
}

SkinReloadQueue replaceSkinReloadQueue (SkinReloadQueue queue)
{
    jassert (onMessageThread());
    return std::exchange (currentQueue(), std::move (queue));
}

void postSkinReloadResult (SkinReloadResult result, const SharedSkinGeneration& sharedGeneration,
                           SkinReloadResultHandler handler)
{
    // Captures the generation by value because the result is moved away before the second check
    // runs.
    const auto current = [generation = result.generation, sharedGeneration] {
        return sharedGeneration != nullptr && sharedGeneration->load() == generation;
    };
    if (! current() || ! handler)
        return;
    juce::MessageManager::callAsync (
        [posted = std::move (result), current, handler = std::move (handler)]() mutable {
            jassert (onMessageThread());
            // Checked again because the editor may have closed or asked for another skin while the
            // message waited. Handing the package over keeps what may be its last release off the
            // message thread.
            if (auto* editor = posted.editor.get(); editor != nullptr && current())
                handler (*editor, std::move (posted));
            else
                releaseOnArtworkThread (std::move (posted.preparedPackage));
        });
}
} // namespace tarvelo::skin
