#pragma once

#include "engine/render/BundleReader.h"
#include "presets/format/OneShotPayload.h"
#include "presets/OneShotShared.h"
#include "state/EditHistory.h"

#include <juce_core/juce_core.h>

#include <functional>
#include <memory>
#include <vector>

// The per-oscillator one-shot sample sets (kind 0) or custom wavetables (kind 1) of a processor.
// A change of a lane is merged into the lane's pending request; a job on the one-shot worker
// pool decodes and prepares the audio without the lock, builds the new bundle on top of the
// current one and commits it with an undo record. Bundles reach the audio thread lock-free
// through the AudioReader, and replaced bundles are freed on the timer (on the worker pool when
// they hold audio).
namespace tarvelo::state
{
class OneShotState
{
public:
    using Kind = OneShotKind;
    using Shared = OneShotShared;
    using LaneRequest = OneShotLaneRequest;
    using OperationKind = OneShotOperationKind;

    struct Results
    {
        bool changed = false; // something was reported: the fields below are meaningful
        std::vector<std::shared_ptr<EditHistory::Action>> actions; // oldest first
        unsigned modeSwitchMask = 0; // bits 0..2: a load finished on that oscillator
        bool clearHistory = false;   // older records were dropped before they could be taken
        bool inFlight = false;       // some lane still has a pending request
    };

    struct WavetableSelection
    {
        int lane = -1;
        int table = -1;
    };

    static constexpr int kLanes = OneShotBundle::kLanes;
    static constexpr int kMaxSetFiles = 4;
    static constexpr int kBuiltInWavetables = 10;

    // The audio thread's facet: raw pointers only, no lock, no allocation, never frees.
    class AudioReader final : public dsp::BundleReader
    {
    public:
        explicit AudioReader (Shared& s) noexcept : shared (s) {}

        // [audio] The newest published bundle when the audio thread should switch to it.
        const OneShotBundle* tryAcquire() noexcept { return acquireWith ([] {}); }
        // [audio, or a test] tryAcquire with `between` run after the bundle is marked in use and
        // before `published` is read again.
        template <typename Between>
        const OneShotBundle* acquireWith (Between&& between) noexcept;
        // [audio]
        void commit() noexcept override;
        [[nodiscard]] const OneShotBundle* pendingRetired() const noexcept { return shared.retired.load(); }
        // [audio] Releases the retired bundle; returns it (never to be dereferenced again).
        const OneShotBundle* releaseRetired() noexcept;

        bool tryAcquire (dsp::BundleLanes& lanes) noexcept override;
        bool pendingRetired (dsp::BundleLanes& lanes) const noexcept override;
        void takeRetired() noexcept override { releaseRetired(); }

    private:
        Shared& shared;
        const OneShotBundle* audioCurrent = nullptr;
        const OneShotBundle* acquired = nullptr;
    };

    // The undo step of one finished operation: the sets before and after it, and what the
    // oscillator pass switches with it. It never keeps the state alive.
    class HistoryAction : public EditHistory::Action
    {
    public:
        HistoryAction (std::weak_ptr<Shared> state, SharedOneShotBundle before, SharedOneShotBundle after,
                       std::int64_t generation, int modeSwitchLane, int wavetableLane, int tableIndex);
        // Lets the state collect the bundles this record kept.
        ~HistoryAction() override;

        // [message] Direction 0 installs `before`, 1 installs `after`. False, changing nothing,
        // when the state is gone or closing, was replaced since, holds another set, has records
        // waiting or a lane busy.
        bool apply (int direction) override;
        // Own bytes plus 16 per listed shared object.
        [[nodiscard]] std::uint64_t memoryCost() const override;
        // The resources, previews and wavetables of both sets, each once.
        [[nodiscard]] std::vector<SharedResource> sharedResources() const override { return shared; }

        [[nodiscard]] const SharedOneShotBundle& before() const noexcept { return sides[0]; }
        [[nodiscard]] const SharedOneShotBundle& after() const noexcept { return sides[1]; }
        [[nodiscard]] int modeSwitchLane() const noexcept { return switchLane; }
        [[nodiscard]] WavetableSelection wavetableSelection() const noexcept { return selection; }

