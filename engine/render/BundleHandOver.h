#pragma once

#include "engine/render/BundleReader.h"
#include "engine/render/VoiceBank.h"
#include "engine/render/VoiceEventLoop.h"
#include "engine/output/OneShotPlayDisplay.h"

#include <array>
#include <cstdint>

// The render path's side of the two bundle exchanges: takes new custom wavetables and one-shot
// sample sets into the voices, and hands a retired bundle back once no voice refers to a
// sample or table of it that the current bundle lacks. Audio thread only; null readers skip.
namespace tarvelo::dsp
{
class BundleHandOver
{
public:
    static constexpr std::size_t kLanes = BundleLanes::kLanes;
    static constexpr int kNumVoices = VoiceBank::kNumVoices;

    BundleHandOver (BundleReader* oneShotReader, BundleReader* wavetableReader) noexcept
        : oneShotExchange (oneShotReader), wavetableExchange (wavetableReader) {}

    // The lane counters, round-robin positions and start stamps back to 0.
    void reset() noexcept;

    // At every note start, before the voice starts: stamps the voice and gives it the next sample
    // of each lane, so successive notes on any voice walk through each lane's samples in order.
    void advanceOneShotRoundRobin (int voice, VoiceBank& voices) noexcept;

    // Hands the retired one-shot bundle back when no voice plays a sample of it.
    void retireOneShotBundle (VoiceBank& voices) noexcept;
    // Retires the previous wavetable bundle if free, then takes a newly published one.
    void takeWavetables (VoiceBank& voices) noexcept;
    // Takes a newly published one-shot bundle: voice positions reduced modulo the lane counts.
    void takeOneShots (VoiceBank& voices) noexcept;
    // After the voices rendered: per oscillator the newest voice playing a one-shot sample.
    void updatePlayDisplay (const VoiceBank& voices, const VoiceEventLoop& loop, OneShotPlayDisplay& display) noexcept;

    // Round-robin position of voice v in lane l: 0 the head sample, r the list entry r - 1.
    void setRoundRobinIndex (int voice, std::size_t lane, std::int32_t index) noexcept;
    [[nodiscard]] std::int32_t roundRobinIndex (int voice, std::size_t lane) const noexcept;
    [[nodiscard]] std::uint64_t laneCounter (std::size_t lane) const noexcept { return laneCounters[lane % kLanes]; }
    // The one-shot start counter at the voice's last note start.
    [[nodiscard]] std::uint64_t oneShotStamp (int voice) const noexcept { return stamps[static_cast<std::size_t> (voice & (kNumVoices - 1))]; }
    [[nodiscard]] const BundleLanes& currentOneShots() const noexcept { return oneShots; }
    [[nodiscard]] const BundleLanes& currentWavetables() const noexcept { return wavetables; }

private:
    [[nodiscard]] static bool inLanes (const BundleLanes& lanes, const oneshot::Sample* sample) noexcept;
    [[nodiscard]] bool anyVoiceUses (const VoiceBank& voices, const oneshot::Sample* sample) const noexcept;
    [[nodiscard]] bool retiredSamplesInUse (const VoiceBank& voices) const noexcept;
    [[nodiscard]] bool retiredTablesInUse (const VoiceBank& voices) const noexcept;
    [[nodiscard]] std::array<const oneshot::Sample*, kLanes> samplesOfVoice (int voice) const noexcept;

    BundleReader* oneShotExchange;
    BundleReader* wavetableExchange;
    BundleLanes oneShots, wavetables, retired;
    std::array<std::array<std::int32_t, kLanes>, kNumVoices> roundRobin {};
    std::array<std::uint64_t, kLanes> laneCounters {};
    std::array<std::uint64_t, kNumVoices> stamps {};
    std::uint64_t oneShotStartCounter = 0;
    std::array<OneShotPlayDisplay::VoiceState, kNumVoices> voiceStates {};
};
} // namespace tarvelo::dsp
