#pragma once

#include "engine/voice/LadderCoreLanes.h"
#include "engine/voice/LadderFilter.h"
#include "engine/voice/ModelFilterPath.h"
#include "engine/voice/SawRuns.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>

// The ladders of the steady voices held in lanes, in the order the batch would take their jobs:
// each lane a channel of a fed path with its input and cutoff per sample of a run. [audio]
namespace tarvelo::dsp
{
class NoiseLanes;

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

    // Noise lanes the spans in registers step along their samples (none: nullptr); they count them.
    void stepAlong (NoiseLanes* lanes) noexcept { noise = lanes; }

    // The first `samples` samples (at most kChunk) as step takes them one by one; the sample a
    // filter failed at, or samples.
    std::size_t run (std::size_t samples) noexcept;

    // After step failed at s, as a failed batch leaves the filters: consecutive jobs run as pairs,
    // a pair with a failed filter is cleared on both, and every job's output is its path's.
    void fail (std::size_t s) noexcept;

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
        std::uint64_t steps = 0; // bit s: sample s must go through step (a new cutoff, an input not finite)
    };
    static_assert (kChunk <= 64);

    LadderFilter& filter (std::size_t l) noexcept { return jobs[l].path->ladderChannel (jobs[l].channel); }
    // Sample s of the lanes whose voices render it; false when a filter failed. A lane whose voice
    // renders no more stores its state.
    bool step (std::size_t s) noexcept;
    void markSteps() noexcept;
    // The end of the span from s in which every lane's filter stays settled and takes finite
    // inputs, and no lane's run ends before its last sample; s when there is none.
    [[nodiscard]] std::size_t settledEnd (std::size_t s, std::size_t samples) const noexcept;
    // The samples from s to end in registers; how many passed their checks.
    std::size_t stepSettled (std::size_t s, std::size_t end) noexcept;
    // The lanes whose runs take sample s, as bits.
    [[nodiscard]] std::uint32_t liveLanes (std::size_t s) const noexcept;
    // step's parameters and beginHeld (or idle) for every lane at sample s; false where one failed.
    bool begin (std::size_t s) noexcept;
    // The end of the span from s in which no lane's run ends before its last sample.
    [[nodiscard]] std::size_t movingEnd (std::size_t s, std::size_t samples) const noexcept;
    // The samples from s to end as step takes them, the passes in registers with each sample's
    // coefficients from rows; s moves to the end, or to the sample a filter failed at (false).
    bool stepMoving (std::size_t& s, std::size_t end) noexcept;
    // Sample s's outputs and checks after its passes, for the lanes begun.
    bool finish (std::size_t s, const double* out, const bool* valid) noexcept;

    LadderCoreLanes lanes;
    NoiseLanes* noise = nullptr;
    std::array<Job, LadderCoreLanes::kMaxLanes> jobs {};
    std::size_t jobCount = 0;
    double outputs[LadderCoreLanes::kMaxLanes][kChunk];
    bool begun[LadderCoreLanes::kMaxLanes] {};
    // Samples of a settled span, lanes interleaved.
    double spanInput[kChunk * LadderCoreLanes::kSettledWidth];
    double spanOutput[kChunk * LadderCoreLanes::kSettledWidth];
    // A moving span's coefficient rows, and the lanes and cores as it began (a span whose passes
    // fail runs again through step).
    double spanCoefficients[kChunk * LadderCoreLanes::kCoefficients * LadderCoreLanes::kSettledWidth];
    LadderCoreLanes keptLanes;
    // (Bytes, so that making the ladders initialises no cores.)
    static_assert (std::is_trivially_copyable_v<LadderFilter::Core>);
    alignas (LadderFilter::Core) unsigned char keptCores[LadderCoreLanes::kSettledWidth][sizeof (LadderFilter::Core)];
};
} // namespace tarvelo::dsp
