#pragma once

#include "presets/OneShotPayload.h"
#include "processor/EditHistory.h"

#include <memory>
#include <mutex>
#include <vector>

// The per-oscillator one-shot sample sets (kind 0) or custom wavetables (kind 1) of a processor.
// This is the state's outer shape, empty until the sample and wavetable loading arrives: the
// processor's timer already collects its results and retired bundles through it.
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

    explicit OneShotState (Kind kind) noexcept : stateKind (kind) {}

    [[nodiscard]] Kind kind() const noexcept { return stateKind; }

    // [message] Finished operations since the last call; `changed` false when none.
    Results takeResults() { return {}; }

    // [any] A shared copy of the current bundle, taken under the state's mutex; null when none.
    [[nodiscard]] SharedOneShotBundle getBundle() const
    {
        std::lock_guard<std::mutex> lock (mutex);
        return current;
    }

    // [message or state restore] Makes the bundle current; a null bundle does nothing.
    void replaceBundle (SharedOneShotBundle bundle)
    {
        if (bundle == nullptr)
            return;
        std::lock_guard<std::mutex> lock (mutex);
        current = std::move (bundle);
    }

    // [message] Frees the bundles the audio thread has retired.
    void collectRetiredAsync() {}

    [[nodiscard]] static bool changesBundle (const EditHistory::Action&) { return true; }
    [[nodiscard]] static int modeSwitchLaneOf (const EditHistory::Action&) { return -1; }
    [[nodiscard]] static WavetableSelection wavetableSelectionOf (const EditHistory::Action&) { return {}; }

private:
    Kind stateKind;
    mutable std::mutex mutex;
    SharedOneShotBundle current;
};
} // namespace tarvelo::state
