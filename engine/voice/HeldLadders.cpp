/*
 * Runs the ladders of several jobs side by side, one lane per job, and picks the cheapest way for
 * each stretch of samples: a settled span, a moving span, or one sample at a time. Lane state
 * returns to a job's filter through store at the job's last sample. When a filter fails, run stops
 * at that sample, and fail completes it for the lanes still live there.
 */
#include "engine/voice/HeldLadders.h"

#include "engine/voice/StepBits.h"

#include <algorithm>
#include <cstring>

namespace tarvelo::dsp
{
// Returns the samples completed: all of them, or the index of the sample at which a filter failed
// or refused.
std::size_t HeldLadders::run (std::size_t samples) noexcept
{
    markSteps();
    std::size_t s = 0;
    while (s < samples && liveLanes (s) != 0) // no lane's filter takes the samples after every run ended
    {
        const auto end = settledEnd (s, samples);
        if (end > s)
        {
            const auto passed = stepSettled (s, end);
            if (s + passed < end)
                return s + passed;
            s = end;
        }
        else if (lanes.stepsSettled())
        {
            // s is passed by reference and is left at the failing sample when this returns false.
            if (! stepMoving (s, movingEnd (s, samples)))
                return s;
        }
        else if (step (s))
            ++s;
        else
            return s;
    }
    return samples;
}

// The parameters of the first sample are set here, as step sets them again (with no change) when
// it takes that sample, so that a filter already there may start a settled span.
void HeldLadders::markSteps() noexcept
{
    for (std::size_t l = 0; l < jobCount; ++l)
    {
        auto& job = jobs[l];
        job.steps = 0;
        // An empty job has no cutoff[0] to read; its steps stay 0 and its lane is never live.
        if (job.samples == 0)
            continue;
        static_cast<void> (filter (l).setParameters (job.cutoff[0], job.resonance, job.driveDb));
        lanes.settle (l);
        job.steps = stepbits::scan (job.cutoff, job.input, job.samples);
    }
}

// End of the span from s in which no live job has a step or runs out; s itself when no such span
// can start. With s = 2 and the next step bit at 5, the shifted mask has its lowest bit at 3, so
// the span ends at 5. The zero test is needed because __builtin_ctzll is undefined for 0.
std::size_t HeldLadders::settledEnd (std::size_t s, std::size_t samples) const noexcept
{
    if (! lanes.stepsSettled())
        return s;
    auto end = samples;
    for (std::size_t l = 0; l < jobCount; ++l)
    {
        const auto& job = jobs[l];
        if (s >= job.samples)
            continue;
        if (lanes.isMoving (l))
            return s;
        const auto ahead = job.steps >> s;
        end = std::min (end, ahead != 0 ? s + static_cast<std::size_t> (__builtin_ctzll (ahead)) : job.samples);
    }
    return end;
}

// Samples are interleaved by lane: with width 4, sample 2 of lane 1 sits at index 9. Lanes without
// a live job get zeros as input. Returns the samples passed before a failure, or the whole span.
std::size_t HeldLadders::stepSettled (std::size_t s, std::size_t end) noexcept
{
    const auto width = lanes.size();
    const auto n = end - s;
    const auto live = liveLanes (s);
    for (std::size_t l = 0; l < width; ++l)
    {
        const auto* in = (live >> l & 1U) != 0 ? jobs[l].input + s : nullptr;
        for (std::size_t t = 0; t < n; ++t)
            spanInput[t * width + l] = in != nullptr ? in[t] : 0.0;
    }
    bool valid[LadderCoreLanes::kSettledWidth];
    const auto passed = lanes.stepSettled (spanInput, spanOutput, n, live, valid, noise);
    for (std::size_t l = 0; l < jobCount; ++l)
        if ((live >> l & 1U) != 0)
            for (std::size_t t = 0; t < passed; ++t)
                outputs[l][s + t] = spanOutput[t * width + l];
    if (passed < n)
    {
        // This path does not go through begin, so the flags finish reads are set here from the
        // live lanes.
        for (std::size_t l = 0; l < jobCount; ++l)
            begun[l] = (live >> l & 1U) != 0;
        static_cast<void> (finish (s + passed, spanOutput + passed * width, valid));
        return passed;
    }
    // settledEnd never goes past the end of a live job, so a job can end only at the span's end.
    for (std::size_t l = 0; l < jobCount; ++l)
        if ((live >> l & 1U) != 0 && end == jobs[l].samples)
            lanes.store (l);
    return n;
}

std::uint32_t HeldLadders::liveLanes (std::size_t s) const noexcept
{
    std::uint32_t live = 0;
    for (std::size_t l = 0; l < jobCount; ++l)
        if (s < jobs[l].samples)
            live |= 1U << l;
    return live;
}

// Prepares every lane for sample s, going on after a refusal so that the others can still be
// stepped. Returns false if any live lane refused.
bool HeldLadders::begin (std::size_t s) noexcept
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
        // Parameters are set only where the cutoff differs from the previous sample; s == 0 is
        // tested first because there is no sample before it.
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
    return ok;
}

