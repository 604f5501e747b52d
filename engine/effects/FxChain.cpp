/*
 * Runs the effects in place over a stereo bus, in sub-blocks of at most maxBlock samples. Each
 * sub-block passes through the slots in currentOrder: the delay is called directly, the others go
 * through runSwitched, which chooses between full processing, a dry/wet crossfade and feeding
 * silence to an effect that is off. A changed order is taken up at the start of a process call and
 * swapped in at the silent point between two fades. The scratch buffers are shared, which works
 * because the effects run one after another. Until prepare has succeeded, process leaves the audio
 * alone.
 */
#include "engine/effects/FxChain.h"

#include "engine/MathConstants.h"
#include "engine/effects/EffectValues.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace tarvelo::dsp
{
namespace
{
// n + withZero points of sin^2, rising to exactly 1; without the zero the first point is one step in.
std::vector<float> makeFadeCurve (std::uint32_t n, bool withZero)
{
    // With n = 2 the points are 0, 0.5, 1 with the zero and 0.5, 1 without it.
    std::vector<float> curve (n + (withZero ? 1u : 0u));
    const double offset = withZero ? 0.0 : 1.0;
    for (std::size_t i = 0; i < curve.size(); ++i)
    {
        const double s = std::sin ((static_cast<double> (i) + offset) * kPi / (2.0 * n));
        curve[i] = static_cast<float> (s * s);
    }
    // Pinned because the sine may round to just off 1, and a fade-out needs 1 - 1 to give a gain
    // of exactly 0.
    curve.back() = 1.0f;
    return curve;
}

std::uint32_t fadeSamples (double sampleRate, double seconds)
{
    // Rounds up to whole samples: 5 ms at 44100 Hz is 220.5, so 221.
    return std::max<std::uint32_t> (2, static_cast<std::uint32_t> (std::ceil (sampleRate * seconds)));
}

// The entries must stand in the order of the kDelay..kModulation indices, since the result is read
// with the same index as switches.
std::array<bool, kNumRackEffects> switchFlags (const FxSettings& s) noexcept
{
    return { s.delayOn != 0, s.reverbOn != 0, s.satOn != 0, s.lofiOn != 0, s.modOn != 0 };
}

void cleanBlock (float* left, float* right, std::size_t n) noexcept
{
    for (std::size_t i = 0; i < n; ++i)
    {
        left[i] = fx::finiteOrZero (left[i]);
        right[i] = fx::finiteOrZero (right[i]);
    }
}

// A non-finite wet sample counts as 0 before the blend; the outer guard also catches a non-finite
// dry one.
float switchMix (float dry, float wet, float wetShare) noexcept
{
    return fx::finiteOrZero (dry + (fx::finiteOrZero (wet) - dry) * wetShare);
}

// The switched effects differ only in the names of their silence test, tail and reset.
template <typename Effect>
bool reportsSilence (const Effect& e) noexcept { return e.isSilent(); }
// For a ModulationEffect, overload resolution prefers this plain function to the template; the two
// pairs below rely on the same rule.
bool reportsSilence (const ModulationEffect& e) noexcept { return e.isTailFinished(); }

template <typename Effect>
double tailSecondsOf (const Effect& e) noexcept { return e.tailSeconds(); }
double tailSecondsOf (const ModulationEffect& e) noexcept { return e.tailLengthSeconds(); }

template <typename Effect>
void resetEffect (Effect& e) noexcept { e.reset(); }
void resetEffect (ReverbEffect& e) noexcept { e.clear(); }
} // namespace

FxChain::FxChain()
    : currentOrder (defaultRackOrder()), nextOrder (defaultRackOrder()), packedOrder (packRackOrder (defaultRackOrder()))
{
}

bool FxChain::prepare (double newSampleRate, std::uint64_t newMaxBlock)
{
    // Cleared first, so a failure anywhere below leaves process doing nothing.
    prepared = false;
    if (! std::isfinite (newSampleRate) || newSampleRate < 8000.0 || newSampleRate > 768000.0 || newMaxBlock == 0)
        return false;

    sampleRate = newSampleRate;
    maxBlock = newMaxBlock;
    switchFadeSamples = fadeSamples (sampleRate, 0.005);
    orderFadeSamples = fadeSamples (sampleRate, 0.0025);
    try
    {
        switchCurve = makeFadeCurve (switchFadeSamples, true);
        orderCurve = makeFadeCurve (orderFadeSamples, false);
        scratchLeft.assign (maxBlock, 0.0f);
        scratchRight.assign (maxBlock, 0.0f);

        // Every effect is prepared, even after one has failed.
        bool ok = prepareDelay (sampleRate, maxBlock);
        // The call stands to the left of && so that short-circuiting cannot skip it.
        ok = reverb.prepare (sampleRate, maxBlock) && ok;
        ok = saturation.prepare (sampleRate, maxBlock) && ok;
        ok = lofi.prepare (sampleRate, maxBlock) && ok;
        ok = modulation.prepare (sampleRate, maxBlock) && ok;
        if (! ok)
            return false;
    }
    catch (const std::exception&)
    {
        return false;
    }

    // Has to follow the new fade lengths: an effect that is on gets position switchFadeSamples,
    // the very value runSwitched tests for fully wet.
    restartOrder();
    prepared = true;
    return true;
}

void FxChain::setSettings (const FxSettings& newSettings) noexcept
{
    settings = newSettings;
    applyDelaySettings (settings.delay);
    reverb.setParams (settings.reverb);
    saturation.setParams (settings.saturation);
    lofi.setParams (settings.lofi);
    modulation.setSettings (settings.modulation);

    // resetSwitches reads its flags from settings, so the new settings must already be stored
    // here.
    if (snapSwitches)
    {
        resetSwitches();
        snapSwitches = false;
        return;
    }
    const auto flags = switchFlags (settings);
    for (std::size_t i = 0; i < switches.size(); ++i)
    {
        auto& sw = switches[i];
        // position is left alone, so switching back in mid-fade reverses from the current mix
        // without a jump.
        if (flags[i] && ! sw.targetOn)
        {
            sw.idle = false;
            sw.flushedSamples = 0;
        }
        sw.targetOn = flags[i];
    }
}

void FxChain::setRackOrder (const RackOrder& order) noexcept
{
    if (isValidRackOrder (order))
        packedOrder = packRackOrder (order);
}

RackOrder FxChain::storedRackOrder() const noexcept { return unpackRackOrder (packedOrder); }

RackOrder FxChain::currentRackOrder() const noexcept
{
    const auto order = storedRackOrder();
    return isValidRackOrder (order) ? order : defaultRackOrder();
}

void FxChain::setTempo (double bpm) noexcept
{
    setDelayTempo (bpm);
    modulation.setHostTempo (bpm);
}

void FxChain::setTransport (double bpm, double ppqPosition, bool playing) noexcept
{
    modulation.setTransport (bpm, ppqPosition, playing);
}

void FxChain::release() noexcept
{
    prepared = false;
    releaseDelay();
    resetSwitchedEffects();
    // Drops a fade in progress but keeps currentOrder; the next prepare takes up the stored order
    // through restartOrder.
    orderFadeState = OrderFade::none;
    orderFadePosition = 0;
    snapSwitches = true;
}

void FxChain::resetForRouting() noexcept
{
    clearDelay();
    resetSwitchedEffects();
    restartOrder();
}

double FxChain::tailLengthSeconds() const noexcept
{
    double tail = DelayEffect::tailLengthSeconds();
    const auto include = [this, &tail] (int effectIndex, double seconds) {
        const auto& sw = switches[static_cast<std::size_t> (effectIndex)];
        // An effect switched off still counts until its crossfade has ended. After that its output
        // is discarded, so what remains of its tail cannot reach the bus.
        if ((sw.targetOn || sw.position > 0) && std::isfinite (seconds))
            tail = std::max (tail, seconds);
    };
    include (kReverb, tailSecondsOf (reverb));
    include (kSaturation, tailSecondsOf (saturation));
    include (kLofi, tailSecondsOf (lofi));
    include (kModulation, tailSecondsOf (modulation));
    return tail;
}

std::uint64_t FxChain::tailSamples (double tailSeconds) const noexcept
{
    const double seconds = std::isfinite (tailSeconds) ? std::clamp (tailSeconds, 0.0, 60.0) : 0.0;
    // A tail of 2 s at 48000 Hz gives 2.25 * 48000 = 108000 samples.
    return static_cast<std::uint64_t> (std::max (1.0, (seconds + 0.25) * sampleRate));
}

const FxChain::EffectSwitch& FxChain::effectSwitch (int effectIndex) const noexcept
{
    // An index out of range reads the nearest entry: -1 gives the delay, 9 the modulation.
    return switches[static_cast<std::size_t> (std::clamp (effectIndex, 0, kNumRackEffects - 1))];
}

void FxChain::resetSwitches() noexcept
{
    const auto flags = switchFlags (settings);
    // Both outcomes are settled states: on means fully wet, off means fully dry and idle, so no
    // fade or flush follows.
    for (std::size_t i = 0; i < switches.size(); ++i)
        switches[i] = { flags[i] ? switchFadeSamples : 0u, 0u, flags[i], ! flags[i] };
}

void FxChain::restartOrder() noexcept
{
    currentOrder = nextOrder = currentRackOrder();
    orderFadeState = OrderFade::none;
    orderFadePosition = 0;
    // The switches are set from the last known flags just below; the flag stays up so that the
    // next setSettings snaps to its own flags too.
    snapSwitches = true;
    resetSwitches();
}

void FxChain::resetSwitchedEffects() noexcept
{
    reverb.clear();
    saturation.reset();
    lofi.reset();
    modulation.reset();
}

void FxChain::process (float* left, float* right, std::uint64_t numSamples) noexcept
{
    if (! prepared || left == nullptr || right == nullptr || numSamples == 0)
        return;

    takeOrderRequest();
    // With maxBlock 512 and an order fade of 120, a 512-sample call that finds a new order runs as
    // 120 fading out in the old order, 120 fading in with the new one, then 272 plain.
    for (std::uint64_t done = 0; done < numSamples;)
    {
        std::uint64_t n = std::min (maxBlock, numSamples - done);
        if (orderFadeState != OrderFade::none) // a fade step always ends on a sub-block boundary
            n = std::min<std::uint64_t> (n, orderFadeSamples - orderFadePosition);
        runSlots (left + done, right + done, n);
        if (orderFadeState != OrderFade::none)
            applyOrderFade (left + done, right + done, n);
        done += n;
    }
}

// A request that arrives during a fade waits for the first call after it.
void FxChain::takeOrderRequest() noexcept
{
    if (orderFadeState != OrderFade::none)
        return;
    // An invalid stored word reads as the default order here, so runSlots is handed a valid order.
    const auto requested = currentRackOrder();
    if (requested == currentOrder)
        return;
    nextOrder = requested;
    orderFadeState = OrderFade::fadingOut;
    orderFadePosition = 0;
}

void FxChain::runSlots (float* left, float* right, std::size_t n) noexcept
{
    for (const auto effectIndex : currentOrder)
    {
        switch (effectIndex)
        {
            case kDelay: processDelay (left, right, n); break;
            case kReverb: runSwitched (reverb, switches[kReverb], left, right, n); break;
            case kSaturation: runSwitched (saturation, switches[kSaturation], left, right, n); break;
            case kLofi: runSwitched (lofi, switches[kLofi], left, right, n); break;
            case kModulation: runSwitched (modulation, switches[kModulation], left, right, n); break;
            default: break;
        }
    }
}

void FxChain::applyOrderFade (float* left, float* right, std::size_t n) noexcept
{
    // process has cut n to what is left of the fade, so the reads stay inside orderCurve.
    const float* curve = orderCurve.data() + orderFadePosition;
    const bool fadingOut = orderFadeState == OrderFade::fadingOut;
    for (std::size_t k = 0; k < n; ++k)
    {
        // The curve starts one step in and ends at 1, so fading out ends on a gain of 0 and fading
        // in starts just above it: one silent sample, not two.
        const float gain = fadingOut ? 1.0f - curve[k] : curve[k];
        left[k] *= gain;
        right[k] *= gain;
    }

    orderFadePosition += static_cast<std::uint32_t> (n);
    if (orderFadePosition < orderFadeSamples)
        return;
    orderFadePosition = 0;
    if (fadingOut)
    {
        // The last sample written had gain 0, so the change of order falls where it cannot click.
        // The effects keep their state across the swap.
        currentOrder = nextOrder;
        orderFadeState = OrderFade::fadingIn;
    }
    else
    {
        orderFadeState = OrderFade::none;
    }
}

template <typename Effect>
void FxChain::runSwitched (Effect& effect, EffectSwitch& sw, float* left, float* right, std::size_t n) noexcept
{
    if (sw.targetOn)
    {
        sw.idle = false;
        sw.flushedSamples = 0;
        // Fully wet needs no dry copy or mixing. cleanBlock stands in for the guard that switchMix
        // provides during a crossfade.
        if (sw.position == switchFadeSamples)
        {
            effect.process (left, right, n);
            cleanBlock (left, right, n);
            return;
        }
    }
    else if (sw.position == 0)
    {
        feedSilence (effect, sw, n); // the bus passes untouched
        return;
    }
    crossfadeSwitch (effect, sw, left, right, n);
}

// Until the effect reports silence or its tail time has passed; its output is discarded.
template <typename Effect>
void FxChain::feedSilence (Effect& effect, EffectSwitch& sw, std::size_t n) noexcept
{
    // idle is sticky: once set, the effect is not run or queried again until it is switched on or
    // a crossfade clears it.
    if (sw.idle || reportsSilence (effect))
    {
        sw.idle = true;
        return;
    }
    std::fill_n (scratchLeft.begin(), n, 0.0f);
    std::fill_n (scratchRight.begin(), n, 0.0f);
    effect.process (scratchLeft.data(), scratchRight.data(), n);
    // The longest limit, 60.25 s at 768000 Hz, is 46,272,000 samples and fits the 32-bit counter.
    sw.flushedSamples += static_cast<std::uint32_t> (n);
    if (sw.flushedSamples >= tailSamples (tailSecondsOf (effect)))
    {
        // An effect that never reports silence is cut off here; the reset keeps leftovers of its
        // tail from sounding when it is switched on again.
        resetEffect (effect);
        sw.idle = true;
    }
}

// The position moves one step per sample, before the sample is mixed.
template <typename Effect>
void FxChain::crossfadeSwitch (Effect& effect, EffectSwitch& sw, float* left, float* right, std::size_t n) noexcept
{
    sw.idle = false;
    sw.flushedSamples = 0;
    // The effect overwrites left and right, so the dry signal must be saved first. n never exceeds
    // maxBlock, the size of the scratch buffers.
    std::copy_n (left, n, scratchLeft.begin());
    std::copy_n (right, n, scratchRight.begin());
    effect.process (left, right, n);
    for (std::size_t i = 0; i < n; ++i)
    {
        if (sw.targetOn && sw.position < switchFadeSamples)
            ++sw.position;
        else if (! sw.targetOn && sw.position > 0)
            --sw.position;
        // With a fade of 240 samples, switching on reads curve points 1 to 240 and ends exactly at
        // 1; switching off reads 239 down to 0. If the end falls inside the block, the remaining
        // samples hold that end point.
        const float wetShare = switchCurve[sw.position];
        left[i] = switchMix (scratchLeft[i], left[i], wetShare);
        right[i] = switchMix (scratchRight[i], right[i], wetShare);
    }
}
} // namespace tarvelo::dsp
