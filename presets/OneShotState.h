#pragma once

#include "engine/render/BundleReader.h"
#include "presets/OneShotPayload.h"
#include "presets/OneShotShared.h"
#include "state/EditHistory.h"

#include <juce_core/juce_core.h>

#include <array>
#include <memory>
#include <mutex>
#include <vector>

// The per-oscillator one-shot sample sets (kind 0) or custom wavetables (kind 1) of a processor,
// and their lock-free hand-over to the audio thread: bundles are published under the mutex,
// the audio thread takes them through the AudioReader, and replaced bundles are freed on the
// timer (on the one-shot worker pool when they hold audio). Sample loading is not built yet:
// the state checks and queues the editor's requests and holds the lanes' preview records, and
// whoever carries the requests out (the loading jobs, or a test double) takes them with takeRequests.
namespace tarvelo::state
{
class OneShotState
{
public:
    enum class Kind { oneShots = 0, wavetables = 1 };

    struct Results
    {
        bool changed = false;
        std::vector<std::shared_ptr<EditHistory::Action>> actions;
        unsigned modeSwitchMask = 0; // bits 0..2: oscillators whose mode must switch
        bool clearHistory = false;
        bool inFlight = false;
    };

    struct WavetableSelection
    {
        int lane = -1;
        int table = -1;
    };

    static constexpr int kLanes = OneShotBundle::kLanes;
    static constexpr int kMaxSetFiles = 4;
    static constexpr int kBuiltInWavetables = 10;

    enum class Operation { load = 1, rootNote = 2, clear = 3, playback = 4 };

    // One queued change of a lane.
    struct Request
    {
        Operation operation = Operation::load;
        int lane = 0;
        std::vector<juce::File> files; // load: 1 file, or a round-robin set of 1..4
        juce::String name, identity, secondIdentity;
        int rootNote = -1;             // load: -1 for none; rootNote: 0..127
        dsp::oneshot::PlaybackSettings playback;
        int tableIndex = -1;           // clear: -1 removes, 0..9 selects a built-in wavetable
    };

    // The audio thread's facet: raw pointers only, no lock, no allocation, never frees.
    class AudioReader final : public dsp::BundleReader
    {
    public:
        explicit AudioReader (OneShotShared& s) noexcept : shared (s) {}

        // [audio] The newest published bundle when the audio thread should switch to it.
        const OneShotBundle* tryAcquire() noexcept;
        // [audio]
        void commit() noexcept override;
        [[nodiscard]] const OneShotBundle* pendingRetired() const noexcept { return shared.retired.load(); }
        // [audio] Releases the retired bundle; returns it (never to be dereferenced again).
        const OneShotBundle* releaseRetired() noexcept;

        bool tryAcquire (dsp::BundleLanes& lanes) noexcept override;
        bool pendingRetired (dsp::BundleLanes& lanes) const noexcept override;
        void takeRetired() noexcept override { releaseRetired(); }

    private:
        OneShotShared& shared;
        const OneShotBundle* audioCurrent = nullptr;
        const OneShotBundle* acquired = nullptr;
    };

    explicit OneShotState (Kind kind);
    // Hands the last clean-up to the worker pool when a bundle holds audio.
    ~OneShotState();
    OneShotState (const OneShotState&) = delete;
    OneShotState& operator= (const OneShotState&) = delete;

    [[nodiscard]] Kind kind() const noexcept { return stateKind; }

    // [message] Queue a change of lane 0..2; requests outside the ranges noted are ignored.
    void loadSample (int lane, const juce::File& file, const juce::String& name, const juce::String& identity,
                     const juce::String& secondIdentity, int rootNote, const dsp::oneshot::PlaybackSettings& playback);
    // 1..4 files; refused by the custom wavetable state.
    void loadSampleSet (int lane, const std::vector<juce::File>& files, const dsp::oneshot::PlaybackSettings& playback);
    // -1 removes the lane's content; the custom wavetable state also takes a built-in table 0..9.
    void clearLane (int lane, int index);
    // note 0..127.
    void setRootNote (int lane, int note);
    void setPlaybackSettings (int lane, const dsp::oneshot::PlaybackSettings& playback);

    // [any] The queued requests in order, emptying the queue.
    std::vector<Request> takeRequests();

    // [any] The lane's preview record; null for other lanes or before one is published.
    [[nodiscard]] preview::SharedOneShotPreview getPreview (int lane) const;
    // [any] Publishes a lane's new preview record (the loading jobs' side).
    void setPreview (int lane, preview::SharedOneShotPreview record);

    // [message] Finished operations since the last call; `changed` false when none.
    Results takeResults() { return {}; }

    // [any] A shared copy of the current bundle, taken under the state's mutex; null when none.
    [[nodiscard]] SharedOneShotBundle getBundle() const;

    // [message or state restore] Publishes the bundle to the audio thread and collects the
    // bundles it replaced; a null bundle does nothing.
    void replaceBundle (SharedOneShotBundle bundle);

    // [message] Frees the retained bundles nobody needs any more.
    void collectRetiredAsync();

    // [audio] The one reader of this state.
    [[nodiscard]] AudioReader& audioReader() noexcept { return reader; }

    // The undo step of one finished operation as the oscillator pass reads it: the lane whose
    // oscillator mode it switches, the built-in table it selects and the bundle identities on
    // its two sides. Restoring the bundles (apply) is the loading jobs' part.
    class HistoryAction : public EditHistory::Action
    {
    public:
        struct Effects
        {
            int modeSwitchLane = -1;
            WavetableSelection selection;
            juce::String identityBefore, identityAfter;
        };

        explicit HistoryAction (Effects recorded) : effects (std::move (recorded)) {}
        [[nodiscard]] const Effects& getEffects() const noexcept { return effects; }

    private:
        Effects effects;
    };

    // False only for a HistoryAction whose two sides have the same bundle identity.
    [[nodiscard]] static bool changesBundle (const EditHistory::Action& action);
    // The lane a HistoryAction switches; -1 for any other action.
    [[nodiscard]] static int modeSwitchLaneOf (const EditHistory::Action& action);
    // The {lane, table} a HistoryAction records; {-1, -1} for any other action.
    [[nodiscard]] static WavetableSelection wavetableSelectionOf (const EditHistory::Action& action);

private:
    void queue (Request request);

    Kind stateKind;
    std::shared_ptr<OneShotShared> shared;
    AudioReader reader;
    mutable std::mutex requestMutex; // guards requests and lanePreviews
    std::vector<Request> requests;
    std::array<preview::SharedOneShotPreview, kLanes> lanePreviews;
};
} // namespace tarvelo::state
