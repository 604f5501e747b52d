#pragma once

#include "engine/voice/CustomWavetable.h"
#include "engine/voice/oneshot/Sample.h"

#include <array>
#include <cstddef>

// The audio thread's view of one bundle exchange (one-shot sample sets or custom wavetables):
// acquire the newest published bundle, commit to it, hand the previous one back. The state
// behind it owns the bundles; the engine sees only raw pointers into them. [audio] throughout.
namespace tarvelo::dsp
{
// The raw lane contents of one bundle, valid until the bundle is handed back.
struct BundleLanes
{
    static constexpr std::size_t kLanes = 3;
    static constexpr std::size_t kMaxRoundRobin = 3;

    struct Lane
    {
        const oneshot::Sample* head = nullptr;
        std::array<const oneshot::Sample*, kMaxRoundRobin> roundRobin {};
        std::size_t roundRobinCount = 0;
        const CustomWavetable* wavetable = nullptr;

        // The head sample and its round-robin list; 0 for a lane without a head sample.
        [[nodiscard]] std::size_t sampleCount() const noexcept { return head != nullptr ? 1 + roundRobinCount : 0; }
    };

    std::array<Lane, kLanes> lanes {};
};

class BundleReader
{
public:
    virtual ~BundleReader() = default;

    // The newest published bundle's lanes when the engine should switch to it; false otherwise.
    virtual bool tryAcquire (BundleLanes& lanes) noexcept = 0;
    // After the voices took the acquired lanes: the previous bundle becomes the retired one.
    virtual void commit() noexcept = 0;
    // The retired bundle's lanes; false when none is pending.
    virtual bool pendingRetired (BundleLanes& lanes) const noexcept = 0;
    // Hands the retired bundle back for collection; its lanes must not be read afterwards.
    virtual void takeRetired() noexcept = 0;
};
} // namespace tarvelo::dsp