bool HeldLadders::step (std::size_t s) noexcept
{
    const bool ok = begin (s);
    double out[LadderCoreLanes::kMaxLanes];
    bool valid[LadderCoreLanes::kMaxLanes];
    lanes.stepHeld (out, valid);
    // finish comes first in the expression so that outputs are written even when begin reported a
    // refusal.
    return finish (s, out, valid) && ok;
}

// Stops at the earliest end among live jobs, so the set of live lanes stays constant over the
// span. Jobs of 10, 20 and 32 samples at s = 12 give 20.
std::size_t HeldLadders::movingEnd (std::size_t s, std::size_t samples) const noexcept
{
    auto end = samples;
    for (std::size_t l = 0; l < jobCount; ++l)
        if (s < jobs[l].samples)
            end = std::min (end, jobs[l].samples);
    return end;
}

bool HeldLadders::stepMoving (std::size_t& s, std::size_t end) noexcept
{
    const auto width = lanes.size();
    const auto live = liveLanes (s);
    // begin changes lanes and filter cores for the whole span before any output is known, so both
    // are copied to allow a return to sample s.
    keptLanes = lanes;
    for (std::size_t l = 0; l < jobCount; ++l)
        std::memcpy (keptCores[l], &filter (l).core, sizeof (LadderFilter::Core));
    // Each sample's parameters and smoothing, up to one where a filter fails.
    auto t = s;
    // Rows s to t - 1 are complete when a refusal breaks the loop; n may then be 0.
    bool begunAll = true;
    for (; t < end; ++t)
    {
        begunAll = begin (t);
        if (! begunAll)
            break;
        lanes.coefficientRow (spanInput + (t - s) * width, spanCoefficients + (t - s) * LadderCoreLanes::kCoefficients * width);
    }
    const auto n = t - s;
    bool valid[LadderCoreLanes::kMaxLanes];
    if (lanes.stepMoving (spanInput, spanCoefficients, spanOutput, n, live, valid, noise) < n)
    {
        // A filter fails its checks within the span: the samples again one by one, up to it.
        lanes = keptLanes;
        for (std::size_t l = 0; l < jobCount; ++l)
            std::memcpy (&filter (l).core, keptCores[l], sizeof (LadderFilter::Core));
        // step returns false at the failing sample without advancing s, which leaves s where run
        // has to report it.
        while (s < end && step (s))
            ++s;
        return s == end;
    }
    for (std::size_t l = 0; l < jobCount; ++l)
        if ((live >> l & 1U) != 0)
            for (std::size_t i = 0; i < n; ++i)
                outputs[l][s + i] = spanOutput[i * width + l];
    s = t;
    if (! begunAll)
    {
        // begin has already run for this sample, so the lanes are stepped directly; calling step
        // would begin it twice.
        double out[LadderCoreLanes::kMaxLanes];
        lanes.stepHeld (out, valid);
        static_cast<void> (finish (s, out, valid));
        return false;
    }
    for (std::size_t l = 0; l < jobCount; ++l)
        if ((live >> l & 1U) != 0 && end == jobs[l].samples)
            lanes.store (l);
    return true;
}

// Writes sample s for the live lanes, 0 where begin refused, and latches a fault where the output
// is not valid. A lane is stored at its job's last sample only if that sample was valid.
bool HeldLadders::finish (std::size_t s, const double* out, const bool* valid) noexcept
{
    bool ok = true;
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

// Completes sample s after run stopped there. Ready filters get their lane state back first, then
// live lanes are taken two by two in order, and one filter that is not ready faults and silences
// both of its pair. With lanes 0 to 3 live and lane 2 failed, 0 and 1 keep their outputs while 2
// and 3 become 0.
void HeldLadders::fail (std::size_t s) noexcept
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
} // namespace tarvelo::dsp
