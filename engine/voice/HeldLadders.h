#pragma once

#include "engine/voice/LadderCoreLanes.h"
#include "engine/voice/LadderFilter.h"
#include "engine/voice/ModelFilterPath.h"
#include "engine/voice/SawRuns.h"

#include <array>
#include <cstddef>

// The ladders of the steady voices held in lanes, in the order the batch would take their jobs:
// each lane a channel of a fed path with its input and cutoff per sample of a run. [audio]
namespace tarvelo::dsp
{
class HeldLadders
{
public:
    static constexpr std::size_t kChunk = SawRuns::kChunk;

    // Lane `lane` of the voice's run of `samples`: a channel of a fed path with its input and cutoff
    // per sample.
    std::size_t add (ModelFilterPath& path, int channel, const double* input, const double* cutoff, std::size_t samples,
                     double resonance, double driveDb) noexcept
    {
        const auto l = lanes.hold (path.ladderChannel (channel));
        jobs[l] = { &path, channel, input, cutoff, samples, resonance, driveDb };
        jobCount = l + 1;
        return l;
    }

    // After the last add: silent lanes up to a width the lane loops are built for.
    void pad() noexcept { lanes.padHeld(); }

    // Sample s of the lanes whose voices render it; false when a filter failed. A lane whose voice
    // renders no more stores its state.
    bool step (std::size_t s) noexcept
    {
        bool ok = true;
        for (std::size_t l = 0; l < jobCount; ++l)
        {
            const auto& job = jobs[l];
            begun[l] = false;
            if (s >= job.samples)
            {
                lanes.idle (l);
                continue;
            }
            if (s == 0 || job.cutoff[s] != job.cutoff[s - 1])
            {
                // updateCutoffs keeps cutoffs in the ladder's range and the resonance and drive
                // were accepted when the voice was found steady, so the ladder takes them.
                static_cast<void> (filter (l).setParameters (job.cutoff[s], job.resonance, job.driveDb));
                lanes.unsettle (l);
            }
            begun[l] = lanes.beginHeld (l, job.input[s]);
            ok = ok && begun[l];
        }
        double out[LadderCoreLanes::kMaxLanes];
        bool valid[LadderCoreLanes::kMaxLanes];
        lanes.stepHeld (out, valid);
        for (std::size_t l = 0; l < jobCount; ++l)
        {
            if (s >= jobs[l].samples)
                continue;
            outputs[l][s] = begun[l] ? out[l] : 0.0;
            if (begun[l] && ! valid[l])
            {
                filter (l).latchFault();
                ok = false;
            }
            else if (begun[l] && s + 1 == jobs[l].samples)
                lanes.store (l);
        }
        return ok;
    }

    // After step failed at s, as a failed batch leaves the filters: consecutive jobs run as pairs,
    // a pair with a failed filter is cleared on both, and every job's output is its path's.
    void fail (std::size_t s) noexcept
    {
        std::array<std::size_t, LadderCoreLanes::kMaxLanes> taken {};
        std::size_t n = 0;
        for (std::size_t l = 0; l < jobCount; ++l)
            if (s < jobs[l].samples)
            {
                if (filter (l).isCoreReady())
                    lanes.store (l);
                taken[n++] = l;
            }
        for (std::size_t q = 0; q + 1 < n; q += 2)
        {
            const auto a = taken[q], b = taken[q + 1];
            if (filter (a).isCoreReady() && filter (b).isCoreReady())
                continue;
            filter (a).latchFault();
            filter (b).latchFault();
            outputs[a][s] = outputs[b][s] = 0.0;
        }
        for (std::size_t q = 0; q < n; ++q)
            jobs[taken[q]].path->setLadderOutput (jobs[taken[q]].channel, outputs[taken[q]][s]);
    }

    [[nodiscard]] const double* output (std::size_t lane) const noexcept { return outputs[lane]; }

private:
    struct Job
    {
        ModelFilterPath* path = nullptr;
        int channel = 0;
        const double* input = nullptr;  // per sample
        const double* cutoff = nullptr; // per sample
        std::size_t samples = 0;
        double resonance = 0.0;
        double driveDb = 0.0;
    };

    LadderFilter& filter (std::size_t l) noexcept { return jobs[l].path->ladderChannel (jobs[l].channel); }

    LadderCoreLanes lanes;
    std::array<Job, LadderCoreLanes::kMaxLanes> jobs {};
    std::size_t jobCount = 0;
    double outputs[LadderCoreLanes::kMaxLanes][kChunk];
    bool begun[LadderCoreLanes::kMaxLanes] {};
};
} // namespace tarvelo::dsp
