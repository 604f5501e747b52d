#pragma once

#include "presets/format/OneShotPayload.h"
#include "state/EditHistory.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

// The part of a one-shot state that the message thread, its jobs, its undo records and the
// audio thread share: the owning pointers to the current and earlier bundles, the lanes'
// pending requests, previews and finished records (under the mutex), and the raw pointers the
// audio thread reads and marks (atomics). Bundles leave only through pruneRetired, never while
// the audio thread may still reach them.
namespace tarvelo::state
{
enum class OneShotKind { oneShots = 0, wavetables = 1 };

enum class OneShotOperationKind { none = 0, load = 1, rootNote = 2, clear = 3, playback = 4 };

// The pending request of one lane; a root-note request merges into it.
struct OneShotLaneRequest
{
    OneShotOperationKind kind = OneShotOperationKind::none;
    int rootNote = 60;
    int tableIndex = -1;           // clear on the wavetable state: the built-in table 0..9 to select
    juce::File file;
    dsp::oneshot::PlaybackSettings playback;
    juce::String name;             // empty: the file's name
    juce::String factoryId;
    juce::String expectedSha256;   // empty: the file is not checked
    std::vector<juce::File> files; // a round-robin load: every file, the first equal to `file`
    bool running = false;          // a lane job is queued or running
    bool rootPending = false;
    bool playbackPending = false;
};

struct OneShotShared
{
    static constexpr int kLanes = OneShotBundle::kLanes;
    static constexpr std::size_t kMaxWaitingRecords = 8;
    using SharedAction = std::shared_ptr<EditHistory::Action>;

    explicit OneShotShared (OneShotKind k = OneShotKind::oneShots) noexcept : kind (k) {}

    const OneShotKind kind;

    std::mutex mutex;
    SharedOneShotBundle current;                // under the mutex
    std::vector<SharedOneShotBundle> retained;  // under the mutex, oldest first, never `current`
    bool collectJobQueued = false;              // under the mutex
    std::array<preview::SharedOneShotPreview, kLanes> lanePreviews; // under the mutex
    std::array<OneShotLaneRequest, kLanes> requests;                // under the mutex
    std::vector<SharedAction> results;          // under the mutex: finished records, oldest first
    std::int64_t generation = 0;                // under the mutex, raised by every replaceBundle
    bool resultsTrimmed = false;                // under the mutex
    unsigned modeSwitchMask = 0;                // under the mutex
    // [test] Run by a lane job on its pool thread before its work phase; set before any request.
    std::function<void (int lane)> beforeWork;  // under the mutex

    std::array<std::atomic<std::int64_t>, kLanes> requestCounters {};
    std::atomic<bool> closing { false };
    std::atomic<bool> resultsChanged { false };

    std::atomic<const OneShotBundle*> published { nullptr };
    std::atomic<const OneShotBundle*> inUse { nullptr };
    std::atomic<const OneShotBundle*> audioCurrent { nullptr };
    std::atomic<const OneShotBundle*> retired { nullptr };
    std::atomic<bool> collectPending { false };

    // [any, mutex held] Makes the bundle current and visible to the audio thread; idle lanes
    // without a failure message show its previews.
    void publish (SharedOneShotBundle bundle);
    // [any, mutex held] Every lane shows the current bundle's preview.
    void showCurrentPreviews();
    // [any, mutex held] Drops the oldest waiting records while more than eight wait or they
    // hold more than the history's budget (shared objects counted once); the dropped records
    // move to `trimmed`, to be freed after the lock.
    void trimResults (std::vector<SharedAction>& trimmed);
    // [any, mutex held] Drops the retained bundles nobody owns or reaches any more.
    void pruneRetired();
    // [any, mutex held] Some retained bundle holds audio, so freeing it may take long.
    [[nodiscard]] bool retainedHoldAudio() const noexcept;
    // [any, mutex held] Some retained entry could be freed now.
    [[nodiscard]] bool hasCollectable() const noexcept;
    // [any, mutex held] Some lane has a pending request.
    [[nodiscard]] bool hasPendingRequest() const noexcept;

private:
    [[nodiscard]] bool isCollectable (const SharedOneShotBundle& bundle, const OneShotBundle* a, const OneShotBundle* b,
                                      const OneShotBundle* c) const noexcept;
};
} // namespace tarvelo::state
