#pragma once

#include "engine/voice/LadderFilter.h"
#include "engine/voice/ReferenceKernels.h"
#include "engine/voice/SovietFilter.h"

#include <array>
#include <cstdint>

// Filter path A or B of one effect bus: a stereo ladder pair and a stereo Soviet pair, blended
// by the path's model crossfade. A pair whose channels got identical input so far runs its left
// filter alone; the first different sample copies the left state to the right. [audio]
namespace tarvelo::dsp
{
class FilterBatch;

// This sample's settings of a model path: cutoff Hz, resonance 0..1, drive dB, mode 0 ladder,
// 1 Soviet low-pass, 2 Soviet band-pass, the vintage switch and the model crossfade (0 ladder).
struct ModelPathFrame
{
    double cutoffHz = 1000.0;
    double resonance = 0.0;
    double driveDb = 0.0;
    std::int32_t mode = 0;
    bool vintage = false;
    double model = 0.0;
};

class ModelFilterPath
{
public:
    static constexpr double kSovietGain = 2.0329;
    static constexpr std::uint32_t kOversampling = 4;

    enum Share : std::uint8_t
    {
        unused = 0,
        followsLeft = 1,
        independent = 2
    };

    bool prepare (double sampleRate) noexcept;
    // Starts the path over; each model's filters are reset when the path next uses that model.
    void reset() noexcept;
    void resetLadders() noexcept;
    void resetSoviets() noexcept;
    void setVintage (bool on, bool instant) noexcept;
    // Reference renders: library tanh in the ladders, and a following channel set every sample.
    void useReferenceKernels (const ReferenceKernels& kernels) noexcept
    {
        for (auto& f : ladder)
            f.useReferenceKernel (kernels.ladder);
        setFollowers = alwaysSetsVintage = kernels.bookkeeping;
    }
    // Parameters and bookkeeping for this sample, then the jobs; false when a filter refused.
    bool enqueue (const ModelPathFrame& frame, double inLeft, double inRight, FilterBatch& batch) noexcept;
    // After the batch ran: the path's stereo output, added to outL, outR.
    void addOutput (double model, double& outL, double& outR) noexcept;

    // Steps outside the batch. The ladder channels enqueue would step at this frame when it runs
    // bare fast ladders alone, takes the frame's parameters and needs no restart or vintage change
    // (and the Soviet outputs addOutput weighs by 0 are finite): 1 while the right channel follows
    // the left, 2 when they are independent; 0 otherwise.
    [[nodiscard]] int bareLadderChannels (const ModelPathFrame& frame) const noexcept;
    // A path's first use after a reset at a bare ladder frame: the channels bareLadderChannels gives
    // once startLadders has run, 1 for mono inputs and 2 for stereo ones that differ at the first
    // sample; 0 when the frame or the ladders do not allow it.
    [[nodiscard]] int startingLadderChannels (const ModelPathFrame& frame, bool mono) const noexcept;
    [[nodiscard]] bool isUnused() const noexcept { return lastModelPosition < 0.0; }
    // What enqueue does first at a path's first use, for a frame startingLadderChannels allows and
    // the inputs of that sample; the sample itself then runs as a later one would.
    void startLadders (const ModelPathFrame& frame, double inLeft, double inRight) noexcept;
    [[nodiscard]] LadderFilter& ladderChannel (int channel) noexcept { return ladder[static_cast<std::size_t> (channel)]; }
    // A sample's output of a ladder channel so stepped.
    void setLadderOutput (int channel, double value) noexcept { ladderOut[static_cast<std::size_t> (channel)] = value; }
    // addOutput over n (at least 1) samples whose filters all ran ahead: the left and right rows of
    // each model that ran (null for one that did not; a following right row is the left one).
    void addAheadOutputs (double model, const double* const (&ladderRows)[2], const double* const (&sovietRows)[2],
                          std::size_t n, double* outL, double* outR) noexcept;
    // addOutput over n (at least 1) samples of the channels so stepped (right = left while it
    // follows); the last sample stays as the ladders' output.
    void addLadderOutputs (double model, const double* left, const double* right, std::size_t n, double* outL,
                           double* outR) noexcept;

    // A steady run's channels of a model computed ahead of the batch at a frame held but for the
    // cutoff, for the n inputs of each channel: 1 while the right channel follows the left and the
    // inputs stay equal, 2 while they are independent; 0 when the run must go through the batch
    // (the path starts or restarts the model, or a filter would not take every sample's parameters).
    // Soviet channels run through SovietFilter::processRuns, ladders with vintage on through
    // processVintageRun at the frame cutoffs cutoffHz.
    [[nodiscard]] int aheadSovietChannels (const ModelPathFrame& frame, const double* left, const double* right,
                                           std::size_t n) const noexcept;
    [[nodiscard]] int aheadLadderChannels (const ModelPathFrame& frame, const double* cutoffHz, const double* left,
                                           const double* right, std::size_t n) const noexcept;
    // The parameters enqueue gives the Soviet filters at a frame.
    [[nodiscard]] SovietParameters sovietParameters (const ModelPathFrame& frame) const noexcept;
    // Their cutoffs for n frame cutoffs.
    void sovietCutoffs (const double* frameHz, double* hz, std::size_t n) const noexcept;
    [[nodiscard]] SovietFilter& sovietChannel (int channel) noexcept { return soviet[static_cast<std::size_t> (channel)]; }
    // While a model is held, enqueue leaves its filters out and setAheadOutputs gives each sample's output.
    void holdModel (bool sovietModel, bool held) noexcept { (sovietModel ? sovietsAhead : laddersAhead) = held; }
    void setAheadOutputs (bool sovietModel, double left, double right) noexcept
    {
        (sovietModel ? sovietOut : ladderOut) = { left, right };
    }

    [[nodiscard]] const LadderFilter& getLadder (int channel) const noexcept { return ladder[static_cast<std::size_t> (channel)]; }
    [[nodiscard]] const SovietFilter& getSoviet (int channel) const noexcept { return soviet[static_cast<std::size_t> (channel)]; }
    [[nodiscard]] std::uint8_t getLadderShare() const noexcept { return ladderShare; }
    [[nodiscard]] std::uint8_t getSovietShare() const noexcept { return sovietShare; }

private:
    // The ladders' parameters for the sample (both channels on a restart, which then resets them)
    // and who computes it; false when a ladder refused them.
    bool setLadders (const ModelPathFrame& frame, bool restart, double inLeft, double inRight) noexcept;

    std::array<LadderFilter, 2> ladder;
    std::array<SovietFilter, 2> soviet;
    std::array<double, 2> ladderOut {};
    std::array<double, 2> sovietOut {};
    double sampleRate = 48000.0;
    double lastModelPosition = -1.0;
    std::uint8_t ladderShare = unused;
    std::uint8_t sovietShare = unused;
    bool vintage = false;
    bool setFollowers = false;
    bool laddersRestOff = true; // both ladders have vintage off and no vintage fade: turning it off changes nothing
    bool alwaysSetsVintage = false;
    bool sovietsAhead = false;
    bool laddersAhead = false;
};
} // namespace tarvelo::dsp
