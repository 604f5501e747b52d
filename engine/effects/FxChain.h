#pragma once

#include "engine/effects/DelayEffect.h"
#include "engine/effects/FxSettings.h"
#include "engine/effects/LofiEffect.h"
#include "engine/effects/ModulationEffect.h"
#include "engine/effects/RackOrder.h"
#include "engine/effects/ReverbEffect.h"
#include "engine/effects/SaturationEffect.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// One effects rack: delay, reverb, saturation, lo-fi and modulation run in place on a stereo
// bus in the user's order. Switching reverb, saturation, lo-fi or modulation crossfades it over
// 5 ms and then feeds it silence until its tail has died; the delay switches itself. A new order
// fades the whole output out and back in over 2.5 ms each way. Audio thread only.
namespace tarvelo::dsp
{
class FxChain
{
public:
    static constexpr int kDelay = 0;
    static constexpr int kReverb = 1;
    static constexpr int kSaturation = 2;
    static constexpr int kLofi = 3;
    static constexpr int kModulation = 4;

    // One effect's on/off state. position runs 0 (dry) .. the switch fade length (wet).
    struct EffectSwitch
    {
        std::uint32_t position = 0;
        std::uint32_t flushedSamples = 0; // silence fed since the effect faded out
        bool targetOn = false;
        bool idle = false;                // off, faded out and flushed: not run at all
    };

    FxChain();

    // Sample rate 8000..768000 Hz, maxBlock above 0. Allocates; false leaves the chain passing
    // audio through untouched.
    bool prepare (double sampleRate, std::uint64_t maxBlock);
    // In place, any length. [audio]
    void process (float* left, float* right, std::uint64_t numSamples) noexcept;
    // Once per block before process. After prepare, release or a routing reset the switches
    // take these flags at once, without fading. [audio]
    void setSettings (const FxSettings& newSettings) noexcept;

    // Stores a valid order for the next process call; an invalid one is ignored. [audio]
    void setRackOrder (const RackOrder& order) noexcept;
    // The stored word as it unpacks, without validation.
    [[nodiscard]] RackOrder storedRackOrder() const noexcept;
    // The stored order, or the default order when the stored word is not valid.
    [[nodiscard]] RackOrder currentRackOrder() const noexcept;

    // Only when the host reports a tempo; ignored unless finite and above 0. [audio]
    void setTempo (double bpm) noexcept;
    // Every block: tempo (0 when unknown), quarter-note position (0 when unknown), play state.
    void setTransport (double bpm, double ppqPosition, bool playing) noexcept;

    // Unprepared until the next prepare; every effect is reset. [audio, processing stopped]
    void release() noexcept;
    // Clears every effect and the tempo, applies the requested order at once and sets the
    // switches from the last settings without fading. [audio]
    void resetForRouting() noexcept;

    // At least the delay's worst-case tail (222.02 s), whatever the settings.
    [[nodiscard]] double tailLengthSeconds() const noexcept;
    // Samples of silence an effect with this tail is fed before it is reset: its tail limited
    // to 0..60 s (non-finite: 0) plus 0.25 s, at least 1.
    [[nodiscard]] std::uint64_t tailSamples (double tailSeconds) const noexcept;

    [[nodiscard]] bool isPrepared() const noexcept { return prepared; }
    // The order the effects run in now (the requested one may still be fading in).
    [[nodiscard]] const RackOrder& runningRackOrder() const noexcept { return currentOrder; }
    // effectIndex 0..4.
    [[nodiscard]] const EffectSwitch& effectSwitch (int effectIndex) const noexcept;
    [[nodiscard]] std::uint32_t switchFadeLength() const noexcept { return switchFadeSamples; }
    [[nodiscard]] std::uint32_t orderFadeLength() const noexcept { return orderFadeSamples; }

private:
    enum class OrderFade : std::uint8_t
    {
        none,
        fadingOut,
        fadingIn
    };

    // The delay keeps the host tempo its sync reads: it forgets it at prepare, clear and release.
    void applyDelaySettings (const DelayChainSettings& s) noexcept { delay.applyChainSettings (s); }
    void setDelayTempo (double bpm) noexcept { delay.setHostTempo (bpm); }
    void clearDelay() noexcept { delay.reset(); }
    bool prepareDelay (double rate, std::uint64_t block) { return delay.prepareToPlay (rate, block); }
    void processDelay (float* l, float* r, std::size_t n) noexcept { delay.processBlock (l, r, n); }
    void releaseDelay() noexcept { delay.releaseResources(); }

    void resetSwitches() noexcept;
    void restartOrder() noexcept;
    void resetSwitchedEffects() noexcept;
    void takeOrderRequest() noexcept;
    void runSlots (float* left, float* right, std::size_t n) noexcept;
    void applyOrderFade (float* left, float* right, std::size_t n) noexcept;

    template <typename Effect>
    void runSwitched (Effect& effect, EffectSwitch& sw, float* left, float* right, std::size_t n) noexcept;
    template <typename Effect>
    void feedSilence (Effect& effect, EffectSwitch& sw, std::size_t n) noexcept;
    template <typename Effect>
    void crossfadeSwitch (Effect& effect, EffectSwitch& sw, float* left, float* right, std::size_t n) noexcept;

    DelayEffect delay;
    ReverbEffect reverb;
    SaturationEffect saturation;
    LofiEffect lofi;
    ModulationEffect modulation;

    FxSettings settings;
    RackOrder currentOrder, nextOrder;
    std::uint32_t packedOrder;
    std::array<EffectSwitch, kNumRackEffects> switches {};

    std::vector<float> switchCurve, orderCurve;
    std::vector<float> scratchLeft, scratchRight;
    std::uint64_t maxBlock = 0;
    double sampleRate = 0.0;
    std::uint32_t switchFadeSamples = 2, orderFadeSamples = 2;
    std::uint32_t orderFadePosition = 0;
    OrderFade orderFadeState = OrderFade::none;
    bool snapSwitches = true;
    bool prepared = false;
};
} // namespace tarvelo::dsp
