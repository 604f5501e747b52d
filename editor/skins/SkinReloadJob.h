#pragma once

#include "content/ExpansionSkin.h"
#include "content/PackageSkinItem.h"
#include "editor/looks/UiPalette.h"
#include "editor/skins/SkinManifestChecks.h"
#include "skin/package/NativeSkinPackages.h"

#include <juce_graphics/juce_graphics.h>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class TarveloAudioProcessorEditor;

// The background decision which installed artwork the editor shows: the installed expansion skins
// are listed, the chosen expansion verified when its key is new, a built-in skin taken otherwise,
// and the chosen manifest and projection checked; the result is posted back to the message thread.
// A job whose generation is no longer the shared one stops and posts nothing.
namespace tarvelo::skin
{
using SharedSkinGeneration = std::shared_ptr<std::atomic<juce::int64>>;

struct SkinReloadRequest
{
    juce::WeakReference<TarveloAudioProcessorEditor> editor;
    juce::int64 generation = 0;
    SharedSkinGeneration sharedGeneration;
    juce::File skinRoot;    // empty without a skin root
    juce::File libraryBase; // the user preset folder
    juce::String requestedId;
    bool allowProof = false;
    SkinPageKind pageKind = SkinPageKind::main;
    juce::String lastVerifiedKey;
};

struct SkinReloadResult
{
    juce::WeakReference<TarveloAudioProcessorEditor> editor;
    juce::int64 generation = 0;
    juce::String requestedId;
    juce::String resolvedId;
    bool silverAvailable = false;
    bool emberAvailable = false;
    bool blackAvailable = false;
    std::vector<ExpansionSkin> expansionSkins;
    std::map<juce::String, juce::Image> previews;
    bool allowProof = false;
    juce::File manifest;
    juce::var projection;
    juce::String manifestSha256;
    juce::String errorText; // empty on success
    SkinPageKind pageKind = SkinPageKind::main;
    juce::String verificationText;
    bool verifiedNow = false;
    ui::UiPalette palette;
    bool isExpansion = false;
    std::shared_ptr<const native::Package> preparedPackage; // may be null
};

// [message] What the editor does with a result while it exists and the generation is current.
using SkinReloadResultHandler = std::function<void (TarveloAudioProcessorEditor&, SkinReloadResult)>;

// [any] The reload worker, one thread for every instance, created on first use; made after what
// its jobs reach, so shut down before it at exit.
juce::ThreadPool& skinReloadJobPool();

// [any] Whether the request's generation is no longer the shared one.
bool isStale (const SkinReloadRequest& request);

// [skin reload worker] The job's decision; nothing when the request is stale at its start.
// Never throws.
std::optional<SkinReloadResult> resolveSkinArtwork (const SkinReloadRequest& request,
                                                    const state::ArtworkVerifier& verify = state::installedArtworkVerifier());

// [message] Queues the job on the reload worker; its result reaches the handler through the
// message queue.
void queueSkinReload (SkinReloadRequest request, SkinReloadResultHandler handler,
                      state::ArtworkVerifier verify = state::installedArtworkVerifier());

// [message] How the editor's reloads reach the worker: queueSkinReload, unless replaced.
using SkinReloadQueue = std::function<void (SkinReloadRequest, SkinReloadResultHandler)>;
void requestSkinReload (SkinReloadRequest request, SkinReloadResultHandler handler);
// [message] Returns the queue it replaces; an empty one restores queueSkinReload.
SkinReloadQueue replaceSkinReloadQueue (SkinReloadQueue queue);

// [skin reload worker] Posts the result to the handler unless its generation is stale, in which
// case the result and its package are released here. A posted result that finds its editor gone
// or its generation moved on hands its package to the artwork release thread.
void postSkinReloadResult (SkinReloadResult result, const SharedSkinGeneration& sharedGeneration,
                           SkinReloadResultHandler handler);
} // namespace tarvelo::skin
