/*
 * Serves a voice's modulation values from a short ramp instead of evaluating them on each call.
 * evaluate either starts afresh, jumping straight to the new values, or moves from previous
 * towards target and sets the next ramp once the 64-sample grid point is reached. reusable decides
 * between the two by comparing the call with the state saved at the last fresh start.
 */
#include "engine/modulation/VoiceModulationCache.h"

#include <algorithm>

namespace tarvelo::dsp
{
const ModulationValues& VoiceModulationCache::evaluate (const ModulationValues& base,
                                                        const ModulationContribution* contributions,
                                                        int count,
                                                        std::uint64_t p) noexcept
{
    count = std::clamp (count, 0, kMaxContributions);
    // A gap of a whole interval past the due point also starts afresh: with nextEvaluation at 128,
    // a call at 192 or later no longer ramps.
    if (! reusable (base, contributions, count, p) || p >= nextEvaluation + kInterval)
    {
        baseValues = base;
        std::copy (contributions, contributions + count, lastContributions.begin());
        lastCount = count;
        evaluateTarget (base, contributions, count);
        previous = target;
        schedule (p);
        valid = true;
        return target;
    }

    result = target;
    const float g = std::min (static_cast<float> (p - lastEvaluation) / static_cast<float> (kInterval), 1.0f);
    for (const int slot : kPerVoiceSlots)
    {
        const auto s = static_cast<std::size_t> (slot);
        result[s] = previous[s] + (target[s] - previous[s]) * g;
    }
    // The new ramp starts from the result just computed, so the values stay continuous even where
    // g has not reached 1.
    if (p >= nextEvaluation)
    {
        previous = result;
        evaluateTarget (baseValues, contributions, count);
        schedule (p);
        ++evaluationCount;
    }
    return result;
}

bool VoiceModulationCache::reusable (const ModulationValues& base, const ModulationContribution* contributions, int count, std::uint64_t p) const noexcept
{
    // A clock that runs backwards must be refused here, as the unsigned p - lastEvaluation in
    // evaluate would wrap to a huge number.
    if (! valid || p < lastEvaluation || count != lastCount || base != baseValues)
        return false;
    for (int i = 0; i < count; ++i)
        if (! contributions[i].sameShape (lastContributions[static_cast<std::size_t> (i)]))
            return false;
    return true;
}

void VoiceModulationCache::evaluateTarget (const ModulationValues& base, const ModulationContribution* contributions, int count) noexcept
{
    target = base;
    applyModulationContributions (target, contributions, count);
}

void VoiceModulationCache::schedule (std::uint64_t p) noexcept
{
    lastEvaluation = p;
    // Rounds up to the grid: p = 100 gives 128, and p = 128 gives 192.
    nextEvaluation = p / kInterval * kInterval + kInterval;
}
} // namespace tarvelo::dsp
