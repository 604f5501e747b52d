/*
 * Queues single-channel filter jobs in two lists, ladders and Soviet filters, and steps each list
 * two jobs at a time, with an odd last job run alone. Outputs are written through the queued
 * pointers during run, so these must stay valid until then. run leaves the counts as they are;
 * clear must come before the next sample's jobs are added.
 */
#include "engine/voice/FilterBatch.h"

#include "engine/voice/LadderFilter.h"
#include "engine/voice/SovietFilter.h"

#include <algorithm>
#include <cmath>

namespace tarvelo::dsp
{
// A job beyond kMaxJobs is dropped: it is not run and its output is not written.
void FilterBatch::addLadder (LadderFilter* filter, double input, double* output) noexcept
{
    if (ladderCount == kMaxJobs)
        return;
    ladders.filters[ladderCount] = filter;
    ladders.inputs[ladderCount] = input;
    ladders.outputs[ladderCount++] = output;
}

void FilterBatch::addSoviet (SovietFilter* filter, double input, double* output) noexcept
{
    if (sovietCount == kMaxJobs)
        return;
    soviets.filters[sovietCount] = filter;
    soviets.inputs[sovietCount] = input;
    soviets.outputs[sovietCount++] = output;
}

bool FilterBatch::run() noexcept
{
    // Kept in a variable so that a failed ladder does not short-circuit the Soviet jobs, which run
    // either way.
    const bool laddersOk = runLadders();
    return runSoviets() && laddersOk;
}

// Consecutive jobs form the pairs, stepped together; an odd job left over runs alone.
bool FilterBatch::runLadders() noexcept
{
    constexpr std::size_t kPairs = kMaxJobs / 2;
    const auto pairs = ladderCount / 2;
    LadderFilter* left[kPairs];
    LadderFilter* right[kPairs];
    double inL[kPairs], inR[kPairs], outL[kPairs], outR[kPairs];
    for (std::size_t p = 0; p < pairs; ++p)
    {
        left[p] = ladders.filters[2 * p];
        right[p] = ladders.filters[2 * p + 1];
        inL[p] = ladders.inputs[2 * p];
        inR[p] = ladders.inputs[2 * p + 1];
        // The current output values are loaded first, so an entry the batch leaves unwritten goes
        // back unchanged instead of indeterminate.
        outL[p] = *ladders.outputs[2 * p];
        outR[p] = *ladders.outputs[2 * p + 1];
    }
    bool ok = processLadderBatch (left, right, inL, inR, outL, outR, static_cast<std::uint32_t> (pairs));
    for (std::size_t p = 0; p < pairs; ++p)
    {
        *ladders.outputs[2 * p] = outL[p];
        *ladders.outputs[2 * p + 1] = outR[p];
    }
    // Index of the odd job, if there is one: 5 jobs make 2 pairs and leave job 4.
    const auto i = 2 * pairs;
    if (i < ladderCount)
    {
        auto& filter = *ladders.filters[i];
        const auto y = filter.processSample (ladders.inputs[i]);
        *ladders.outputs[i] = std::isfinite (y) ? y : 0.0;
        ok = ok && filter.isReady() && std::isfinite (y);
    }
    return ok;
}

bool FilterBatch::runSoviets() noexcept
{
    constexpr std::size_t kPairs = SovietFilter::kMaxBatchPairs;
    bool ok = true;
    std::size_t i = 0;
    while (sovietCount - i >= 2)
    {
        // With groups of eight pairs, 21 jobs run as 8 pairs, then 2 pairs, and job 20 is left for
        // the single path below.
        const auto pairs = std::min (kPairs, (sovietCount - i) / 2);
        SovietFilter* left[kPairs];
        SovietFilter* right[kPairs];
        double inL[kPairs], inR[kPairs], outL[kPairs], outR[kPairs];
        for (std::size_t p = 0; p < pairs; ++p)
        {
            left[p] = soviets.filters[i + 2 * p];
            right[p] = soviets.filters[i + 2 * p + 1];
            inL[p] = soviets.inputs[i + 2 * p];
            inR[p] = soviets.inputs[i + 2 * p + 1];
        }
        // The call stands left of && so that later groups still run after one has failed.
        ok = SovietFilter::processStereo (left, right, inL, inR, outL, outR, static_cast<std::uint32_t> (pairs)) && ok;
        for (std::size_t p = 0; p < pairs; ++p)
        {
            *soviets.outputs[i + 2 * p] = outL[p];
            *soviets.outputs[i + 2 * p + 1] = outR[p];
        }
        i += 2 * pairs;
    }
    if (i < sovietCount)
    {
        auto& filter = *soviets.filters[i];
        const auto y = filter.processSample (soviets.inputs[i]);
        *soviets.outputs[i] = std::isfinite (y) ? y : 0.0;
        ok = ok && filter.isReady() && std::isfinite (y);
    }
    return ok;
}
} // namespace tarvelo::dsp
