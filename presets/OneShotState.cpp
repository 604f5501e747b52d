#include "presets/OneShotState.h"

#include <utility>

#include "presets/OneShotBundleBuilder.h"
#include "presets/OneShotJobPool.h"

namespace tarvelo::state
{
namespace
{
void copyLanes (const OneShotBundle& bundle, dsp::BundleLanes& out) noexcept
{
    for (std::size_t l = 0; l < dsp::BundleLanes::kLanes; ++l)
    {
        const auto& lane = bundle.lanes[l];
        auto& view = out.lanes[l];
        view.head = lane.head.sample.get();
        view.wavetable = lane.wavetable.get();
        view.roundRobinCount = std::min (lane.roundRobin.size(), dsp::BundleLanes::kMaxRoundRobin);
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
        if (pruneFirst)
        {
            std::lock_guard<std::mutex> lock (shared->mutex);
            shared->pruneRetired();
            shared->collectJobQueued = false;
        }
        shared.reset();
        return jobHasFinished;
    }

private:
    std::shared_ptr<OneShotShared> shared;
    bool pruneFirst;
};
} // namespace

const OneShotBundle* OneShotState::AudioReader::tryAcquire() noexcept
{
    if (shared.retired.load() != nullptr)
        return nullptr;
    const auto* p = shared.published.load();
    if (p == audioCurrent)
        return nullptr;
    shared.inUse.exchange (p);
    if (shared.published.load() == p)
    {
        acquired = p;
        return p;
    }
    // Published again meanwhile: the mark may have come too late for the collector.
    shared.inUse.exchange (nullptr);
    shared.collectPending.store (true);
    return nullptr;
}

void OneShotState::AudioReader::commit() noexcept
{
    if (acquired == nullptr)
        return;
    shared.retired.exchange (audioCurrent);
    audioCurrent = acquired;
    shared.audioCurrent.exchange (audioCurrent);
    acquired = nullptr;
    shared.inUse.exchange (nullptr);
    shared.collectPending.store (true);
}

const OneShotBundle* OneShotState::AudioReader::releaseRetired() noexcept
{
    const auto* old = shared.retired.exchange (nullptr);
    shared.collectPending.store (true);
    return old;
}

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

OneShotState::OneShotState (Kind kind)
    : stateKind (kind), shared (std::make_shared<OneShotShared>()), reader (*shared)
{
    std::lock_guard<std::mutex> lock (shared->mutex);
    shared->publish (emptyOneShotBundle());
}

OneShotState::~OneShotState()
{
    bool holdsAudio = false;
    {
        std::lock_guard<std::mutex> lock (shared->mutex);
        holdsAudio = (shared->current != nullptr && shared->current->holdsAudio()) || shared->retainedHoldAudio();
    }
    if (! holdsAudio)
        return;
    // This job (or a collection job already queued) drops the last reference on the pool.
    oneShotJobPool().addJob (new SharedJob (std::move (shared), false), true);
}

SharedOneShotBundle OneShotState::getBundle() const
{
    std::lock_guard<std::mutex> lock (shared->mutex);
    return shared->current;
}

void OneShotState::replaceBundle (SharedOneShotBundle bundle)
{
    if (bundle == nullptr)
        return;
    {
        std::lock_guard<std::mutex> lock (shared->mutex);
        shared->publish (std::move (bundle));
    }
    collectRetiredAsync();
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
        shared->collectPending.store (true);
        return;
    }
    if (! shared->retainedHoldAudio())
    {
        shared->pruneRetired();
        return;
    }
    if (shared->collectJobQueued)
        return;
    shared->collectJobQueued = true;
    lock.unlock();
    oneShotJobPool().addJob (new SharedJob (shared, true), true);
}

namespace
{
bool isLane (int lane) noexcept
{
    return lane >= 0 && lane < OneShotState::kLanes;
}
} // namespace

void OneShotState::loadSample (int lane, const juce::File& file, const juce::String& name, const juce::String& identity,
                               const juce::String& secondIdentity, int rootNote,
                               const dsp::oneshot::PlaybackSettings& playback)
{
    if (rootNote < -1 || rootNote > 127)
        return;
    Request request;
    request.lane = lane;
    request.files = { file };
    request.name = name;
    request.identity = identity;
    request.secondIdentity = secondIdentity;
    request.rootNote = rootNote;
    request.playback = playback;
    queue (std::move (request));
}

void OneShotState::loadSampleSet (int lane, const std::vector<juce::File>& files,
                                  const dsp::oneshot::PlaybackSettings& playback)
{
    if (stateKind == Kind::wavetables || files.empty() || files.size() > size_t (kMaxSetFiles))
        return;
    Request request;
    request.lane = lane;
    request.files = files;
    request.playback = playback;
    queue (std::move (request));
}

void OneShotState::clearLane (int lane, int index)
{
    const int highestTable = stateKind == Kind::wavetables ? kBuiltInWavetables - 1 : -1;
    if (index < -1 || index > highestTable)
        return;
    Request request;
    request.operation = Operation::clear;
    request.lane = lane;
    request.tableIndex = index;
    queue (std::move (request));
}

void OneShotState::setRootNote (int lane, int note)
{
    if (note < 0 || note > 127)
        return;
    Request request;
    request.operation = Operation::rootNote;
    request.lane = lane;
    request.rootNote = note;
    queue (std::move (request));
}

void OneShotState::setPlaybackSettings (int lane, const dsp::oneshot::PlaybackSettings& playback)
{
    Request request;
    request.operation = Operation::playback;
    request.lane = lane;
    request.playback = playback;
    queue (std::move (request));
}

void OneShotState::queue (Request request)
{
    if (! isLane (request.lane))
        return;
    std::lock_guard<std::mutex> lock (requestMutex);
    requests.push_back (std::move (request));
}

std::vector<OneShotState::Request> OneShotState::takeRequests()
{
    std::lock_guard<std::mutex> lock (requestMutex);
    return std::exchange (requests, {});
}

preview::SharedOneShotPreview OneShotState::getPreview (int lane) const
{
    if (! isLane (lane))
        return {};
    std::lock_guard<std::mutex> lock (requestMutex);
    return lanePreviews[size_t (lane)];
}

void OneShotState::setPreview (int lane, preview::SharedOneShotPreview record)
{
    if (! isLane (lane))
        return;
    std::lock_guard<std::mutex> lock (requestMutex);
    lanePreviews[size_t (lane)] = std::move (record);
}

namespace
{
const OneShotState::HistoryAction* historyActionOf (const EditHistory::Action& action)
{
    return dynamic_cast<const OneShotState::HistoryAction*> (&action);
}
} // namespace

bool OneShotState::changesBundle (const EditHistory::Action& action)
{
    const auto* finished = historyActionOf (action);
    return finished == nullptr || finished->getEffects().identityBefore != finished->getEffects().identityAfter;
}

int OneShotState::modeSwitchLaneOf (const EditHistory::Action& action)
{
    const auto* finished = historyActionOf (action);
    return finished != nullptr ? finished->getEffects().modeSwitchLane : -1;
}

OneShotState::WavetableSelection OneShotState::wavetableSelectionOf (const EditHistory::Action& action)
{
    const auto* finished = historyActionOf (action);
    return finished != nullptr ? finished->getEffects().selection : WavetableSelection {};
}
} // namespace tarvelo::state
