// The lane job of a one-shot state: snapshot the pending request under the mutex, do the work
// without it, apply the pending adjustments, commit optimistically with an undo record, and
// finish by serving a newer request or showing the failure.
#include "presets/OneShotState.h"

#include "content/integrity/Sha256Digests.h"
#include "presets/format/CustomWavetableAttach.h"
#include "presets/OneShotAudioFile.h"
#include "presets/format/OneShotBundleBuilder.h"
#include "presets/OneShotJobPool.h"
#include "presets/OneShotJobTexts.h"
#include "presets/format/OneShotPreviewRecords.h"

#include <optional>

namespace tarvelo::state
{
namespace
{
using Lane = OneShotBundle::Lane;
using Op = OneShotOperationKind;

// What the job works from, copied under one lock so that request, ticket and lane belong together.
// The ticket is the lane's request counter at that moment; a different counter later marks the
// work as outdated.
struct Snapshot
{
    OneShotLaneRequest request;
    std::int64_t ticket = 0;
    Lane old;
};

bool installedFileMatches (const juce::File& file, const juce::String& expected)
{
    // An unreadable file counts as a mismatch, while other exceptions such as std::bad_alloc pass
    // on to runLaneJob. Only the expected text is lowered, so sha256HexOfFile has to return
    // lowercase digits.
    try
    {
        return sha256HexOfFile (file) == expected.toLowerCase();
    }
    catch (const std::runtime_error&)
    {
        return false;
    }
}

// The new lane of a load; an empty lane with the reason in `error` on failure.
Lane loadLane (const OneShotLaneRequest& request, OneShotKind kind, juce::String& error)
{
    Lane lane;
    if (request.expectedSha256.isNotEmpty() && ! installedFileMatches (request.file, request.expectedSha256))
    {
        error = jobtexts::kInstalledAssetChanged;
        return lane;
    }
    lane.head = prepareOneShotSample (request.file, 60, error);
    if (lane.head.sample == nullptr)
        return {};
    if (kind == OneShotKind::wavetables && ! attachCustomWavetable (lane, error))
        return {};
    if (request.name.isNotEmpty())
        lane.head.name = request.name;
    lane.head.factoryId = request.factoryId;
    // Entry 0 repeats request.file, which is already the head, so four files give the head and
    // three round-robin slots. One failing file drops the whole lane, never leaving a partly
    // loaded set.
    for (std::size_t i = 1; i < request.files.size(); ++i)
    {
        auto slot = prepareOneShotSample (request.files[i], lane.head.sample->root, error);
        if (slot.sample == nullptr)
            return {};
        lane.roundRobin.push_back (std::move (slot));
    }
    return lane;
}

// A pending root or playback change applied to one slot; loaded slots get a fresh preview.
void adjustSlot (OneShotSlot& slot, const OneShotLaneRequest& request)
{
    if (slot.sample == nullptr)
        return;
    const bool root = request.rootPending && slot.sample->root != request.rootNote;
    const bool settings = request.playbackPending && slot.sample->playback != request.playback;
    if (root || settings)
    {
        // The old sample may still be in use by published bundles, so the change goes into a copy.
        // A pending root of 60 on a sample whose root is already 60 copies nothing.
        auto copy = std::make_shared<dsp::oneshot::Sample> (*slot.sample);
        if (root)
            copy->root = request.rootNote;
        if (settings)
            copy->playback = request.playback;
        slot.sample = std::move (copy);
    }
    if (request.kind == Op::load || root || settings)
        slot.preview = makeOneShotPreview (slot);
}

// Phases B and C: the lane the request asks for, built without the lock.
Lane workOn (const Snapshot& snapshot, OneShotKind kind, juce::String& error)
{
    const auto& request = snapshot.request;
    Lane lane;
    // A clear keeps the empty lane; root and playback requests start from the snapshot's lane. The
    // adjustments below run after a load too, because a root or playback change can be pending on
    // the same request.
    if (request.kind == Op::load)
        lane = loadLane (request, kind, error);
    else if (request.kind != Op::clear)
        lane = snapshot.old;
    adjustSlot (lane.head, request);
    for (auto& slot : lane.roundRobin)
        adjustSlot (slot, request);
    return lane;
}

// Compares samples by address, not by their audio. commitLane uses it to recognise a clear that
// changes nothing, which needs no new bundle.
bool sameLane (const Lane& a, const Lane& b)
{
    return a.head.sample == b.head.sample && a.head.name == b.head.name && a.head.factoryId == b.head.factoryId
           && a.roundRobin.size() == b.roundRobin.size();
}

} // namespace

// Holds its own reference to the shared part, so the mutex and requests stay alive while the job
// runs, even if the state itself is gone.
class OneShotState::LaneJob final : public juce::ThreadPoolJob
{
public:
    LaneJob (std::shared_ptr<Shared> s, int l) : juce::ThreadPoolJob ("one-shot lane"), shared (std::move (s)), lane (l) {}

