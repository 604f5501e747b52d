#pragma once

#include "engine/effects/FxChain.h"
#include "engine/effects/FxSettings.h"

#include <array>
#include <cstdint>
#include <vector>

// The three oscillators' effect switches become one to three effect buses: oscillators with the
// same switches share a bus, each bus runs its own chain with only those effects, and the buses
// are summed after their chains. Bus 0 is the host buffer itself. A routing change fades the
// mixed output out, applies the new buses at the next block and fades back in. Audio thread
// only after prepare.
namespace tarvelo::dsp
{
class FxRouting
{
public:
    static constexpr int kMaxBuses = 3;
    static constexpr int kBusLength = 65536;

    struct Routing
    {
        std::array<std::uint8_t, 3> oscillatorMasks {};
        std::array<std::uint8_t, 3> oscillatorBus {};
        std::array<std::uint8_t, kMaxBuses> busMasks {};
        std::uint64_t busCount = 1;
    };

    enum class FadeState : std::int32_t { idle = 0, fadingOut = 1, fadingIn = 2 };

    // Allocates the two extra bus buffers and prepares the chains; false when any part fails.
    bool prepare (double sampleRate, int maxBlock);
    void release() noexcept;

    // The packed order word goes to every chain.
    void applyRackOrderToChains (std::uint32_t packedOrder) noexcept;
    // New routing at once: chains 1 and 2 take chain 0's order, every chain resets for routing.
    void applyFxRouting (const std::array<std::uint8_t, 3>& masks) noexcept;
    // applyFxRouting with the fade at rest (engine reset).
    void resetRouting (const std::array<std::uint8_t, 3>& masks) noexcept;

    // Per-block hand-over and bus clearing; true when a new routing was applied this block, so
    // the voices must take the new bus indices.
    bool beginBlock (const std::array<std::uint8_t, 3>& masks, int numSamples) noexcept;

    // Each chain takes the settings with the effects its bus is not routed to switched off.
    void setSettings (const FxSettings& settings) noexcept;
    void setTempo (double bpm) noexcept;
    void setTransport (double bpm, double ppqPosition, bool playing) noexcept;

    // Runs the chains over their buses, sums buses 1 and 2 into left/right and applies the fade.
    void mixFxBuses (float* left, float* right, int numSamples) noexcept;

    // Left and right pointers of bus b (1 or 2), nullptr otherwise.
    [[nodiscard]] float* busLeft (int bus) noexcept;
    [[nodiscard]] float* busRight (int bus) noexcept;

    [[nodiscard]] const Routing& routing() const noexcept { return current; }
    [[nodiscard]] FadeState fadeState() const noexcept { return state; }
    [[nodiscard]] float fadeGain() const noexcept { return gain; }
    [[nodiscard]] float fadeStep() const noexcept { return step; }
    [[nodiscard]] double tailLengthSeconds() const noexcept;
    [[nodiscard]] FxChain& chain (int index) noexcept { return chains[static_cast<std::size_t> (index)]; }
    [[nodiscard]] const FxChain& chain (int index) const noexcept { return chains[static_cast<std::size_t> (index)]; }

private:
    void applyFade (float* left, float* right, int numSamples) noexcept;

    std::array<FxChain, kMaxBuses> chains;
    std::array<std::vector<float>, 4> buses; // left and right of buses 1 and 2
    Routing current;
    float gain = 1.0f;
    float step = 1.0f / 240.0f;
    FadeState state = FadeState::idle;
};
} // namespace tarvelo::dsp
