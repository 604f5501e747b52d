/*
 * Queues lane changes, publishes whole bundles for the audio thread and gets rid of the replaced
 * ones. A setter checks its arguments and builds a request; queueOperation() merges it into the
 * lane's pending one under the mutex and posts a job if none is running. The AudioReader takes no
 * lock: it acquires, commits and releases through atomics, and sets collectPending so that
 * collectRetiredAsync() looks again. takeResults() polls for what changed.
 */
#include "presets/OneShotState.h"

#include "presets/format/OneShotBundleBuilder.h"
#include "presets/OneShotJobPool.h"
#include "presets/format/OneShotPreviewRecords.h"

#include <utility>

namespace tarvelo::state
{
namespace
{
// The view gets raw pointers and no ownership, so it is valid only while the bundle is kept alive
// elsewhere.
void copyLanes (const OneShotBundle& bundle, dsp::BundleLanes& out) noexcept
{
    for (std::size_t l = 0; l < dsp::BundleLanes::kLanes; ++l)
    {
        const auto& lane = bundle.lanes[l];
        auto& view = out.lanes[l];
        view.head = lane.head.sample.get();
        view.wavetable = lane.wavetable.get();
        view.roundRobinCount = std::min (lane.roundRobin.size(), dsp::BundleLanes::kMaxRoundRobin);
        // Writes the unused slots too, so a view filled before keeps no pointer into an older
        // bundle.
        for (std::size_t r = 0; r < dsp::BundleLanes::kMaxRoundRobin; ++r)
            view.roundRobin[r] = r < view.roundRobinCount ? lane.roundRobin[r].sample.get() : nullptr;
    }
}

// Holds the only extra reference to the shared state; what it frees goes away on the pool.
class SharedJob final : public juce::ThreadPoolJob
{
public:
    SharedJob (std::shared_ptr<OneShotShared> s, bool prune)
        : juce::ThreadPoolJob ("one-shot collection"), shared (std::move (s)), pruneFirst (prune) {}

