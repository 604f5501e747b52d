#pragma once

#include "engine/BundleReader.h"
#include "presets/OneShotPayload.h"
#include "presets/OneShotShared.h"
#include "processor/EditHistory.h"

#include <memory>
#include <vector>

// The per-oscillator one-shot sample sets (kind 0) or custom wavetables (kind 1) of a processor,
// and their lock-free hand-over to the audio thread: bundles are published under the mutex,
// the audio thread takes them through the AudioReader, and replaced bundles are freed on the
// timer (on the one-shot worker pool when they hold audio). Sample loading is not built yet.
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

    [[nodiscard]] static bool changesBundle (const EditHistory::Action&) { return true; }
    [[nodiscard]] static int modeSwitchLaneOf (const EditHistory::Action&) { return -1; }
    [[nodiscard]] static WavetableSelection wavetableSelectionOf (const EditHistory::Action&) { return {}; }

private:
    Kind stateKind;
    std::shared_ptr<OneShotShared> shared;
    AudioReader reader;
};
} // namespace tarvelo::state
