#include "presets/OneShotState.h"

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
        view.head = lane.head.get();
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
    shared->publish (std::make_shared<const OneShotBundle>());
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
} // namespace tarvelo::state