    JobStatus runJob() override
    {
        // Clearing collectJobQueued under the same lock as the prune lets collectRetiredAsync()
        // post the next job only once this one has done its work.
        if (pruneFirst)
        {
            std::lock_guard<std::mutex> lock (shared->mutex);
            shared->pruneRetired();
            shared->collectJobQueued = false;
        }
        // Must follow the unlock: this may be the last reference, and the mutex lives inside the
        // shared state.
        shared.reset();
        return jobHasFinished;
    }

private:
    std::shared_ptr<OneShotShared> shared;
    bool pruneFirst;
};

bool isLane (int lane) noexcept
{
    return lane >= 0 && lane < OneShotState::kLanes;
}

bool holdsAudio (const SharedOneShotBundle& bundle) noexcept
{
    return bundle != nullptr && bundle->holdsAudio();
}
} // namespace

// Makes the acquired bundle the current one; without a successful tryAcquire() before it, it does
// nothing. The old bundle cannot overwrite an unreleased one, because acquiring is refused while
// retired is set.
void OneShotState::AudioReader::commit() noexcept
{
    if (acquired == nullptr)
        return;
    shared.retired.exchange (audioCurrent);
    audioCurrent = acquired;
    shared.audioCurrent.exchange (audioCurrent);
    acquired = nullptr;
    // Cleared only after shared.audioCurrent names the bundle, so there is no moment at which
    // neither pointer shows it in use.
    shared.inUse.exchange (nullptr);
    shared.collectPending.store (true);
}

const OneShotBundle* OneShotState::AudioReader::releaseRetired() noexcept
{
    const auto* old = shared.retired.exchange (nullptr);
    // Set after retired is cleared: the other way round, a collection in between could use up the
    // flag while the bundle still counted as retired.
    shared.collectPending.store (true);
    return old;
}

// On true the bundle stays marked in use until commit(); on false lanes is left as it was.
bool OneShotState::AudioReader::tryAcquire (dsp::BundleLanes& lanes) noexcept
{
    const auto* bundle = tryAcquire();
    if (bundle == nullptr)
        return false;
    copyLanes (*bundle, lanes);
    return true;
}

bool OneShotState::AudioReader::pendingRetired (dsp::BundleLanes& lanes) const noexcept
{
    const auto* bundle = pendingRetired();
    if (bundle == nullptr)
        return false;
    copyLanes (*bundle, lanes);
    return true;
}

// The reader binds to *shared, so shared has to stay declared before reader. Publishing the empty
// bundle at once gives getIdentity(), which does not check for null, something to read.
OneShotState::OneShotState (Kind kind) : shared (std::make_shared<Shared> (kind)), reader (*shared)
{
    std::lock_guard<std::mutex> lock (shared->mutex);
    shared->publish (emptyOneShotBundle());
}

OneShotState::~OneShotState()
{
    // The reader refers to this state without owning it, so the audio thread must be done with the
    // reader before destruction starts.
    auto last = std::move (shared);
    last->closing.store (true);
    bool audio = false;
    {
        // The lock ends with this block, before the last reference can go and take the mutex with
        // it.
        std::lock_guard<std::mutex> lock (last->mutex);
        audio = holdsAudio (last->current) || last->retainedHoldAudio();
    }
    // Running jobs hold references of their own and end at their next check.
    if (audio)
        oneShotJobPool().addJob (new SharedJob (std::move (last), false), true);
}

void OneShotState::loadSample (int lane, const juce::File& file, const juce::String& name, const juce::String& identity,
                               const juce::String& secondIdentity, int rootNote,
                               const dsp::oneshot::PlaybackSettings& playback)
{
    if (rootNote < -1 || rootNote > 127)
        return;
    LaneRequest request;
    request.kind = OperationKind::load;
    request.file = file;
    request.rootNote = rootNote;
    // Sanitized before queueing, so mergeRequest() compares the final values with the defaults.
    request.playback = dsp::oneshot::sanitizePlaybackSettings (playback);
    request.name = name;
    request.factoryId = identity;
    request.expectedSha256 = secondIdentity;
    queueOperation (lane, std::move (request));
}

void OneShotState::loadSampleSet (int lane, const std::vector<juce::File>& files,
                                  const dsp::oneshot::PlaybackSettings& playback)
{
    if (kind() == Kind::wavetables || files.empty() || files.size() > size_t (kMaxSetFiles))
        return;
    LaneRequest request;
    request.kind = OperationKind::load;
    request.file = files.front();
    // Leaves the root note to the files; mergeRequest() does not count -1 as a pending note.
    request.rootNote = -1;
    request.playback = dsp::oneshot::sanitizePlaybackSettings (playback);
    request.files = files;
    queueOperation (lane, std::move (request));
}

void OneShotState::clearLane (int lane, int index)
{
    // The one-shot state has no built-in tables: an index there is refused.
    const int highestTable = kind() == Kind::wavetables ? kBuiltInWavetables - 1 : -1;
    // For wavetables -1 to 9 pass; for one-shots highestTable is -1, so index 3 is refused and
    // only -1 passes.
    if (index < -1 || index > highestTable)
        return;
    LaneRequest request;
    request.kind = OperationKind::clear;
    request.tableIndex = index;
    queueOperation (lane, std::move (request));
}

void OneShotState::setRootNote (int lane, int note)
{
    if (note < 0 || note > 127)
        return;
    LaneRequest request;
    request.kind = OperationKind::rootNote;
    request.rootNote = note;
    queueOperation (lane, std::move (request));
}

void OneShotState::setPlaybackSettings (int lane, const dsp::oneshot::PlaybackSettings& playback)
{
    LaneRequest request;
    request.kind = OperationKind::playback;
    request.playback = dsp::oneshot::sanitizePlaybackSettings (playback);
    queueOperation (lane, std::move (request));
}

namespace
{
// Root-note and playback requests extend the pending one; loads and clears replace it.
void mergeRequest (OneShotLaneRequest& pending, OneShotLaneRequest request)
{
    using Op = OneShotOperationKind;
    if (request.kind == Op::rootNote || request.kind == Op::playback)
    {
        // With nothing pending, a lone root note also becomes a playback request; the two flags
        // tell which values were really set, so both start out false.
        if (pending.kind == Op::none)
        {
            pending.kind = Op::playback;
            pending.rootPending = pending.playbackPending = false;
        }
        if (request.kind == Op::rootNote)
        {
            // The last value wins and the kind stays: a pending load with note -1 followed by note
            // 60 is still a load, now with rootNote 60 and rootPending true.
            pending.rootNote = request.rootNote;
            pending.rootPending = true;
        }
        else
        {
            pending.playback = request.playback;
            pending.playbackPending = true;
        }
        return;
    }
    const bool load = request.kind == Op::load;
    request.rootPending = load && request.rootNote >= 0 && request.rootNote <= 127;
    // Default settings in a load count as not set, so playbackPending stays false for them.
    request.playbackPending = load && request.playback != dsp::oneshot::PlaybackSettings {};
    // Carried over because the assignment below replaces the whole request; losing it would make
    // queueOperation() post a second job for a lane already being served.
    request.running = pending.running;
    pending = std::move (request);
}

// What the lane shows at once: the pending value, busy, under a new serial.
preview::SharedOneShotPreview busyPreview (const preview::SharedOneShotPreview& shown, const OneShotLaneRequest& request)
{
    // For a load or clear, only busy and the message change here; the rest of the record stays as
    // last shown.
    auto record = modifiedOneShotPreview (shown);
    if (request.kind == OneShotOperationKind::rootNote)
        record->rootNote = request.rootNote;
    if (request.kind == OneShotOperationKind::playback)
        record->playback = request.playback;
    record->busy = true;
    record->message.clear();
    return record;
}
} // namespace

void OneShotState::queueOperation (int lane, LaneRequest request)
{
    if (! isLane (lane))
        return;
    auto keep = shared;
    const auto l = size_t (lane);
    bool wasRunning = false;
    {
        std::lock_guard<std::mutex> lock (keep->mutex);
        auto& pending = keep->requests[l];
        const bool adjustment = request.kind == OperationKind::rootNote || request.kind == OperationKind::playback;
        // A root note or playback change has nothing to act on while a clear is waiting, so it is
        // dropped before the counter or the preview changes.
        if (adjustment && pending.kind == OperationKind::clear)
            return;
        keep->requestCounters[l].fetch_add (1);
        // Has to come before mergeRequest(), which moves from request.
        keep->lanePreviews[l] = busyPreview (keep->lanePreviews[l], request);
        mergeRequest (pending, std::move (request));
        keep->resultsChanged.store (true);
        // Only the request that finds running false posts a job; later ones just merge into the
        // pending request.
        wasRunning = std::exchange (pending.running, true);
    }
    if (! wasRunning)
        postLaneJob (std::move (keep), lane);
}

preview::SharedOneShotPreview OneShotState::getPreview (int lane) const
{
    if (! isLane (lane))
        return {};
    std::lock_guard<std::mutex> lock (shared->mutex);
    return shared->lanePreviews[size_t (lane)];
}

SharedOneShotBundle OneShotState::getBundle() const
{
    std::lock_guard<std::mutex> lock (shared->mutex);
    return shared->current;
}

juce::String OneShotState::getIdentity() const
{
    std::lock_guard<std::mutex> lock (shared->mutex);
    return shared->current->identity;
}

void OneShotState::replaceBundle (SharedOneShotBundle bundle)
{
    if (bundle == nullptr)
        return;
    auto keep = shared;
    std::vector<Shared::SharedAction> dropped; // freed after the lock
    {
        std::lock_guard<std::mutex> lock (keep->mutex);
        // HistoryAction records carry the generation they were made in, so those from before this
        // call no longer match.
        ++keep->generation;
        dropped.swap (keep->results);
        keep->resultsTrimmed = false;
        keep->modeSwitchMask = 0;
        keep->resultsChanged.store (true);
        for (std::size_t l = 0; l < size_t (kLanes); ++l)
        {
            keep->requestCounters[l].fetch_add (1);
            // Only the kind is reset. The running flag stays, as a job may still be serving the
            // lane.
            keep->requests[l].kind = OperationKind::none;
        }
        keep->publish (std::move (bundle));
        keep->showCurrentPreviews();
    }
    // Destroys the dropped records first, so their references to old bundles are gone when the
    // collection looks.
    dropped.clear();
    collectRetiredAsync();
}

OneShotState::Results OneShotState::takeResults()
{
    Results results;
    // The flag is cleared before the results are taken. A result that arrives in between is taken
    // now and at worst causes one more call with changed true and no actions; clearing it
    // afterwards could hide that result.
    if (! shared->resultsChanged.exchange (false))
        return results;
    std::lock_guard<std::mutex> lock (shared->mutex);
    results.changed = true;
    results.actions.swap (shared->results);
    results.modeSwitchMask = std::exchange (shared->modeSwitchMask, 0u);
    results.clearHistory = std::exchange (shared->resultsTrimmed, false);
    results.inFlight = shared->hasPendingRequest();
    return results;
}

void OneShotState::collectRetiredAsync()
{
    if (! shared->collectPending.exchange (false))
        return;
    std::unique_lock<std::mutex> lock (shared->mutex);
    if (shared->retained.empty())
        return;
    if (! shared->hasCollectable())
    {
        // Something is retained but still needed, so the flag is set again and the next call
        // retries.
        shared->collectPending.store (true);
        return;
    }
    // Without audio the bundles are pruned right here, under the lock; otherwise a pool job does
    // it, one at a time.
    if (! shared->retainedHoldAudio())
    {
        shared->pruneRetired();
        return;
    }
    if (shared->collectJobQueued)
        return;
    shared->collectJobQueued = true;
    // Released before posting, so the job can take the mutex at once.
    lock.unlock();
    oneShotJobPool().addJob (new SharedJob (shared, true), true);
}

void OneShotState::setWorkHookForTesting (std::function<void (int lane)> hook)
{
    std::lock_guard<std::mutex> lock (shared->mutex);
    shared->beforeWork = std::move (hook);
}

namespace
{
// Null for any other kind of action; the three queries below turn that into true, -1 and {-1, -1}.
const OneShotState::HistoryAction* historyActionOf (const EditHistory::Action& action)
{
    return dynamic_cast<const OneShotState::HistoryAction*> (&action);
}
} // namespace

bool OneShotState::changesBundle (const EditHistory::Action& action)
{
    const auto* record = historyActionOf (action);
    // Both sides are dereferenced unchecked, so a HistoryAction needs a bundle on each side.
    return record == nullptr || record->before()->identity != record->after()->identity;
}

int OneShotState::modeSwitchLaneOf (const EditHistory::Action& action)
{
    const auto* record = historyActionOf (action);
    return record != nullptr ? record->modeSwitchLane() : -1;
}

OneShotState::WavetableSelection OneShotState::wavetableSelectionOf (const EditHistory::Action& action)
{
    const auto* record = historyActionOf (action);
    return record != nullptr ? record->wavetableSelection() : WavetableSelection {};
}
} // namespace tarvelo::state
