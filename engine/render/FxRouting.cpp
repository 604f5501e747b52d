/*
 * Groups the oscillators by effect mask into buses, runs one chain per bus and sums the results.
 * In each block, beginBlock comes first: it may switch the routing and clears the extra buses.
 * Settings follow, since they are masked with the current routing, then the voices write to the
 * buses and mixFxBuses processes, sums and fades them. The fade state links the blocks: mixing
 * brings the gain to zero, and the next beginBlock then swaps the routing unheard.
 */
#include "engine/render/FxRouting.h"

#include "engine/render/ParameterSync.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace tarvelo::dsp
{
bool FxRouting::prepare (double sampleRate, int maxBlock)
{
    bool ok = true;
    for (auto& c : chains)
        ok = c.prepare (sampleRate, static_cast<std::uint64_t> (std::max (1, maxBlock))) && ok;
    try
    {
        for (auto& b : buses)
            if (b.size() != static_cast<std::size_t> (kBusLength))
                b.assign (static_cast<std::size_t> (kBusLength), 0.0f);
    }
    catch (const std::bad_alloc&)
    {
        return false;
    }
    // Gain change per sample for a fade of 5 ms: 240 samples at 48000 Hz give 1/240.
    step = 1.0f / static_cast<float> (std::max (1.0, std::round (sampleRate * 0.005)));
    return ok;
}

void FxRouting::release() noexcept
{
    for (auto& c : chains)
        c.release();
}

void FxRouting::applyRackOrderToChains (std::uint32_t packedOrder) noexcept
{
    const auto order = unpackRackOrder (packedOrder);
    for (auto& c : chains)
        c.setRackOrder (order);
}

void FxRouting::applyFxRouting (const std::array<std::uint8_t, 3>& masks) noexcept
{
    Routing r;
    for (std::size_t o = 0; o < 3; ++o)
        r.oscillatorMasks[o] = static_cast<std::uint8_t> (masks[o] & 31u);
    // Oscillator 0 always defines bus 0. The others join the first bus with an equal mask or open
    // a new one: masks 3, 5, 3 give bus masks 3, 5 and oscillator buses 0, 1, 0.
    r.busMasks[0] = r.oscillatorMasks[0];
    r.busCount = 1;
    for (std::size_t o = 1; o < 3; ++o)
    {
        std::uint64_t bus = 0;
        while (bus < r.busCount && r.busMasks[bus] != r.oscillatorMasks[o])
            ++bus;
        if (bus == r.busCount)
            r.busMasks[r.busCount++] = r.oscillatorMasks[o];
        r.oscillatorBus[o] = static_cast<std::uint8_t> (bus);
    }
    current = r;

    const auto order = chains[0].storedRackOrder();
    chains[1].setRackOrder (order);
    chains[2].setRackOrder (order);
    for (auto& c : chains)
        c.resetForRouting();
}

void FxRouting::resetRouting (const std::array<std::uint8_t, 3>& masks) noexcept
{
    applyFxRouting (masks);
    gain = 1.0f;
    state = FadeState::idle;
}

bool FxRouting::beginBlock (const std::array<std::uint8_t, 3>& masks, int numSamples) noexcept
{
    bool applied = false;
    // The masks are read again at the swap, so changes made during the fade-out are included. A
    // change during the fade-in turns the fade around from its present gain.
    if (state == FadeState::fadingOut && gain <= 0.0f)
    {
        applyFxRouting (masks);
        state = FadeState::fadingIn;
        applied = true;
    }
    else if (state != FadeState::fadingOut)
    {
        for (std::size_t o = 0; o < 3; ++o)
            if (static_cast<std::uint8_t> (masks[o] & 31u) != current.oscillatorMasks[o])
                state = FadeState::fadingOut;
    }
    const auto n = static_cast<std::size_t> (std::clamp (numSamples, 0, kBusLength));
    // Bus 0 is left alone here. Buses 1 and 2 lie as left, right, left, right, so bus 2 right is
    // buffer 3.
    for (std::uint64_t b = 1; b < current.busCount; ++b)
        for (std::size_t c = 0; c < 2; ++c)
            std::fill_n (buses[(b - 1) * 2 + c].data(), n, 0.0f);
    return applied;
}

void FxRouting::setSettings (const FxSettings& settings) noexcept
{
    FxSettings masked;
    for (std::size_t k = 0; k < chains.size(); ++k)
    {
        // Chains past busCount have mask 0 here, as applyFxRouting starts from an empty Routing.
        ParameterSync::maskFxSettings (settings, masked, current.busMasks[k]);
        chains[k].setSettings (masked);
    }
}

void FxRouting::setTempo (double bpm) noexcept
{
    for (auto& c : chains)
        c.setTempo (bpm);
}

void FxRouting::setTransport (double bpm, double ppqPosition, bool playing) noexcept
{
    for (auto& c : chains)
        c.setTransport (bpm, ppqPosition, playing);
}

float* FxRouting::busLeft (int bus) noexcept
{
    // Bus 0 has no buffer here and gives nullptr; the caller uses the host's pointers for it.
    return (bus == 1 || bus == 2) ? buses[static_cast<std::size_t> ((bus - 1) * 2)].data() : nullptr;
}

float* FxRouting::busRight (int bus) noexcept
{
    return (bus == 1 || bus == 2) ? buses[static_cast<std::size_t> ((bus - 1) * 2 + 1)].data() : nullptr;
}

void FxRouting::mixFxBuses (float* left, float* right, int numSamples) noexcept
{
    const auto n = static_cast<std::size_t> (std::max (0, numSamples));
    // Chain 0 runs before the other buses are added, so its effects don't touch their signal.
    chains[0].process (left, right, n);
    for (std::uint64_t b = 1; b < current.busCount; ++b)
    {
        float* l = busLeft (static_cast<int> (b));
        float* r = busRight (static_cast<int> (b));
        chains[b].process (l, r, n);
        for (std::size_t i = 0; i < n; ++i)
        {
            left[i] += l[i];
            right[i] += r[i];
        }
    }
    applyFade (left, right, numSamples);
}

void FxRouting::applyFade (float* left, float* right, int numSamples) noexcept
{
    for (int i = 0; i < numSamples && state != FadeState::idle; ++i)
    {
        gain = std::clamp (state == FadeState::fadingOut ? gain - step : gain + step, 0.0f, 1.0f);
        // Smoothstep curve, flat at both ends: gain 0.25 gives about 0.156 and 0.5 gives 0.5.
        // After a finished fade-out the gain stays 0 and silences the rest of the block.
        const float shaped = gain * gain * (3.0f - 2.0f * gain);
        left[i] *= shaped;
        right[i] *= shaped;
        if (state == FadeState::fadingIn && gain >= 1.0f)
            state = FadeState::idle;
    }
}

double FxRouting::tailLengthSeconds() const noexcept
{
    double tail = 0.0;
    // The chains run side by side, so the longest tail counts, not the sum.
    for (const auto& c : chains)
        tail = std::max (tail, c.tailLengthSeconds());
    return tail;
}
} // namespace tarvelo::dsp