    private:
        void estimateMemory();

        std::weak_ptr<Shared> state;
        std::array<SharedOneShotBundle, 2> sides;
        std::int64_t generation;
        int switchLane;
        WavetableSelection selection;
        std::uint64_t ownBytes = 0;
        std::vector<SharedResource> shared;
    };

    explicit OneShotState (Kind kind);
    // Closes the state; running jobs end without touching it, and the last clean-up runs on the
    // worker pool when a bundle holds audio.
    ~OneShotState();
    OneShotState (const OneShotState&) = delete;
    OneShotState& operator= (const OneShotState&) = delete;

    [[nodiscard]] Kind kind() const noexcept { return shared->kind; }

    // [message] Queue a change of lane 0..2; requests outside the ranges noted are ignored.
    // identity: the library id the sample keeps; secondIdentity: the SHA-256 the file must have
    // (installed library content), empty for no check. rootNote -1: the file's own.
    void loadSample (int lane, const juce::File& file, const juce::String& name, const juce::String& identity,
                     const juce::String& secondIdentity, int rootNote, const dsp::oneshot::PlaybackSettings& playback);
    // 1..4 files; refused by the custom wavetable state.
    void loadSampleSet (int lane, const std::vector<juce::File>& files, const dsp::oneshot::PlaybackSettings& playback);
    // -1 removes the lane's content; the custom wavetable state also takes a built-in table 0..9.
    void clearLane (int lane, int index);
    // note 0..127.
    void setRootNote (int lane, int note);
    void setPlaybackSettings (int lane, const dsp::oneshot::PlaybackSettings& playback);

    // [any] The lane's preview record; null for other lanes.
    [[nodiscard]] preview::SharedOneShotPreview getPreview (int lane) const;

    // [message] Finished operations since the last call; `changed` false when none.
    Results takeResults();

    // [any] A shared copy of the current bundle, taken under the state's mutex.
    [[nodiscard]] SharedOneShotBundle getBundle() const;
    // [any] The current bundle's identity text.
    [[nodiscard]] juce::String getIdentity() const;

    // [message or state restore] Installs a whole set: pending requests and waiting records are
    // dropped, older undo records refuse to apply. A null bundle does nothing.
    void replaceBundle (SharedOneShotBundle bundle);

    // [message] Frees the retained bundles nobody needs any more.
    void collectRetiredAsync();

    // [audio] The one reader of this state.
    [[nodiscard]] AudioReader& audioReader() noexcept { return reader; }

    // [test] Runs on a job's pool thread before each work phase; set it before queueing.
    void setWorkHookForTesting (std::function<void (int lane)> hook);

    // False only for a HistoryAction whose two sides have the same bundle identity.
    [[nodiscard]] static bool changesBundle (const EditHistory::Action& action);
    // The lane a HistoryAction switches; -1 for any other action.
    [[nodiscard]] static int modeSwitchLaneOf (const EditHistory::Action& action);
    // The {lane, table} a HistoryAction records; {-1, -1} for any other action.
    [[nodiscard]] static WavetableSelection wavetableSelectionOf (const EditHistory::Action& action);

private:
    class LaneJob;

    void queueOperation (int lane, LaneRequest request);
    // [any] Posts a job that serves the lane on the worker pool.
    static void postLaneJob (std::shared_ptr<Shared> shared, int lane);
    // [pool] Serves the lane's pending requests until none is left or the state closes.
    static void runLaneJob (const std::shared_ptr<Shared>& shared, int lane);

    std::shared_ptr<Shared> shared;
    AudioReader reader;
};

template <typename Between>
const OneShotBundle* OneShotState::AudioReader::acquireWith (Between&& between) noexcept
{
    if (shared.retired.load() != nullptr)
        return nullptr;
    const auto* p = shared.published.load();
    if (p == audioCurrent)
        return nullptr;
    shared.inUse.exchange (p);
    between();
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
} // namespace tarvelo::state
