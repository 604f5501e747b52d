/*
 * Keeps the voices pointing at samples and tables of the current bundles. For either exchange a
 * new bundle is acquired, given to all voices and then committed, while a retired one is handed
 * back only when no voice still needs it; note starts pick the next sample of each lane. Both
 * exchanges fill the same retired member, so an in-use check must directly follow the
 * pendingRetired call it belongs to.
 */
#include "engine/render/BundleHandOver.h"

#include <algorithm>

namespace tarvelo::dsp
{
// Leaves the voices alone: they keep their sample sets until a later call hands them new ones.
void BundleHandOver::reset() noexcept
{
    roundRobin = {};
    laneCounters = {};
    stamps = {};
    oneShotStartCounter = 0;
}

void BundleHandOver::advanceOneShotRoundRobin (int voice, VoiceBank& voices) noexcept
{
    // The mask wraps the index correctly only if kNumVoices is a power of two.
    const auto v = static_cast<std::size_t> (voice & (kNumVoices - 1));
    stamps[v] = ++oneShotStartCounter;
    bool several = false;
    for (std::size_t l = 0; l < kLanes; ++l)
    {
        const auto count = static_cast<std::uint64_t> (oneShots.lanes[l].sampleCount());
        // Stored before the counter moves on, so a lane of three samples gives 0, 1, 2, 0 to
        // successive notes, whichever voices play them. An empty lane counts as one to avoid a
        // modulo by 0.
        roundRobin[v][l] = static_cast<std::int32_t> (laneCounters[l]);
        laneCounters[l] = (laneCounters[l] + 1) % std::max<std::uint64_t> (1, count);
        several = several || count > 1;
    }
    // With at most one sample in each lane there is nothing to switch, so the voice keeps its set.
    if (several)
        voices.takeOneShotSets (voice, samplesOfVoice (voice));
}

void BundleHandOver::setRoundRobinIndex (int voice, std::size_t lane, std::int32_t index) noexcept
{
    roundRobin[static_cast<std::size_t> (voice & (kNumVoices - 1))][lane % kLanes] = std::max (0, index);
}

std::int32_t BundleHandOver::roundRobinIndex (int voice, std::size_t lane) const noexcept
{
    return roundRobin[static_cast<std::size_t> (voice & (kNumVoices - 1))][lane % kLanes];
}

bool BundleHandOver::inLanes (const BundleLanes& lanes, const oneshot::Sample* sample) noexcept
{
    for (const auto& lane : lanes.lanes)
    {
        if (lane.head == sample)
            return true;
        for (std::size_t r = 0; r < lane.roundRobinCount; ++r)
            if (lane.roundRobin[r] == sample)
                return true;
    }
    return false;
}

bool BundleHandOver::anyVoiceUses (const VoiceBank& voices, const oneshot::Sample* sample) const noexcept
{
    // A sample that the current bundle also holds does not block the hand-back, so the answer is
    // false for it even while a voice plays it.
    if (sample == nullptr || inLanes (oneShots, sample))
        return false;
    for (int v = 0; v < kNumVoices; ++v)
        if (voices.usesOneShotSet (v, sample))
            return true;
    return false;
}

bool BundleHandOver::retiredSamplesInUse (const VoiceBank& voices) const noexcept
{
    for (const auto& lane : retired.lanes)
    {
        if (anyVoiceUses (voices, lane.head))
            return true;
        for (std::size_t r = 0; r < lane.roundRobinCount; ++r)
            if (anyVoiceUses (voices, lane.roundRobin[r]))
                return true;
    }
    return false;
}

bool BundleHandOver::retiredTablesInUse (const VoiceBank& voices) const noexcept
{
    for (const auto& lane : retired.lanes)
    {
        const auto* table = lane.wavetable;
        // Tables are compared by address: one carried over into the current bundle may stay in use
        // without holding the retired bundle back.
        const bool current = std::any_of (wavetables.lanes.begin(), wavetables.lanes.end(),
                                          [table] (const BundleLanes::Lane& l) { return l.wavetable == table; });
        if (table == nullptr || current)
            continue;
        for (int v = 0; v < kNumVoices; ++v)
            if (voices.usesCustomWavetable (v, table))
                return true;
    }
    return false;
}

void BundleHandOver::retireOneShotBundle (VoiceBank& voices) noexcept
{
    if (oneShotExchange == nullptr || ! oneShotExchange->pendingRetired (retired))
        return;
    // Comes before the check, so a reference dropped here no longer holds the bundle back.
    voices.releaseIdleOneShots();
    if (! retiredSamplesInUse (voices))
        oneShotExchange->takeRetired();
}

void BundleHandOver::takeWavetables (VoiceBank& voices) noexcept
{
    if (wavetableExchange == nullptr)
        return;
    // If a voice still uses a table, takeRetired is skipped and a later call asks again.
    if (wavetableExchange->pendingRetired (retired) && ! retiredTablesInUse (voices))
        wavetableExchange->takeRetired();
    if (! wavetableExchange->tryAcquire (wavetables))
        return;
    // The lanes are written out by hand, so a larger kLanes would leave the remaining entries
    // null.
    const std::array<const CustomWavetable*, kLanes> tables { wavetables.lanes[0].wavetable, wavetables.lanes[1].wavetable,
                                                              wavetables.lanes[2].wavetable };
    for (int v = 0; v < kNumVoices; ++v)
        voices.takeCustomWavetables (v, tables);
    wavetableExchange->commit();
}

std::array<const oneshot::Sample*, BundleHandOver::kLanes> BundleHandOver::samplesOfVoice (int voice) const noexcept
{
    std::array<const oneshot::Sample*, kLanes> samples {};
    for (std::size_t l = 0; l < kLanes; ++l)
    {
        const auto& lane = oneShots.lanes[l];
        const auto r = static_cast<std::size_t> (roundRobinIndex (voice, l));
        // A position past the list, which setRoundRobinIndex can store, falls back to the head:
        // with two list entries, 2 picks roundRobin[1] and 3 picks the head.
        samples[l] = (r >= 1 && r <= lane.roundRobinCount) ? lane.roundRobin[r - 1] : lane.head;
    }
    return samples;
}

void BundleHandOver::takeOneShots (VoiceBank& voices) noexcept
{
    if (oneShotExchange == nullptr || ! oneShotExchange->tryAcquire (oneShots))
        return;
    // The next note starts again at the first sample of each lane.
    laneCounters = {};
    for (int v = 0; v < kNumVoices; ++v)
    {
        auto& positions = roundRobin[static_cast<std::size_t> (v)];
        // Position 5 becomes 2 in a lane of three samples. This has to precede samplesOfVoice,
        // which would turn a position past the new list into the head.
        for (std::size_t l = 0; l < kLanes; ++l)
            positions[l] %= static_cast<std::int32_t> (std::max<std::size_t> (1, oneShots.lanes[l].sampleCount()));
        voices.takeOneShotSets (v, samplesOfVoice (v));
    }
    // Reached only after every voice has been given its new set, sounding voices included.
    oneShotExchange->commit();
}

void BundleHandOver::updatePlayDisplay (const VoiceBank& voices, const VoiceEventLoop& loop, OneShotPlayDisplay& display) noexcept
{
    for (int v = 0; v < kNumVoices; ++v)
    {
        auto& state = voiceStates[static_cast<std::size_t> (v)];
        // The array is reused from call to call, so clearing the entry keeps nothing of the
        // previous block. The stamps grow with each note start, so the larger of two belongs to
        // the newer note.
        state = {};
        state.active = loop.isActive (v);
        state.oneShotStamp = stamps[static_cast<std::size_t> (v)];
        state.roundRobinIndex = roundRobin[static_cast<std::size_t> (v)];
        voices.describeOneShots (v, state);
    }
    display.update (voiceStates.data(), voiceStates.size());
}
} // namespace tarvelo::dsp