    JobStatus runJob() override
    {
        runLaneJob (shared, lane);
        shared.reset();
        return jobHasFinished;
    }

private:
    std::shared_ptr<Shared> shared;
    int lane;
};

void OneShotState::postLaneJob (std::shared_ptr<Shared> shared, int lane)
{
    // Passing true makes the pool the owner of the job, which it deletes after the run.
    oneShotJobPool().addJob (new LaneJob (std::move (shared), lane), true);
}

namespace
{
// Phase A; none when the state closes or nothing is pending (the lane is idle then).
std::optional<Snapshot> takeSnapshot (OneShotShared& shared, std::size_t l, std::function<void (int)>& hook)
{
    std::lock_guard<std::mutex> lock (shared.mutex);
    auto& request = shared.requests[l];
    if (shared.closing.load() || request.kind == Op::none)
    {
        // Cleared under the same lock as the check above, so nobody holding the mutex can see a
        // lane marked as running that no job will serve.
        request.running = false;
        return std::nullopt;
    }
    hook = shared.beforeWork;
    return Snapshot { request, shared.requestCounters[l].load(), shared.current->lanes[l] };
}

bool isOutdated (const OneShotShared& shared, std::size_t l, std::int64_t ticket)
{
    return shared.closing.load() || shared.requestCounters[l].load() != ticket;
}

// Phase D: commits the lane on the newest bundle; an error text when the set breaks the rules.
juce::String commitLane (const std::shared_ptr<OneShotShared>& shared, int lane, const Snapshot& snapshot, Lane made)
{
    const auto l = size_t (lane);
    const auto& request = snapshot.request;
    // Each pass builds on the bundle that is current at its start. If lanes 0 and 1 both start
    // from A and lane 0 commits B first, lane 1 finds B instead of A and rebuilds from B, so lane
    // 0's change is kept.
    for (;;)
    {
        SharedOneShotBundle base;
        std::int64_t generation = 0;
        {
            std::lock_guard<std::mutex> lock (shared->mutex);
            if (isOutdated (*shared, l, snapshot.ticket))
                return {};
            base = shared->current;
            generation = shared->generation;
        }
        SharedOneShotBundle next = base;
        if (request.kind != Op::clear || ! sameLane (base->lanes[l], made))
        {
            auto lanes = base->lanes;
            // Copied rather than moved, because a retry needs the lane again.
            lanes[l] = made;
            next = buildOneShotBundle (lanes);
        }
        std::shared_ptr<OneShotState::HistoryAction> record;
        // A load is recorded even when the identity stays the same, and so is a clear that selects
        // a built-in table. Any other request that ends in the same identity makes no record, and
        // its rebuilt bundle is discarded.
        if (next != nullptr && (next->identity != base->identity || request.kind == Op::load || request.tableIndex >= 0))
            record = std::make_shared<OneShotState::HistoryAction> (shared, base, next, generation,
                                                                    request.kind == Op::load ? lane : -1,
                                                                    request.tableIndex >= 0 ? lane : -1, request.tableIndex);
        std::vector<OneShotShared::SharedAction> trimmed; // freed after the lock
        std::lock_guard<std::mutex> lock (shared->mutex);
        if (isOutdated (*shared, l, snapshot.ticket))
            return {};
        if (shared->current != base)
            continue; // another lane committed meanwhile: build on its bundle
        // Tested only once the base is known to be current: a set refused on an outdated base
        // might fit on the newer one, so that case retries instead of reporting a failure.
        if (next == nullptr)
            return jobtexts::kSetNotPrepared;
        if (record != nullptr)
        {
            // Room for the entry publish may add is reserved first. Running out of memory here or
            // in the next push then happens before the current bundle changes, and publish itself
            // has no need to grow the list.
            shared->retained.reserve (shared->retained.size() + 1);
            shared->results.push_back (std::move (record));
            if (request.kind == Op::load)
                shared->modeSwitchMask |= 1u << unsigned (lane);
            shared->publish (std::move (next));
            shared->trimResults (trimmed);
        }
        // publish leaves the preview of a busy lane alone, so the lane's own finished preview is
        // set here. This also ends the busy display when nothing was published.
        shared->lanePreviews[l] = shared->current->lanes[l].head.preview;
        shared->pruneRetired();
        return {};
    }
}
} // namespace

void OneShotState::runLaneJob (const std::shared_ptr<Shared>& shared, int lane)
{
    const auto l = size_t (lane);
    for (;;)
    {
        std::function<void (int)> hook;
        // An empty snapshot means takeSnapshot has already marked the lane idle, so the job can
        // simply end.
        const auto snapshot = takeSnapshot (*shared, l, hook);
        if (! snapshot)
            return;
        juce::String error;
        try
        {
            if (hook)
                hook (lane);
            auto made = workOn (*snapshot, shared->kind, error);
            // commitLane also returns an empty text when the request is outdated or the state is
            // closing; the checks under the lock below tell those cases from success.
            if (error.isEmpty())
                error = commitLane (shared, lane, *snapshot, std::move (made));
        }
        catch (const std::exception&)
        {
            error = jobtexts::kNotEnoughMemory;
        }

        std::lock_guard<std::mutex> lock (shared->mutex);
        auto& request = shared->requests[l];
        if (shared->closing.load())
        {
            request.running = false;
            return;
        }
        // Comes before the failure display, so an error of a replaced request is never shown. The
        // request stays marked as running because this same job goes on to serve it.
        if (shared->requestCounters[l].load() != snapshot->ticket)
            continue; // a newer request arrived: serve it
        if (error.isNotEmpty())
        {
            // The failure is laid over the preview of the lane's current content, which stays in
            // place. publish keeps a preview that has a message, so commits of other lanes do not
            // wipe it.
            auto failed = modifiedOneShotPreview (shared->current->lanes[l].head.preview);
            failed->busy = false;
            failed->message = error.toStdString();
            shared->lanePreviews[l] = std::move (failed);
        }
        request.kind = Op::none;
        request.running = false;
        shared->resultsChanged.store (true);
        return;
    }
}
} // namespace tarvelo::state
